#pragma once

#include "scriptmarkup.h"
#include "tagdialog.h"

class QComboBox;
class QLineEdit;

// The script tag dialog: a script block ready for the user's code.
class frmInsertScript : public TagDialog
{
    Q_OBJECT

public:
    explicit frmInsertScript(ToolHost &host, QWidget *parent = nullptr);

    ScriptTagFields fields() const;

    QComboBox *cboScript = nullptr;
    QLineEdit *txtSource = nullptr;

protected:
    QString assemble() const override { return scriptTagMarkup(fields()); }
};
