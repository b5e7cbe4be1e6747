/*
 * Implements the main window. It builds the bars, the document area, the site pane and the status
 * bar, wires up the commands through a series of bind functions, and on Load applies the stored
 * settings before it shows itself and opens the first document. Document windows are tracked in
 * m_documents. ActiveForm is how commands find their target: while a holdTarget scope is open it
 * returns the held window, and otherwise the front one. Insertions go through the document's
 * editFromOutside and then Smartcolor, which recolours the affected text. On close, every document
 * is closed first, and then the bars, placement, folders and recent files are saved.
 */
#include "mdiform1.h"
#include "textengine/twips.h"
#include "platform/windowfit.h"

#include "buildercommands.h"
#include "documentcommands.h"
#include "colourbar.h"
#include "panefocuscommands.h"
#include "referencetreecommands.h"
#include "toolstripcommands.h"
#include "xhtmlcommands.h"
#include "editcommands.h"
#include "helpcommands.h"
#include "tagdialogcommands.h"
#include "gridbuildercommands.h"
#include "objecttagcommands.h"
#include "organisercommands.h"
#include "stylesheetcommands.h"
#include "scriptwizardcommands.h"
#include "sitecommands.h"
#include "sitetoolcommands.h"
#include "importcommands.h"
#include "newcommands.h"
#include "settingscommands.h"
#include "previewcommands.h"
#include "tipscommands.h"
#include "toolcommands.h"
#include "windowmenu.h"
#include "viewmenu.h"
#include "visualcommands.h"
#include "commandavailability.h"
#include "documentbuttons.h"
#include "mainwindowframe.h"
#include "programcommands.h"
#include "wizardcommands.h"
#include "mainwindowsettings.h"
#include "editor/previewfolders.h"
#include "markup/caretcontext.h"
#include "recentfiles.h"
#include "statuspanels.h"

#include "builders/frmtables.h"
#include "editor/boxchars.h"
#include "editor/completionpopup.h"
#include "editor/documentcolours.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/form16.h"
#include "editor/form26.h"
#include "formats/valueforms.h"
#include "platform/accessiblenames.h"
#include "platform/altkeys.h"
#include "platform/contextmenukey.h"
#include "platform/enginesurface.h"
#include "platform/optiongroups.h"
#include "platform/programaccessibility.h"
#include "platform/prompter.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"
#include "platform/waitcursor.h"
#include "site/dirlist.h"
#include "site/drivelist.h"
#include "site/filelist.h"
#include "site/frmupload.h"
#include "site/sitepane.h"
#include "site/sitepaths.h"
#include "textengine/linebreaks.h"
#include "textengine/richtextbox.h"
#include "tools/manualpage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace {


// Builds an empty raised panel with a horizontal layout for the caller to fill; its fixed height
// is heightTwips converted to pixels, plus 6 pixels.
QWidget *makeBar(const QString &name, int heightTwips, QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setFrameShadow(QFrame::Raised);
    bar->setFixedHeight(heightTwips / TwipsPerPixel + 6);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    return bar;
}

} // namespace

MDIform1::MDIform1(bool useIE, const QStringList &fontNames, const QString &commandLine, QWidget *parent)
    : QMainWindow(parent)
    , UseIE(useIE)
    , RichTextBox1(std::make_unique<RichTextBox>())
    , List6(fontNames)
    , m_commandLine(commandLine)
{
    // Before any widget is made, so that every one gets the program's accessible interface.
    ProgramAccessibility::install();
    setObjectName(QStringLiteral("MDIform1"));
    setWindowTitle(QStringLiteral("Quorvane X"));
    setMinimumSize(480, 360);
    // Four empty slots, matching the four recent-file keys that Load reads and saveStateForExit
    // writes.
    RecentFiles = QStringList(4, QString());
    // Before any control exists, so that a reader already listening meets each one named.
    AccessibleNames::install();
    buildFrame();
    buildMenus();
    Prompter::setParentWindow(this);
    installContextMenuKey();
    installAltKeysTypeNothing();
    OptionGroups::installTabEntersAtChecked();
    // Should the engine draw through a graphics API after all, the window is made for it from
    // the start: made anew when the first preview appears, it would lose its maximised state.
    if (UseIE)
        holdsEngineView(this);
    WindowFit::fitDialogsToContent();
}

