/*
 * Builds the in-tag script dialog, which has a language, an event and a code line. It gates OK on
 * those fields being complete. The constructor lays out the widgets and fields() reads them.
 * fieldsAccepted() checks fields() with isComplete and, when the check fails, shows a message and
 * keeps the dialog open. deliver() then puts the assembled markup in place of the host's
 * selection.
 */
#include "inscript.h"

#include "dialogfields.h"
#include "toolhost.h"

#include "platform/prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace DialogFields;

InScript::InScript(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("In-tag Scripts"), parent)
{
    setObjectName(QStringLiteral("InScript"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    cboLanguage = editableCombo(QStringLiteral("cboLanguage"), {"Javascript", "JScript", "VBS", "VBScript"},
                                QStringLiteral("Javascript"), this);
    // The event box starts empty, so isComplete fails until an event is chosen or typed.
    cboEvent = editableCombo(QStringLiteral("cboEvent"), eventNames(), {}, this);
    txtString = lineEdit(QStringLiteral("txtString"), this);
    addRow(form, tr("&Language"), cboLanguage);
    addRow(form, tr("&Event"), cboEvent);
    addRow(form, tr("Co&de"), txtString);
    // Here Command2 is the OK button and Command1 is Cancel.
    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command1"));
    setFirstField(cboLanguage);
    resize(380, sizeHint().height());
}

InTagScriptFields InScript::fields() const
{
    InTagScriptFields f;
    f.language = cboLanguage->currentText();
    f.event = cboEvent->currentText();
    f.code = txtString->text();
    return f;
}

bool InScript::fieldsAccepted()
{
    if (isComplete(fields()))
        return true;
    // The message names the Event and Code boxes. Returning false leaves the dialog open so they
    // can be filled in.
    Prompter::current().message(tr("Please fill out both the Event box and the Code box."));
    return false;
}

void InScript::deliver(const QString &markup)
{
    // The markup replaces whatever is selected in the host. With nothing selected, it goes in at
    // the caret.
    host().replaceSelection(markup);
}
