#pragma once

#include "linkmarkup.h"
#include "tagdialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabBar;

// The link dialog: a link, a named reference, an e-mail link or a newsgroup link, one tab
// each. Selected text becomes the link's text.
class frmAnchors : public TagDialog
{
    Q_OBJECT

public:
    explicit frmAnchors(ToolHost &host, QWidget *parent = nullptr);

    LinkFields fields() const;

    QTabBar *TabStrip1 = nullptr;
    QLineEdit *Text1 = nullptr; // URL
    QLineEdit *Text2 = nullptr; // link caption
    QLineEdit *Text7 = nullptr; // tool tip
    QComboBox *Combo1 = nullptr; // target
    QCheckBox *chkTVSelected = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr; // named reference
    QLineEdit *Text6 = nullptr, *Text5 = nullptr; // e-mail
    QLineEdit *Text8 = nullptr, *Text9 = nullptr; // newsgroups

protected:
    QString assemble() const override { return linkMarkup(fields()); }
    void unloaded() override;
};
