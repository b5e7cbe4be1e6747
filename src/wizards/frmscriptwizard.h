#pragma once

#include "premadescripts.h"
#include "scriptgenerators.h"

#include "dialogs/tagdialog.h"

#include <QRandomGenerator>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class RowGrid;

// The scripting tools: a catalogue of ready-made scripts and links that a double-click
// inserts, and seven small generators, one tab each, whose OK inserts their script.
class frmScriptWizard : public TagDialog
{
    Q_OBJECT

public:
    explicit frmScriptWizard(ToolHost &host, QWidget *parent = nullptr);

    // The rollover names are drawn from this generator; tests seed it.
    void seedRandom(quint32 seed) { m_random.seed(seed); }

    PopupImageFields popupImageFields() const;
    LinkBoxFields linkBoxFields() const;
    RolloverFields rolloverFields() const;
    ChangingBackgroundFields changingBackgroundFields() const;

    QTabBar *TabStrip1 = nullptr;
    // The panels, in the order of the tabs that show them.
    QWidget *Picture1 = nullptr, *Picture7 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr,
            *Picture4 = nullptr, *Picture5 = nullptr, *Picture6 = nullptr, *Picture8 = nullptr;
    QPushButton *Command6 = nullptr; // Cancel

    // Premade scripts.
    QListWidget *List1 = nullptr; // JavaScript
    QListWidget *List2 = nullptr; // VBScript

    // Popup image.
    QLineEdit *popupTxtID = nullptr, *popupTxtImage = nullptr, *popupTxtBegin = nullptr, *popupTxtEnd = nullptr;
    QPushButton *Command5 = nullptr; // Find
    QLabel *Image1 = nullptr;
    QPushButton *Command1 = nullptr;

    // Random background colour.
    QListWidget *BCList1 = nullptr;
    QPushButton *BCCommand1 = nullptr, *BCCommand2 = nullptr; // add, remove
    QPushButton *BCOk = nullptr;

    // Random text.
    RowGrid *textRows = nullptr; // TextGrid1 with TextText1, cmdTextPlus, cmdTextMinus
    QPushButton *TextCommand2 = nullptr;

    // Link box.
    QLineEdit *LBText1 = nullptr, *LBtxtCaption = nullptr;
    RowGrid *linkRows = nullptr; // LBGrid1 with LBText3, cmdLBPlus, cmdLBMinus
    QPushButton *LBCommand1 = nullptr;

    // Scrolling status bar message.
    QLineEdit *txtMessage = nullptr;
    QPushButton *cmdScrollOK = nullptr;

    // Image rollover link.
    QLineEdit *txtMainImage = nullptr, *txtRollImage = nullptr, *txtRollURL = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr; // Find Image
    QPushButton *Command4 = nullptr;

    // Changing background.
    QPushButton *lblCBColor1 = nullptr, *lblCBColor2 = nullptr; // colour samples
    QLineEdit *txtCBSteps = nullptr;
    QPushButton *Command7 = nullptr;

protected:
    QString assemble() const override;
    bool fieldsAccepted() override;

private:
    // What the next OK builds.
    enum class Request { Premade, PopupImage, RandomBackground, RandomText, LinkBox, StatusBar, Rollover, ChangingBackground };

    QWidget *buildCatalogue();
    QWidget *buildPopupImage();
    QWidget *buildRandomBackground();
    QWidget *buildRandomText();
    QWidget *buildLinkBox();
    QWidget *buildStatusBar();
    QWidget *buildRollover();
    QWidget *buildChangingBackground();
    QPushButton *okButtonOn(QWidget *panel, const QString &name, Request request);

    void request(Request what);
    void insertPremade(QListWidget *list, ScriptLanguage language);
    void findPopupImage();
    void addBackgroundColor();
    void pickSampleColor(QPushButton *sample, ColorValue &color);
    void showSample(QPushButton *sample, ColorValue color);
    void tabChanged(int index);

    Request m_request = Request::Premade;
    ScriptLanguage m_premadeLanguage = ScriptLanguage::JavaScript;
    QString m_premadeName;
    QString m_rolloverName;
    ColorValue m_color1 = 0x000000, m_color2 = 0xFFFFFF;
    QList<QPushButton *> m_panelOk; // the OK of each tab's panel; none on the catalogue
    QRandomGenerator m_random;
};