MDIform1::~MDIform1()
{
    // Document windows talk back to their host while they are destroyed.
    m_exiting = true;
    // Cuts every connection from each tracked document to this window, so no signal reaches it
    // while it is being torn down.
    for (DocumentWindow *document : std::as_const(m_documents))
        disconnect(document, nullptr, this, nullptr);
}

// --- the frame --------------------------------------------------------------------------------

void MDIform1::buildFrame()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // 360 and 315 below are the bar heights in twips; makeBar converts them to pixels.
    Picture1 = makeBar(QStringLiteral("Picture1"), 360, central);
    TabStrip1 = new QTabBar(Picture1);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Tool strip"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(false);
    for (const char *tab : {"Non-Coding Tools", "Fonts", "Forms", "Frames", "Graphics and Sound", "Lists", "Tables",
                            "Scripts", "Style Sheets"})
        TabStrip1->addTab(QString::fromLatin1(tab));
    Picture1->layout()->addWidget(TabStrip1);
    static_cast<QHBoxLayout *>(Picture1->layout())->addStretch();

    Picture14 = new ColourBar(central);

    Picture15 = makeBar(QStringLiteral("Picture15"), 315, central);
    TabStrip2 = new QTabBar(Picture15);
    TabStrip2->setObjectName(QStringLiteral("TabStrip2"));
    TabStrip2->setAccessibleName(QStringLiteral("Custom bar"));
    TabStrip2->setExpanding(false);
    TabStrip2->setDrawBase(false);
    TabStrip2->addTab(QStringLiteral("Customize"));
    // Tab 0 is "Customize"; tabs 1 to 6 start as Custom1..Custom6 until Load replaces them with
    // the stored captions.
    for (int i = 1; i <= 6; ++i)
        TabStrip2->addTab(QStringLiteral("Custom%1").arg(i));
    Picture15->layout()->addWidget(TabStrip2);
    static_cast<QHBoxLayout *>(Picture15->layout())->addStretch();

    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("MDIClient"));
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    mdiArea->setBackground(palette().brush(QPalette::Dark));

    Picture11 = new SitePane(central);
    Drive1 = Picture11->driveList();
    Dir1 = Picture11->dirList();
    File2 = Picture11->fileList();
    TreeView1 = Picture11->referenceTree();
    // The reference tree works over the site pane's tree widget; it is filled only when AddTags
    // calls rebuild.
    m_referenceTree = std::make_unique<ReferenceTree>(*TreeView1, SettingsStore::instance(),
                                                      ReferenceTree::programDtdFolder());
    connect(Picture11, &SitePane::hint, this, [this](const QString &text) { setStatusText(StatusPanel::Message, text); });
    connect(Picture11, &SitePane::command93Clicked, this, [this](int index) {
        // Of the site tool buttons, only the FTP upload button is handled here, and it uploads
        // from the file list's current path.
        if (index == SiteToolButton::FtpUpload)
            showFtpUpload(File2->Path(), this);
    });
    connect(Picture11, &SitePane::splitterDragged, this, &MDIform1::onSplitterDragged);
    connect(Picture11, &SitePane::websiteMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu(m_menus.menu("mnuWebsite"), pos); });
    connect(Picture11, &SitePane::directoryMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu(m_menus.menu("popDirectory"), pos); });

    column->addWidget(Picture1);
    column->addWidget(Picture14);
    column->addWidget(Picture15);
    // Only the document area gets a stretch factor, so the bars and the site pane keep their own
    // heights as the window resizes; the order of the adds is the top-to-bottom order on screen.
    column->addWidget(mdiArea, 1);
    column->addWidget(Picture11);
    setCentralWidget(central);

    StatusBar1 = new StatusPanels(this);
    setStatusBar(StatusBar1);

    // A hidden counter of open documents. It starts at "1", updateDocumentCount rewrites it
    // whenever a document is added or closed, and hasDocument reads it.
    Text5 = new QLineEdit(QStringLiteral("1"), this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->hide();
}

