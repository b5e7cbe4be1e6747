#pragma once

#include "tagdialog.h"
#include "textstylemarkup.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;

// The marquee dialog: a scrolling message, by default the document's selection, with its text
// attributes, movement, size and placement on three tabs that OK reads together.
class frmMarquees : public TagDialog
{
    Q_OBJECT

public:
    explicit frmMarquees(ToolHost &host, QWidget *parent = nullptr);

    MarqueeFields fields() const;

    QTabBar *TabStrip1 = nullptr;
    // Text attributes
    QLineEdit *Text1 = nullptr; // message
    QComboBox *cboFontFace = nullptr;
    QComboBox *Combo8 = nullptr; // font colour
    QPushButton *Command4 = nullptr;
    QComboBox *Combo9 = nullptr; // font size
    QComboBox *Combo3 = nullptr; // background colour
    QPushButton *Command3 = nullptr;
    QComboBox *cboTVTrans = nullptr;
    // Movement
    QComboBox *Combo2 = nullptr; // behaviour
    QComboBox *Combo4 = nullptr; // direction
    QComboBox *Combo5 = nullptr; // loop
    QComboBox *Combo6 = nullptr; // scroll amount
    QComboBox *Combo7 = nullptr; // scroll delay
    // Size and placement
    QComboBox *Combo1 = nullptr; // alignment
    QLineEdit *Text8 = nullptr;  // width
    QLineEdit *Text2 = nullptr;  // height
    QLineEdit *Text3 = nullptr;  // hspace
    QLineEdit *Text7 = nullptr;  // vspace

protected:
    QString assemble() const override { return marqueeMarkup(fields()); }
};
