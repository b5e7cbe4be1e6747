#pragma once

#include "settingsvalues.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTabBar;
class QTableWidget;

// The settings dialog: eight pages of preferences, filled from values when it opens. OK
// accepts only fields that pass their checks, telling the user of the first that does not;
// it writes and applies nothing itself, its opener does that with values(). Cancel and
// Escape close it and nothing changes.
class frmSettings : public QDialog
{
    Q_OBJECT

public:
    frmSettings(const SettingsValues &initial, const QStringList &fontNames, QWidget *parent = nullptr);

    // The fields as they stand.
    SettingsValues values() const;
    // "Purge Settings" is ticked: OK deletes the settings instead of saving the fields.
    bool purgeRequested() const;

    // Swatch colours are kept in this property of the swatch, as a ColorValue.
    static const char *const ColorProperty;

    QTabBar *TabStrip1 = nullptr;
    std::array<QWidget *, 8> picOption{};
    QCheckBox *Check1 = nullptr;
    QPushButton *Command2 = nullptr; // OK
    QPushButton *Command3 = nullptr; // Cancel

    // Editor Settings
    QCheckBox *chkPop = nullptr;
    QCheckBox *chkAutoTab = nullptr;
    QCheckBox *chkWrap = nullptr;
    QComboBox *Combo1 = nullptr; // font size
    QComboBox *Combo2 = nullptr; // font name
    QPushButton *lblForeColor = nullptr;
    QPushButton *lblBackColor = nullptr;

    // SmartColor
    std::array<QPushButton *, 6> cmdColor{};
    std::array<QWidget *, 6> picColor{};
    QCheckBox *chkASPBold = nullptr;
    QCheckBox *chkOnOff = nullptr;

    // File Types
    QListWidget *lstDocuments = nullptr;
    QLineEdit *txtDocuments = nullptr;
    QPushButton *cmdAddDocument = nullptr;
    QPushButton *lstDocsRemove = nullptr;
    QListWidget *List1 = nullptr; // image types
    QLineEdit *Text2 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command10 = nullptr;

    // Customizations
    QTableWidget *Grid1 = nullptr;
    QLineEdit *Text3 = nullptr; // the grid's cell editor
    QListWidget *List2 = nullptr; // custom list
    QLineEdit *Text4 = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *Command12 = nullptr;

    // FTP
    QLineEdit *Text5 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *Text7 = nullptr;

    // XML Helpers
    QCheckBox *chkXMLCase = nullptr;
    QCheckBox *chkXMLQuotes = nullptr;
    QCheckBox *chkXMLSlash = nullptr;

    // Document Type Definitions
    std::array<QRadioButton *, 3> optXHTML{};
    QCheckBox *chkSmil = nullptr;
    QCheckBox *chkSVG = nullptr;
    QCheckBox *chkOpenBook = nullptr;
    QCheckBox *chkWML = nullptr;
    QCheckBox *chkX3D = nullptr;

    // Preview Settings
    std::array<QLineEdit *, 3> txtBrowser{};
    std::array<QPushButton *, 3> cmbBrowser{};
    QLineEdit *txtRate = nullptr;
    QRadioButton *OptVertical = nullptr;
    QRadioButton *optHorizontal = nullptr;
    QLineEdit *txtPercent = nullptr;

private:
    QWidget *buildEditorPage(const QStringList &fontNames);
    QWidget *buildColorPage();
    QWidget *buildFileTypesPage();
    QWidget *buildCustomPage();
    QWidget *buildFtpPage();
    QWidget *buildXmlPage();
    QWidget *buildDtdPage();
    QWidget *buildPreviewPage();
    void fill(const SettingsValues &v);
    void showPage(int index);
    void Command2_Click();
    void pickColor(QPushButton *swatch);
    void chooseBrowser(int index);
    void Grid1_Click();
    void loadCellEditor();
    void Text3_Change();
    // The add and remove buttons of a list; Enter in its entry box adds rather than pressing OK.
    void bindListEditor(QListWidget *list, QLineEdit *entry, QPushButton *add, QPushButton *remove);

    QStackedLayout *m_pages = nullptr;
    QString m_initialPassword;
    bool m_loadingCell = false;
};
