/*
 * Asks whether the frame builder splits the page into rows or columns first, in a modal two-button
 * dialog, and runFrameBuilder chains that dialog to the frame wizard. The chooser's answer is read
 * after exec() returns and passed to FrameWizard as a FrameOrder. Cancelling the chooser ends the
 * builder without showing the wizard.
 */
#include "formwizard.h"

#include "framewizard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FormWizard::FormWizard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWizard"));
    setWindowTitle(QStringLiteral("Frame Builder"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *frame1 = new QGroupBox(QStringLiteral("Step 1"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    optRows = new QRadioButton(tr("Start With &Rows"), frame1);
    optRows->setObjectName(QStringLiteral("optRows"));
    optRows->setChecked(true);
    optColumns = new QRadioButton(tr("Start With Co&lumns"), frame1);
    optColumns->setObjectName(QStringLiteral("optColumns"));
    auto *options = new QVBoxLayout(frame1);
    options->addWidget(optRows);
    options->addWidget(optColumns);
    layout->addWidget(frame1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command2 = new QPushButton(tr("&Next"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Next is the default button, so Enter accepts; Cancel turns auto-default off so that focusing
    // it does not take Enter over.
    Command2->setDefault(true);
    Command1 = new QPushButton(tr("&Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

FrameOrder FormWizard::chosenOrder() const
{
    // Both radio buttons share one group box, so Qt keeps only one checked at a time; anything but
    // Columns counts as rows first.
    return optColumns->isChecked() ? FrameOrder::ColumnsFirst : FrameOrder::RowsFirst;
}

void runFrameBuilder(ToolHost &host, QWidget *parent)
{
    // The hold is a local, so it lasts until this function returns, through the chooser and the
    // whole frame wizard.
    const TargetHold hold = host.holdTarget();
    FrameOrder order;
    {
        // The chooser is gone before the wizard shows.
        FormWizard chooser(parent);
        // Cancel, or closing the chooser, returns here and no wizard is shown.
        if (chooser.exec() != QDialog::Accepted)
            return;
        order = chooser.chosenOrder();
    }
    FrameWizard(host, order, parent).showModal();
}
