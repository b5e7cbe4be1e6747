/*
 * Dialog for a new HTML application: a form of name, version, icon and three editable combos, then
 * six flags that all start checked. The combos open on the values a default-built HtaFields holds,
 * and fields() reads every widget back into an HtaFields. The Find button fills the icon field
 * from a file picker.
 */
#include "hta.h"

#include "dialogs/dialogfields.h"
#include "dialogs/toolhost.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

const QString IconFilter = QStringLiteral("(Icon Files) *.ico|*.ico");

} // namespace

HTA::HTA(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("New HTML Application"), parent)
{
    setObjectName(QStringLiteral("HTA"));
    auto *layout = new QVBoxLayout(this);
    // start is read only for the combos' first values, so the dialog opens on HtaFields' own
    // defaults.
    const HtaFields start;

    auto *form = new QFormLayout;
    txtName = lineEdit(QStringLiteral("txtName"), this);
    txtVersion = lineEdit(QStringLiteral("txtVersion"), this);
    txtIcon = lineEdit(QStringLiteral("txtIcon"), this);
    Command3 = button(QStringLiteral("Command3"), tr("&Find"), this);
    Command3->setAccessibleName(QStringLiteral("Find Icon"));
    cboBorder = editableCombo(QStringLiteral("cboBorder"), htaBorders(), start.border, this);
    cboBorderStyle = editableCombo(QStringLiteral("cboBorderStyle"), htaBorderStyles(), start.borderStyle, this);
    cboState = editableCombo(QStringLiteral("cboState"), htaWindowStates(), start.windowState, this);
    // Each label gets its object name through the result of addRow.
    addRow(form, tr("Application &Name"), txtName)->setObjectName(QStringLiteral("Label2"));
    addRow(form, tr("&Version"), txtVersion)->setObjectName(QStringLiteral("Label3"));
    addRow(form, tr("&Icon"), txtIcon, Command3)->setObjectName(QStringLiteral("Label6"));
    addRow(form, tr("&Border"), cboBorder)->setObjectName(QStringLiteral("Label1"));
    addRow(form, tr("Border &Style"), cboBorderStyle)->setObjectName(QStringLiteral("Label5"));
    addRow(form, tr("&Window State"), cboState)->setObjectName(QStringLiteral("Label4"));
    layout->addLayout(form);

    auto *flags = new QGridLayout;
    // Each entry holds a reference to a member pointer, so assigning entry.box in the loop sets
    // chkCaption and the rest.
    const struct { QCheckBox *&box; const char *name, *caption; } boxes[] = {
        {chkCaption, "chkCaption", "Window Ca&ption"},
        {chkMaximize, "chkMaximize", "Ma&ximize Button"},
        {chkMinimize, "chkMinimize", "Minimi&ze Button"},
        {chkShowInTaskbar, "chkShowInTaskbar", "Show In &Taskbar"},
        {chkSingle, "chkSingle", "Sin&gle Instance"},
        {chksysmenu, "chksysmenu", "System &Menu Visible"},
    };
    int i = 0;
    for (const auto &entry : boxes) {
        entry.box = checkBox(QString::fromLatin1(entry.name), tr(entry.caption), this);
        entry.box->setChecked(true);
        // Two boxes to a row: i / 2 is the row and i % 2 the column, so the fifth box, i = 4,
        // lands in row 2, column 0.
        flags->addWidget(entry.box, i / 2, i % 2);
        ++i;
    }
    layout->addLayout(flags);

    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command1"));
    setFirstField(txtName);
    connect(Command3, &QPushButton::clicked, this, &HTA::findIcon);
    // The width is fixed at 440 and the height is whatever the layout asks for.
    resize(440, sizeHint().height());
}

void HTA::findIcon()
{
    // The icon is written with its full path.
    const QStringList picked = Prompter::current().openFiles(windowTitle(), IconFilter, host().siteFolder(), false);
    // A cancelled pick leaves the icon field as it was.
    if (!picked.isEmpty())
        txtIcon->setText(picked.first());
}

HtaFields HTA::fields() const
{
    HtaFields f;
    f.name = txtName->text();
    f.version = txtVersion->text();
    f.icon = txtIcon->text();
    f.border = cboBorder->currentText();
    f.borderStyle = cboBorderStyle->currentText();
    f.windowState = cboState->currentText();
    // The flags take the full check state from each box, not a bool.
    f.caption = chkCaption->checkState();
    f.maximizeButton = chkMaximize->checkState();
    f.minimizeButton = chkMinimize->checkState();
    f.showInTaskbar = chkShowInTaskbar->checkState();
    f.singleInstance = chkSingle->checkState();
    f.sysMenu = chksysmenu->checkState();
    return f;
}
