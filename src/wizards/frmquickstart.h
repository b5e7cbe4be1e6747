#pragma once

#include "quickstartmarkup.h"

#include "dialogs/tagdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// The quick start page wizard: a whole page skeleton (document type, head with title, meta
// lines and style sheet link, body start tag with its attributes) from four pages of fields.
class frmQuickStart : public TagDialog
{
    Q_OBJECT

public:
    explicit frmQuickStart(ToolHost &host, QWidget *parent = nullptr);

    QuickStartFields fields() const;

    QTabBar *TabStrip1 = nullptr;
    // Title and margins
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr; // title, left and top margin
    QComboBox *Combo7 = nullptr;                                      // document type
    QCheckBox *chkStyleSheet = nullptr;
    QLineEdit *txtStyleSheet = nullptr;
    QPushButton *cmdStyleSheet = nullptr;
    // Colours and graphics: text, link, visited, active link and background rows
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo5 = nullptr, *Combo4 = nullptr;
    QPushButton *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr, *Command7 = nullptr, *Command6 = nullptr;
    QWidget *Picture1 = nullptr; // preview, its background the page's
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label13 = nullptr;
    QLineEdit *Text4 = nullptr; // background image
    QPushButton *Command9 = nullptr;
    QCheckBox *Check1 = nullptr; // watermark
    // Meta information
    QLineEdit *txtKeyWords = nullptr, *txtSeconds = nullptr, *txtNewURL = nullptr;
    QCheckBox *Check2 = nullptr, *Check3 = nullptr;
    QComboBox *Combo12 = nullptr; // transitions
    // WebTV
    QLineEdit *txtTVLogo = nullptr, *txtTVInstruct = nullptr, *txtTVCredits = nullptr;
    QPushButton *Command11 = nullptr, *Command10 = nullptr, *Command8 = nullptr;

protected:
    QString assemble() const override { return quickStartMarkup(fields()); }

private:
    QWidget *titlePage();
    QWidget *colorPage();
    QWidget *metaPage();
    QWidget *webTvPage();
    void setPreviewColor(QWidget *sample, ColorValue color, bool background);
};