void MDIform1::buildMenus()
{
    m_menus.build(menuBar(), this);
    mnuWrapItem()->setCheckable(true);
    // Checked by default; Load then sets it from the stored WordWrap value.
    mnuWrapItem()->setChecked(true);
    bindMenus();
}

void MDIform1::bindMenus()
{
    // Each bind function attaches one group of commands to this window, and all of them run once,
    // during construction.
    bindCommandAvailability(*this);
    bindViewMenu(*this);
    bindDocumentButtons(*this);
    bindProgramCommands(*this);
    bindEditCommands(*this);
    bindToolCommands(*this);
    bindWindowMenu(*this);
    bindDocumentCommands(*this);
    bindTagDialogCommands(*this);
    bindStyleSheetCommands(*this);
    bindSiteCommands(*this);
    bindGridBuilderCommands(*this);
    bindWizardCommands(*this);
    bindImportCommands(*this);
    bindScriptWizardCommands(*this);
    bindSettingsCommands(*this);
    bindOrganiserCommands(*this);
    bindObjectTagCommands(*this);
    bindSiteToolCommands(*this);
    bindBuilderCommands(*this);
    bindNewCommands(*this);
    bindXhtmlCommands(*this);
    bindToolStripCommands(*this);
    bindReferenceTreeCommands(*this);
    bindColourBar(*this);
    bindPreviewCommands(*this);
    bindHelpCommands(*this);
    bindVisualCommands(*this);
    bindTipsCommands(*this);
    bindPaneFocusCommands(*this);
}

// --- start-up ---------------------------------------------------------------------------------

void MDIform1::Load()
{
    SettingsStore &store = SettingsStore::instance();
    setStatusText(StatusPanel::Message, QStringLiteral("Getting Data From Computer"));
    // What a copy of the program that was killed left in the cache.
    removeAbandonedPreviewFolders();

    // Sorted case-insensitively, then the whole list is rewritten: the count first, then each name
    // by its index.
    List6.sort(Qt::CaseInsensitive);
    {
        // The batch is confined to this block, so it ends before the other settings are read.
        SettingsStore::Batch batch(store);
        Keys::FontCount.write(QString::number(List6.size()));
        for (int i = 0; i < List6.size(); ++i)
            Keys::fontName(i).write(List6[i]);
    }

    const MainWindowSettings s = readMainWindowSettings();
    // Only a normal window takes the stored geometry; a maximised or minimised one keeps its
    // default placement.
    if (s.windowState == 0)
        applyWindowPlacement(*this, s.geometryTwips);

    Fonter = s.fontSize;
    FonterName = s.fontName;
    RichTextBox1->setSelStart(0);
    // The selection runs from 0 to past the end of the text, so the stored font reaches the whole
    // box.
    RichTextBox1->setSelLength(RichTextBox1->length() + 3);
    if (const double size = Fonter.toDouble(); size > 0)
        RichTextBox1->setSelFontSize(size);
    RichTextBox1->setSelFontName(FonterName);

    Color1 = s.colors[0];
    Color2 = s.colors[1];
    Color3 = s.colors[2];
    Color4 = s.colors[3];
    Color5 = s.colors[4];
    Color6 = s.colors[5];
    RefreshRate = s.refreshRate;
    mnuWrapItem()->setChecked(s.wordWrap);
    XMLQuotes = s.xmlQuotes;
    XMLEmptySlash = s.xmlEmptySlash;
    XMLCase = s.xmlCase;
    List4 = s.imageTypes;
    lstDocTypes = s.docTypes;
    for (int r = 0; r < 6; ++r)
        TabStrip2->setTabText(r + 1, s.customCaptions[r]);

    // Each bar is paired with the item index that setBarShown expects: 0 toolbar, 1 colour bar, 2
    // custom bar, 3 site pane.
    const struct { QWidget *bar; bool shown; int item; } bars[] = {
        {Picture1, s.toolbarVisible, 0}, {Picture11, s.sitePaneVisible, 3},
        {Picture14, s.colorBarVisible, 1}, {Picture15, s.customBarVisible, 2}};
    for (const auto &bar : bars)
        setBarShown(*this, bar.item, bar.shown);
    setSitePaneHeight(s.sitePaneHeight);
    for (int i = 0; i < 4; ++i)
        RecentFiles[i] = s.recentFiles[i];
    // The menu is refreshed only after all four slots have been filled.
    ShowRecentFiles();

    // The folders are restored and the reference tree is rebuilt before the window is shown.
    Picture11->restoreFolders(s.drive, s.directory, s.filePath);
    AddTags();

    // readMainWindowSettings yields only 0, 1 or 2, so the final else is the normal state.
    if (s.windowState == 2)
        showMaximized();
    else if (s.windowState == 1)
        showMinimized();
    else
        show();

    // The first document opens only after the window is shown.
    openFirstDocument();
}

