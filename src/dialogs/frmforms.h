#pragma once

#include "formmarkup.h"
#include "tagdialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The form dialog: an empty form element between marker comments, with room inside for the
// form's controls; a button sets it up for forms mailed to an address.
class frmForms : public TagDialog
{
    Q_OBJECT

public:
    explicit frmForms(ToolHost &host, QWidget *parent = nullptr);

    FormFields fields() const;

    QLineEdit *txtName = nullptr;
    QLineEdit *txtID = nullptr;
    QLineEdit *txtClass = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *Text1 = nullptr;  // action
    QComboBox *Combo3 = nullptr; // method
    QComboBox *Combo1 = nullptr; // target
    QComboBox *Combo2 = nullptr; // encoding
    QPushButton *Command3 = nullptr; // e-mail handling

protected:
    QString assemble() const override { return formMarkup(fields()); }
    void unloaded() override;

private:
    void askMailAddress();
};
