/*
 * Builds the horizontal rule dialog's form and reads it back as RuleFields. The constructor
 * creates the colour, height and width boxes, the shading check box, and a raised-divider option
 * in its own group, then adds OK and Cancel. fields() takes the current texts and check states as
 * they stand, and the header's assemble() turns them into markup through ruleMarkup.
 */
#include "hrule.h"

#include "dialogfields.h"
#include "tagmarkup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

HRule::HRule(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Horizontal Rule"), parent)
{
    setObjectName(QStringLiteral("HRule"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    // The colour box starts empty, so the colour stays blank until one is typed, picked from the
    // list or set through the button.
    cboColor = editableCombo(QStringLiteral("cboColor"), htmlColorNames(), {}, this);
    Command2 = button(QStringLiteral("Command2"), tr("&Set Color"), this);
    cboHeight = editableCombo(QStringLiteral("cboHeight"), numbers(1, 10, 1), QStringLiteral("4"), this);
    cboWidth = editableCombo(QStringLiteral("cboWidth"), numbers(10, 100, 10, QStringLiteral("%")),
                             QStringLiteral("100%"), this);
    chkNoshade = checkBox(QStringLiteral("chkNoshade"), tr("&Not Shaded"), this);
    addRow(form, tr("Co&lor"), cboColor, Command2);
    addRow(form, tr("&Height (Pixels)"), cboHeight);
    addRow(form, tr("&Width"), cboWidth);
    form->addRow(chkNoshade);
    bindColorButton(Command2, cboColor);

    // The raised-divider option sits in a separate group box, apart from the ordinary rule
    // settings.
    auto *frame = new QGroupBox(QStringLiteral("WebTV"), this);
    chkTVRaised = checkBox(QStringLiteral("chkTVRaised"), tr("&Raised Horizontal Divider"), frame);
    (new QVBoxLayout(frame))->addWidget(chkTVRaised);
    layout->addWidget(frame);

    addOkCancel(layout, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    setFirstField(cboColor);
    resize(360, sizeHint().height());
}

RuleFields HRule::fields() const
{
    // Texts are copied exactly as typed; the two check boxes are passed on as their check states.
    RuleFields f;
    f.color = cboColor->currentText();
    f.height = cboHeight->currentText();
    f.width = cboWidth->currentText();
    f.noShade = chkNoshade->checkState();
    f.raised = chkTVRaised->checkState();
    return f;
}