void MDIform1::openFirstDocument()
{
    DocumentWindow *document = newDocumentWindow();
    document->setCaption(QStringLiteral("New 1"));
    // "New 1" pairs with NewNum 1, so the first numbered document that follows is "New 2".
    document->showMaximized();
    NewNum = 1;
    // Without UseIE, mnuVisualItem is made unavailable.
    if (!UseIE)
        m_menus.setAvailable("mnuVisualItem", false);

    QString opened;
    if (!m_commandLine.isEmpty()) {
        // A document's caption names its file by the full path, as for every file opened.
        const QString path = QFileInfo(m_commandLine).absoluteFilePath();
        // opened stays empty when loading fails, so the kept-copies report runs only for a file
        // that actually loaded.
        if (document->loadFile(path))
            opened = path;
    }
    setStatusText(StatusPanel::Message, QString());
    recolourActiveDocument();
    if (!opened.isEmpty())
        DocumentCommands::reportKeptCopies(opened);
    // The start-up tips are offered only when the first document is still empty, that is, when no
    // command-line file filled it.
    if (document->Text1->length() == 0)
        startup();
}

void MDIform1::startup()
{
    // Reads ShowStart afresh rather than using the value read at load.
    if (Keys::ShowStart.is(QStringLiteral("yes")))
        emit tipsRequested();
}

// --- colour coding --------------------------------------------------------------------------

void MDIform1::Smartcolor(int textStart, int textLength)
{
    // textLength 0 recolours the whole document; any other value recolours only the range starting
    // at textStart. Without an active document nothing happens.
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    RichTextPane *pane = document->Text1;
    // Between beginRewrite and endRewrite the recolouring and the caret restore happen as one
    // rewrite of the pane.
    pane->beginRewrite();

    ColourScheme scheme;
    scheme.tables = Color1;
    scheme.frames = Color2;
    scheme.links = Color3;
    scheme.comments = Color4;
    scheme.other = Color5;
    scheme.asp = Color6;
    scheme.plain = Keys::ForeColor.color();
    // A switch that reads as no truth value leaves colour coding on.
    scheme.codingOff = Keys::OnOff.truth();
    scheme.aspBold = Keys::AspBold.checked();
    const ColorValue back = Keys::BackColor.color();
    if (pane->BackColor() != back)
        pane->setBackColor(back);

    const bool whole = textLength == 0;
    if (whole)
        setStatusText(StatusPanel::Message, QStringLiteral("Color Coding"));
    // The pointer shows the wait only for the whole document, not for the few characters a
    // typed ">" recolours.
    std::optional<WaitCursor> busy;
    if (whole)
        busy.emplace();
    const ColourOutcome outcome = colourDocument(pane->document(), scheme, {textStart, textLength, isScript()});
    // A partial run leaves the current message standing when outcome.anyTag is set.
    if (whole || !outcome.anyTag)
        setStatusText(StatusPanel::Message, QString());
    // The caret is put back where colourDocument reports it, before the rewrite ends.
    pane->setSelStart(outcome.caret);
    pane->endRewrite();
    pane->SetFocus();
}

void MDIform1::recolourActiveDocument()
{
    Smartcolor();
}

