#pragma once

#include "menutree.h"

#include "editor/documenthost.h"
#include "platform/charformat.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class DirList;
class DocumentWindow;
class DriveList;
class FileList;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;
class QTreeWidget;
class RichTextBox;
class SitePane;
class StatusPanels;

// The main window: the frame around every document window, with the menus, the bars, the
// site pane and the status bar, and the state the rest of the program shares.
class MDIform1 : public QMainWindow, public DocumentHost
{
    Q_OBJECT

public:
    // useIE: documents get the preview pane. fontNames: the installed fonts, as the start-up
    // collected them. commandLine: a file to open in the first document, or empty.
    MDIform1(bool useIE, const QStringList &fontNames, const QString &commandLine = {}, QWidget *parent = nullptr);
    ~MDIform1() override;

    // Reads the settings, lays out the frame, shows itself and opens the first document.
    void Load();

    // Shared state
    ColorValue Color1 = 8388736; // table tags
    ColorValue Color2 = 192;     // frame tags
    ColorValue Color3 = 8388608; // link tags
    ColorValue Color4 = 8421504; // comments, script and style bodies
    ColorValue Color5 = 32768;   // other tags
    ColorValue Color6 = 6776628; // server blocks
    int NewNum = 0;
    bool Canceler = false;
    QString Fonter = QStringLiteral("8.5");
    QString FonterName = QStringLiteral("Courier New");
    int TextLength = 0;
    int TextStart = 0;
    bool UseIE = true;
    int RefreshRate = 7;
    int XMLEmptySlash = 1;
    int XMLQuotes = 0;
    int XMLCase = 1;

    // Procedures other parts call
    void startup();
    // Colours the active document: whole, or the range TextStart/TextLength when set.
    void Smartcolor();
    QString GetPosInfo(const QString &MainString, int intPosition) const;
    // The active document is a script or text file.
    bool isScript() const;
    void mnuCloseAll_Click();
    void mnuExitItem_Click() { close(); }

    // The active document window, or nullptr when none is open.
    DocumentWindow *ActiveForm() const;
    QList<DocumentWindow *> documents() const { return m_documents; }
    // Makes a document window of the kind the program uses, shows it and counts it.
    DocumentWindow *newDocumentWindow();

    // 11: the hourglass while long work runs; 0: the normal pointer.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    void PopupMenu(QMenu *menu, const QPoint &globalPos);
    int heightTwips() const;

    // Controls
    SitePane *Picture11 = nullptr;
    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File2 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    StatusPanels *StatusBar1 = nullptr;
    QLineEdit *Text5 = nullptr;          // open documents, as text
    QWidget *Picture1 = nullptr;         // main toolbar
    QWidget *Picture14 = nullptr;        // colour bar
    QWidget *Picture15 = nullptr;        // custom bar
    QTabBar *TabStrip1 = nullptr;        // tool categories
    QTabBar *TabStrip2 = nullptr;        // custom bar buttons
    QMdiArea *mdiArea = nullptr;
    std::unique_ptr<RichTextBox> RichTextBox1;
    QStringList List6;                   // installed font names, sorted
    QStringList List4;                   // image file extensions
    QStringList lstDocTypes;             // document file extensions, sorted
    QStringList RecentFiles;             // four paths, newest first

    const MenuTree &menus() const { return m_menus; }
    QAction *mnuWrapItem() const { return m_menus.action(QStringLiteral("mnuWrapItem")); }

    // DocumentHost
    bool wordWrapChecked() const override;
    void setWordWrapChecked(bool checked) override;
    QString editorFontSize() const override { return Fonter; }
    QString editorFontName() const override { return FonterName; }
    int refreshRate() const override { return RefreshRate; }
    QString siteFolder() const override;
    void setStatusText(int panel, const QString &text) override;
    void setCanceler(bool canceled) override { Canceler = canceled; }
    void documentClosing(DocumentWindow *window) override;
    void popupEditorMenu(DocumentWindow *window, const QPoint &globalPos) override;

signals:
    // The start-up asks for the tips: the document is empty and the tips are wanted.
    void tipsRequested();
    // The exit sequence failed to save the settings; the message has been shown.
    void settingsNotSaved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFrame();
    void buildMenus();
    void bindMenus();
    void applySettings();
    void restoreSiteFolders(const QString &drive, const QString &directory, const QString &filePath);
    void openFirstDocument();
    void updateDocumentCount();
    void updateCommandAvailability(const QString &count);
    void toggleBar(int index);
    void arrangeWindows(int index);
    void onSplitterDragged(int yTwips, bool released);
    void setSitePaneHeight(int twips);
    bool closeDocuments();
    bool saveStateForExit();

    MenuTree m_menus;
    QString m_commandLine;
    QList<DocumentWindow *> m_documents;
    int m_mousePointer = 0;
    bool m_exiting = false;
};
