#pragma once

#include "embedmarkup.h"
#include "tagdialog.h"

class QComboBox;
class QLineEdit;

// The applet dialog: an applet element with its class file, code base and box.
class frmApplet : public TagDialog
{
    Q_OBJECT

public:
    explicit frmApplet(ToolHost &host, QWidget *parent = nullptr);

    AppletFields fields() const;

    QComboBox *Combo1 = nullptr; // alignment
    QLineEdit *Text4 = nullptr;  // alternate text
    QLineEdit *Text1 = nullptr;  // class file
    QLineEdit *Text2 = nullptr;  // code base
    QLineEdit *Text3 = nullptr;  // name
    QComboBox *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr; // sizes

protected:
    QString assemble() const override { return appletMarkup(fields()); }
    void cancelled() override {}
};