QString MDIform1::GetPosInfo(const QString &MainString, int intPosition) const
{
    // The :: calls the free function of the same name instead of recursing into this member.
    return ::GetPosInfo(MainString, intPosition);
}

bool MDIform1::isScript() const
{
    const DocumentWindow *document = ActiveForm();
    // With no active document, the answer is false.
    return document && isScriptCaption(document->Caption());
}

// --- insertion and the edit commands ------------------------------------------------------------

void MDIform1::PortableColor(const QString &Stringer)
{
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    // One undo snapshot for the whole insertion; even an empty text counts as a change.
    document->editFromOutside([&] { insertColoured(*document, Stringer); });
}

void MDIform1::insertColoured(DocumentWindow &document, const QString &Stringer)
{
    RichTextPane &t = *document.Text1;
    // Converted to CR LF first, so the indentation step below finds every line break as "\r\n".
    QString text = toCrLf(Stringer);
    const int caret = t.SelStart();
    // Auto-indent applies only when the stored AutoTab number is exactly 1; at caret 0 there is no
    // line prefix to copy.
    if (Keys::AutoTab.number() == 1 && caret != 0) {
        // Indent every further line like the caret's line, counting its Tabs up to the caret.
        const int lineStart = t.lineStart(t.GetLineFromChar(caret));
        const QString lead = t.textRange(lineStart, caret - lineStart);
        int tabs = 0;
        // Counting stops at the first character that is not a Tab. For example, a caret after
        // "\t\tfoo" gives 2, so the text "a\r\nb" becomes "a\r\n\t\tb"; a prefix of "\t x\t" gives
        // 1.
        while (tabs < lead.size() && lead[tabs] == u'\t')
            ++tabs;
        if (tabs > 0)
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n") + QString(tabs, u'\t'));
    }
    setEnabled(true);

    const CaretContext context = caretContext(BoxChars(t.document()), t.SelStart() + 1);
    document.cmbattr->setProperty("Tag", QString());
    // A true OnOff means coding is off, as in Smartcolor, so codingOn is its negation.
    const bool codingOn = !Keys::OnOff.truth();

    switch (context.code) {
    // Plain text is inserted in the foreground colour, not bold, and only the inserted range is
    // recoloured; this case returns before the shared setSelText at the end.
    case CaretContext::PlainText: {
        const int start = t.SelStart();
        t.setSelColor(Keys::ForeColor.color());
        t.setSelBold(false);
        t.setSelText(text);
        colourRange(start, int(text.size()));
        return;
    }
    case CaretContext::Tag: {
        const auto current = t.SelColor();
        // Color4, the comment colour, does not count as a tag colour here. Because SelColor gives
        // an optional, a selection with no single colour also passes this test.
        if (current != Color1 && current != Color2 && current != Color3 && current != Color5) {
            // The inserted text takes the colour of the tag's "<".
            t.beginRewrite();
            // The selection is saved, the caret is moved to the tag's start to read its colour,
            // and then the selection is put back, all inside one rewrite.
            const int start = t.SelStart();
            const int length = t.SelLength();
            t.setSelStart(context.start);
            const std::optional<ColorValue> tagColour = t.SelColor();
            t.setSelStart(start);
            t.setSelLength(length);
            if (tagColour)
                t.setSelColor(*tagColour);
            t.endRewrite();
        }
        break;
    }
    // Comments and script bodies take Color4 and server blocks take Color6, but only while coding
    // is on; with coding off the selection keeps its colour.
    case CaretContext::Comment:
    case CaretContext::ScriptBody:
        if (codingOn)
            t.setSelColor(Color4);
        break;
    case CaretContext::ServerBlock:
        if (codingOn)
            t.setSelColor(Color6);
        break;
    }
    // Every case except plain text ends here: the text goes in with whatever colour the selection
    // now has, and no recolouring follows.
    t.setSelText(text);
    t.SetFocus();
}

void MDIform1::Addstuff(const QString &FirstTag, const QString &LastTag)
{
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    // With no closing tag only FirstTag goes in, replacing the selection; otherwise the selection
    // is wrapped, so "<b>", "hi" and "</b>" give "<b>hi</b>".
    if (LastTag.isEmpty())
        PortableColor(FirstTag);
    else
        PortableColor(FirstTag + document->Text1->SelText() + LastTag);
}

