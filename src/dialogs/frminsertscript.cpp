/*
 * Builds the script tag dialog: a language choice starting on Javascript and a source address.
 * fields() reads both back into a ScriptTagFields for scriptTagMarkup.
 */
#include "frminsertscript.h"

#include "dialogfields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace DialogFields;

frmInsertScript::frmInsertScript(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Insert Script"), parent)
{
    setObjectName(QStringLiteral("frmInsertScript"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // Whichever language text is current is passed on exactly as shown, so the four offered
    // spellings reach the markup unchanged.
    cboScript = editableCombo(QStringLiteral("cboScript"), {"Javascript", "JScript", "VBScript", "VBS"},
                              QStringLiteral("Javascript"), this);
    txtSource = lineEdit(QStringLiteral("txtSource"), this);
    addRow(form, tr("&Language"), cboScript);
    addRow(form, tr("&Source"), txtSource);
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(cboScript);
    resize(360, sizeHint().height());
}

ScriptTagFields frmInsertScript::fields() const
{
    ScriptTagFields f;
    f.language = cboScript->currentText();
    f.source = txtSource->text();
    return f;
}
