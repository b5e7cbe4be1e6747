#pragma once

#include "listmarkup.h"
#include "tagdialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class RowGrid;

// The list builder: a definition, ordered, unordered, menu or directory list from the rows
// of a grid, each item in the colour picked for its cell once colours are in use.
class frmLists : public TagDialog
{
    Q_OBJECT

public:
    explicit frmLists(ToolHost &host, QWidget *parent = nullptr);

    ListFields fields() const;

    QRadioButton *Option1 = nullptr; // definition list
    QRadioButton *Option2 = nullptr; // ordered list
    QRadioButton *Option3 = nullptr; // unordered list
    QRadioButton *Option4 = nullptr; // itemized (menu) list
    QRadioButton *Option5 = nullptr; // directory list
    QWidget *Picture1 = nullptr;     // the ordered list's numbering
    QLineEdit *Text3 = nullptr;      // starting number
    QListWidget *List1 = nullptr;    // numbering type
    QLabel *Label4 = nullptr;        // the chosen numbering type
    RowGrid *rows = nullptr;         // Grid1 with its cell editor Text1, cmdPlus and cmdMinus
    QPushButton *Command3 = nullptr; // text colour
    QLabel *Label5 = nullptr;        // whether colours are in use

    // Set by the first colour picked; from then on every item carries its colour.
    bool UseItemColors = false;

protected:
    QString assemble() const override { return listMarkup(fields()); }

private:
    void kindChosen(ListFields::Kind kind);
    void pickTextColor();

    QButtonGroup *m_kinds = nullptr;
    ColorValue m_pickerColor = 0; // the colour dialog opens on the colour picked last
};