void MDIform1::mnuCutItem_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    // Inside editFromOutside, the cut counts as one undoable change; the clipboard is cleared
    // first so that nothing of an earlier copy stays beside the new text.
    document->editFromOutside([document] {
        QClipboard *clipboard = QApplication::clipboard();
        clipboard->clear();
        clipboard->setText(document->Text1->SelText());
        document->Text1->setSelText(QString());
    });
    document->Text1->SetFocus();
}

void MDIform1::mnuCopyItem_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    // The document does not change here, so no editFromOutside wrapper is needed.
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(document->Text1->SelText());
    document->Text1->SetFocus();
}

void MDIform1::mnuItemPaste_Click()
{
    // A clipboard without text (nothing copied, or a picture alone) pastes nothing: the
    // selection stays and the document keeps its saved state, as in every text box.
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        PortableColor(text);
}

void MDIform1::InsertAttr(const QString &attrText)
{
    if (DocumentWindow *document = ActiveForm())
        CompletionPopup::insert(*document, attrText);
}

void MDIform1::HideAttr()
{
    if (DocumentWindow *document = ActiveForm())
        CompletionPopup::hide(*document);
}

void MDIform1::colourRange(int start, int length)
{
    Smartcolor(start, length);
}

ColorValue MDIform1::tagColor(int index) const
{
    const ColorValue colors[] = {Color1, Color2, Color3, Color4, Color5, Color6};
    // Indices 1 to 6 map to Color1..Color6 and any other index gives 0; for example, tagColor(4)
    // is Color4 and tagColor(0) is 0.
    return index >= 1 && index <= 6 ? colors[index - 1] : 0;
}

// --- the reference tree ------------------------------------------------------------------------

void MDIform1::AddTags()
{
    m_referenceTree->rebuild();
    if (const QString notice = m_referenceTree->notice(); !notice.isEmpty())
        setStatusText(StatusPanel::Message, notice);
}

// --- tools ------------------------------------------------------------------------------------

QString MDIform1::activeSelection() const
{
    const DocumentWindow *document = ActiveForm();
    return document ? document->Text1->SelText() : QString();
}

void MDIform1::replaceSelection(const QString &text)
{
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    // One undoable change, after which focus returns to the text.
    document->editFromOutside([document, &text] { document->Text1->setSelText(text); });
    document->Text1->SetFocus();
}

bool MDIform1::hasDocument() const
{
    // True unless Text5 reads exactly "0"; since the counter starts at "1", this is already true
    // before the first document is created.
    return Text5->text() != QLatin1String("0");
}

TargetHold MDIform1::holdTarget()
{
    // Holds nest by count: only the first one captures the front document, and the callback given
    // to TargetHold clears the target once the count falls back to zero. While any hold is open,
    // ActiveForm returns this target.
    if (m_targetHolds++ == 0)
        m_heldTarget = frontDocument();
    return TargetHold([this] {
        if (--m_targetHolds == 0)
            m_heldTarget.clear();
    });
}

void MDIform1::focusActiveDocument()
{
    if (DocumentWindow *document = ActiveForm())
        document->Text1->SetFocus();
}

frmTables &MDIform1::tableBuilder()
{
    // Created on first use; showTableBuilder discards it after a showing that keeps no state.
    if (!m_tableBuilder)
        m_tableBuilder = std::make_unique<frmTables>(*this, this);
    return *m_tableBuilder;
}

void MDIform1::showTableBuilder()
{
    tableBuilder().showModal();
    // Without "Retain Info On Exit" the next opening starts afresh.
    if (m_tableBuilder && !m_tableBuilder->retainsState())
        m_tableBuilder.reset();
}

// --- pages ---------------------------------------------------------------------------------

void MDIform1::LoadPage(const QString &Controller)
{
    PreviewCommands::loadPage(*this, Controller);
}

void MDIform1::ShowManual()
{
    PreviewCommands::showManual(*this);
}

