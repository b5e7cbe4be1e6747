#pragma once

#include "inputmarkup.h"
#include "tagdialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class RowGrid;

// The form input builder: one form control of twelve kinds, from the chosen kind's fields
// and the attributes every kind carries.
class frmInput : public TagDialog
{
    Q_OBJECT

public:
    explicit frmInput(ToolHost &host, QWidget *parent = nullptr);

    InputFields fields() const;

    // The kinds, top to bottom.
    QRadioButton *Option11 = nullptr, *Option1 = nullptr, *Option12 = nullptr, *Option2 = nullptr;
    QRadioButton *Option3 = nullptr, *Option10 = nullptr, *Option4 = nullptr, *Option5 = nullptr;
    QRadioButton *Option6 = nullptr, *Option7 = nullptr, *Option8 = nullptr, *Option9 = nullptr;

    // Every kind.
    QLineEdit *txtName = nullptr, *txtID = nullptr, *txtClass = nullptr, *txtTitle = nullptr;
    QLineEdit *txtAccess = nullptr; // one character at the most
    QCheckBox *chkDisabled = nullptr;

    // The kinds' panels, one showing at a time.
    QWidget *Picture1 = nullptr; // check box
    QLineEdit *Text2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QWidget *Picture2 = nullptr; // hidden field
    QLineEdit *Text4 = nullptr;
    QWidget *Picture3 = nullptr; // image button
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text6 = nullptr;
    QWidget *Picture4 = nullptr; // select list
    QComboBox *cboListSize = nullptr;
    QCheckBox *chkMultiple = nullptr;
    RowGrid *options = nullptr;  // Grid1 with its cell editor txtChange, cmdListPlus and cmdListMinus
    QWidget *Picture5 = nullptr; // radio button
    QLineEdit *Text13 = nullptr, *Text12 = nullptr;
    QWidget *Picture6 = nullptr; // reset, submit and plain buttons
    QLineEdit *Text15 = nullptr;
    QWidget *Picture8 = nullptr; // password, text and file fields
    QLineEdit *Text19 = nullptr, *Text20 = nullptr, *Text21 = nullptr;
    QWidget *Picture9 = nullptr; // text area
    QLineEdit *Text23 = nullptr, *Text24 = nullptr;
    QPlainTextEdit *Text26 = nullptr;

protected:
    QString assemble() const override { return inputMarkup(fields()); }
    void unloaded() override;

private:
    QWidget *buildCommonPanel();
    void buildKindPanels();
    void kindChosen(InputFields::Kind kind);
    void keepOneAccessKey();

    QButtonGroup *m_kinds = nullptr;
    QStackedWidget *m_panels = nullptr;
    QFormLayout *m_textFieldRows = nullptr; // Picture8's rows
};
