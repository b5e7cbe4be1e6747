#pragma once

#include "scriptmarkup.h"
#include "tagdialog.h"

class QComboBox;
class QLineEdit;

// The in-tag script dialog: an event handler attribute written at the caret inside a start
// tag, as an edit from outside the document window.
class InScript : public TagDialog
{
    Q_OBJECT

public:
    explicit InScript(ToolHost &host, QWidget *parent = nullptr);

    InTagScriptFields fields() const;

    QComboBox *cboLanguage = nullptr;
    QComboBox *cboEvent = nullptr;
    QLineEdit *txtString = nullptr;

protected:
    QString assemble() const override { return inTagScriptMarkup(fields()); }
    bool fieldsAccepted() override;
    void deliver(const QString &markup) override;
    void cancelled() override {}
};