QString MDIform1::manualPage() const
{
    return ::manualPage();
}

// --- file commands -------------------------------------------------------------------------

void MDIform1::mnuOpenItem_Click()
{
    DocumentCommands::open(*this);
}

void MDIform1::ShowRecentFiles()
{
    showRecentFiles(m_menus, RecentFiles);
}

void MDIform1::AddRecentFile(const QString &TheFile)
{
    DocumentCommands::addRecentFile(*this, TheFile);
}

// --- documents ------------------------------------------------------------------------------

DocumentWindow *MDIform1::newDocumentWindow()
{
    // Taken before the new window joins the area, so this is the previous front document, or null
    // when there is none.
    const DocumentWindow *beside = frontDocument();
    // UseIE chooses Form16, otherwise Form26; both are added to the area and loaded before they
    // are shown.
    DocumentWindow *document = UseIE ? static_cast<DocumentWindow *>(new Form16(*this))
                                     : static_cast<DocumentWindow *>(new Form26(*this));
    mdiArea->addSubWindow(document);
    document->Form_Load();
    // Left to itself the window would open at its bare title bar. Alone it fills the area as
    // the first document does; beside a maximised one the area maximises it too; beside
    // windows of their own size it takes most of the area.
    if (!beside) {
        document->showMaximized();
    } else {
        if (!beside->isMaximized())
            document->resize(mdiArea->viewport()->size() * 3 / 4);
        document->show();
    }
    m_documents.append(document);
    updateDocumentCount();
    mdiArea->setActiveSubWindow(document);
    // While a hold is open, the new window becomes the held target, so the commands in that
    // stretch act on it.
    if (m_targetHolds > 0)
        m_heldTarget = document;
    return document;
}

DocumentWindow *MDIform1::newNumberedDocument()
{
    DocumentWindow *document = newDocumentWindow();
    // Incremented before the caption is set: with NewNum at 1 the caption is "New 2".
    ++NewNum;
    document->setCaption(QStringLiteral("New %1").arg(NewNum));
    return document;
}

DocumentWindow *MDIform1::openNewDocument()
{
    DocumentWindow *document = newNumberedDocument();
    recolourActiveDocument();
    return document;
}

DocumentWindow *MDIform1::ActiveForm() const
{
    if (m_targetHolds > 0)
        return m_documents.contains(m_heldTarget.data()) ? m_heldTarget.data() : nullptr;
    return frontDocument();
}

DocumentWindow *MDIform1::frontDocument() const
{
    auto *current = qobject_cast<DocumentWindow *>(mdiArea->currentSubWindow());
    if (current && m_documents.contains(current))
        return current;
    // The area may still name a window that has just closed: take the last one used.
    const QList<QMdiSubWindow *> order = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Walks the history list from its end and returns the first tracked document found.
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        auto *document = qobject_cast<DocumentWindow *>(*it);
        if (document && m_documents.contains(document))
            return document;
    }
    // Falls back to the most recently added tracked document when the area lists none of them; the
    // result is null only when nothing is tracked.
    return m_documents.isEmpty() ? nullptr : m_documents.last();
}

void MDIform1::documentClosing(DocumentWindow *window)
{
    m_documents.removeAll(window);
    // During exit the counter is left as it is.
    if (!m_exiting)
        updateDocumentCount();
}

void MDIform1::updateDocumentCount()
{
    // The counter follows the windows that exist, so it can never drift from them.
    Text5->setText(QString::number(m_documents.size()));
}

void MDIform1::mnuCloseAll_Click()
{
    closeDocuments();
}

bool MDIform1::closeDocuments()
{
    // Each window asks about its own unsaved text; one the user keeps open ends the loop.
    while (DocumentWindow *document = frontDocument()) {
        // The first refused close stops the loop and leaves the remaining documents open.
        if (!document->close())
            return false;
    }
    return true;
}

// --- exit ---------------------------------------------------------------------------------------

