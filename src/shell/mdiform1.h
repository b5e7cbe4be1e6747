#pragma once

#include "menutree.h"

#include "dialogs/toolhost.h"
#include "editor/documenthost.h"
#include "markup/colourcoding.h"
#include "markup/referencetree.h"
#include "textengine/charformat.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class DirList;
class DocumentWindow;
class DriveList;
class FileList;
class frmTables;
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
class MDIform1 : public QMainWindow, public DocumentHost, public ToolHost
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
    ColorValue Color1 = DefaultColour::Tables;       // table tags
    ColorValue Color2 = DefaultColour::Frames;       // frame tags
    ColorValue Color3 = DefaultColour::Links;        // link tags
    ColorValue Color4 = DefaultColour::Comments;     // comments, script and style bodies
    ColorValue Color5 = DefaultColour::OtherTags;    // other tags
    ColorValue Color6 = DefaultColour::ServerBlocks; // server blocks
    int NewNum = 0;
    QString Fonter = QStringLiteral("8.5");
    QString FonterName = QStringLiteral("Courier New");
    bool UseIE = true;
    int RefreshRate = 7;
    int XMLEmptySlash = 1;
    int XMLQuotes = 0;
    int XMLCase = 1;

    // Procedures other parts call
    void startup();
    // Colours the active document: whole, or with a textLength the range just inserted or
    // typed, from the 0-based textStart.
    void Smartcolor(int textStart = 0, int textLength = 0);
    // Inserts markup at the active document's caret as one undoable edit, indented like
    // the caret's line and coloured for where it lands.
    void PortableColor(const QString &Stringer);
    // Wraps the selection in FirstTag and LastTag, or replaces it by FirstTag alone.
    void Addstuff(const QString &FirstTag, const QString &LastTag);
    // Shows an HTML page (the built-in pages): written as "caching.htm" in the site folder
    // and shown in the active document's preview (a new document when none is open), or
    // in the external browser when documents have no preview pane.
    void LoadPage(const QString &Controller);
    // Shows the built-in manual through LoadPage.
    void ShowManual();
    void mnuCutItem_Click();
    void mnuCopyItem_Click();
    void mnuItemPaste_Click();
    // The completion popup of the active document: writes a picked entry, closes it.
    void InsertAttr(const QString &attrText);
    void HideAttr();

    // The reference tree: DTD roots, entity sets, script references and snippets.
    void AddTags();
    ReferenceTree &referenceTree() const { return *m_referenceTree; }
    QString GetPosInfo(const QString &MainString, int intPosition) const;
    // The active document is a script or text file.
    bool isScript() const;
    void mnuCloseAll_Click();
    void mnuExitItem_Click() { close(); }
    // File commands
    void mnuOpenItem_Click();
    // Brings the recent-file menu items in line with RecentFiles.
    void ShowRecentFiles();
    // Records a saved file in RecentFiles, unless it is there already.
    void AddRecentFile(const QString &TheFile);

    // The active document window, or nullptr when none is open. While a tool or a command
    // holds its target (holdTarget), the document held, or nullptr once it has closed.
    DocumentWindow *ActiveForm() const;
    // The document window in front, whatever is held.
    DocumentWindow *frontDocument() const;
    QList<DocumentWindow *> documents() const { return m_documents; }
    // Makes a document window of the kind the program uses, shows it, makes it the active
    // one and counts it.
    DocumentWindow *newDocumentWindow();
    // The same, for a page that is no file yet: captioned "New" and the next number. Not
    // coloured: openNewDocument is the one for a page that stays empty.
    DocumentWindow *newNumberedDocument();

    // The pointer over the program's windows: the hourglass while long work runs (a
    // WaitCursor scope), else the normal pointer.
    enum PointerShape { DefaultPointer = 0, HourglassPointer = 11 };
    int MousePointer() const;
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
    QWidget *Picture14 = nullptr;        // colour bar, a ColourBar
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
    MenuTree &menus() { return m_menus; }
    QAction *mnuWrapItem() const { return m_menus.action("mnuWrapItem"); }

    // DocumentHost
    bool wordWrapChecked() const override;
    void setWordWrapChecked(bool checked) override;
    QString editorFontSize() const override { return Fonter; }
    QString editorFontName() const override { return FonterName; }
    int refreshRate() const override { return RefreshRate; }
    QString siteFolder() const override;
    void setStatusText(StatusPanel panel, const QString &text) override;
    void documentClosing(DocumentWindow *window) override;
    void popupEditorMenu(DocumentWindow *window, const QPoint &globalPos) override;
    ColorValue tagColor(int index) const override;
    void cutCommand() override { mnuCutItem_Click(); }
    void copyCommand() override { mnuCopyItem_Click(); }
    void pasteCommand() override { mnuItemPaste_Click(); }
    void pasteText(const QString &text) override { PortableColor(text); }
    void hideCompletion() override { HideAttr(); }
    const ReferenceModel &referenceModel() const override { return m_referenceTree->model(); }
    TypingOptions typingOptions() const override { return {XMLQuotes == 1, XMLCase == 1, XMLEmptySlash == 1}; }
    void insertAtCaret(const QString &text) override { PortableColor(text); }
    void colourRange(int start, int length) override;
    void addRecentFile(const QString &path) override { AddRecentFile(path); }
    DocumentWindow *activeDocument() const override { return ActiveForm(); }
    QList<DocumentWindow *> openDocuments() const override { return m_documents; }
    void recolourActiveDocument() override;
    DocumentWindow *openNewDocument() override;
    QString manualPage() const override;

    // ToolHost
    QString activeSelection() const override;
    void insertMarkup(const QString &text) override { PortableColor(text); }
    void replaceSelection(const QString &text) override;
    void focusActiveDocument() override;
    void setMainWindowEnabled(bool enabled) override { setEnabled(enabled); }
    QStringList installedFonts() const override { return List6; }
    bool hasDocument() const override;
    // A document a tool or command opens while it holds its target becomes the one held.
    TargetHold holdTarget() override;

    // The table builder, made when first needed and kept while it retains its table.
    frmTables &tableBuilder();
    void showTableBuilder();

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
    void openFirstDocument();
    void updateDocumentCount();
    void onSplitterDragged(int yTwips, bool released);
    void setSitePaneHeight(int twips);
    bool closeDocuments();
    // PortableColor's insertion, indented and coloured, inside its undo step.
    void insertColoured(DocumentWindow &document, const QString &Stringer);
    bool saveStateForExit();

    MenuTree m_menus;
    std::unique_ptr<ReferenceTree> m_referenceTree;
    QString m_commandLine;
    QList<DocumentWindow *> m_documents;
    bool m_exiting = false;
    std::unique_ptr<frmTables> m_tableBuilder;
    int m_targetHolds = 0;
    QPointer<DocumentWindow> m_heldTarget;
};
