#pragma once

#include "scriptmarkup.h"
#include "tagdialog.h"

class QComboBox;
class QPushButton;

// The server script dialog: the output of a request's server variable, or a conditional
// keyword, each with an OK button of its own that does nothing until its list has a pick.
class ASP : public TagDialog
{
    Q_OBJECT

public:
    explicit ASP(ToolHost &host, QWidget *parent = nullptr);

    AspFields fields() const;

    QComboBox *Combo1 = nullptr;     // server variables
    QPushButton *Command1 = nullptr; // its OK
    QComboBox *Combo2 = nullptr;     // conditionals
    QPushButton *Command2 = nullptr; // its OK
    QPushButton *Command3 = nullptr; // Cancel

protected:
    QString assemble() const override { return aspMarkup(fields()); }
    bool fieldsAccepted() override;
    void cancelled() override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void acceptPanel(int panel);

    int m_panel = AspFields::ServerVariable;
};