bool MDIform1::saveStateForExit()
{
    MainWindowSettings s;
    // isHidden rather than isVisible, so a bar still counts as shown while the window itself is
    // minimised.
    s.toolbarVisible = !Picture1->isHidden();
    s.sitePaneVisible = !Picture11->isHidden();
    s.sitePaneHeight = Picture11->heightTwips();
    s.colorBarVisible = !Picture14->isHidden();
    s.customBarVisible = !Picture15->isHidden();
    s.geometryTwips = windowPlacementTwips(*this);
    // Minimised takes precedence over maximised; a maximised window that has been minimised is
    // stored as 1.
    s.windowState = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    s.drive = Drive1->Drive();
    s.directory = Dir1->Path();
    s.filePath = File2->Path();
    for (int i = 0; i < 4; ++i)
        s.recentFiles[i] = RecentFiles.value(i);
    return saveMainWindowState(s);
}

void MDIform1::closeEvent(QCloseEvent *event)
{
    if (!closeDocuments()) {
        // A refused close keeps the window open and saves nothing.
        event->ignore();
        return;
    }
    if (!saveStateForExit()) {
        // Every document is closed, so nothing of the user's work is at stake; say that
        // the window and folder settings were not kept and end anyway.
        Prompter::current().message(QStringLiteral("Cannot save the settings in %1.")
                                        .arg(SettingsStore::instance().folder()));
        emit settingsNotSaved();
    }
    // Set before accepting, so that documentClosing and the destructor both treat what follows as
    // the exit.
    m_exiting = true;
    event->accept();
}

// --- layout ------------------------------------------------------------------------------------

int MDIform1::heightTwips() const
{
    // The whole window's height, bars included, in twips.
    return height() * TwipsPerPixel;
}

void MDIform1::setSitePaneHeight(int twips)
{
    // Never below 100 twips; for example, a stored 50 gives 100.
    Picture11->setHeightTwips(std::max(twips, 100));
}

void MDIform1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The base handler runs first, and then fitFrame lays out the bars against the new size.
    fitFrame(*this);
}

void MDIform1::onSplitterDragged(int yTwips, bool released)
{
    // The new height is derived from the pane's current height, the pointer's y, the window height
    // and the splitter bar height, all in twips; released marks the end of the drag.
    setSitePaneHeight(splitterPaneHeight(Picture11->heightTwips(), yTwips, heightTwips(),
                                         Picture11->splitterBarHeightTwips(), released));
}

// --- shared services -----------------------------------------------------------------------------

int MDIform1::MousePointer() const
{
    // Busy stretches nest, each a WaitCursor scope: the pointer is the hourglass while any
    // of them runs.
    const QCursor *shown = QGuiApplication::overrideCursor();
    // Both the wait and the busy shapes count; any other override shape, or none, gives
    // DefaultPointer.
    const bool busy = shown && (shown->shape() == Qt::WaitCursor || shown->shape() == Qt::BusyCursor);
    return busy ? HourglassPointer : DefaultPointer;
}

void MDIform1::PopupMenu(QMenu *menu, const QPoint &globalPos)
{
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        // The menu opens only if it has at least one visible action that is not a separator, so a
        // menu whose items are all hidden is never shown empty.
        if (action->isVisible() && !action->isSeparator()) {
            menu->popup(globalPos);
            return;
        }
    }
}

bool MDIform1::wordWrapChecked() const
{
    return mnuWrapItem()->isChecked();
}

void MDIform1::setWordWrapChecked(bool checked)
{
    mnuWrapItem()->setChecked(checked);
}

QString MDIform1::siteFolder() const
{
    return File2->Path();
}

void MDIform1::setStatusText(StatusPanel panel, const QString &text)
{
    // A reference tree built short says so whenever the hint panel has nothing else to say.
    if (panel == StatusPanel::Message && text.isEmpty() && m_referenceTree)
        StatusBar1->setPanelText(panel, m_referenceTree->notice());
    else
        StatusBar1->setPanelText(panel, text);
}

void MDIform1::popupEditorMenu(DocumentWindow *, const QPoint &globalPos)
{
    // The document argument is ignored; every document gets the same mnuPop menu.
    PopupMenu(m_menus.menu("mnuPop"), globalPos);
}
