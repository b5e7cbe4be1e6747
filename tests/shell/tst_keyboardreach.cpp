#include "support/clipboardowner.h"
#include "support/enginewait.h"
#include "support/files.h"
#include "support/keyboardreach.h"
#include "support/pastetargets.h"
#include "support/patience.h"
#include "support/runningmainwindow.h"

#include "dialogs/frmcontrols.h"
#include "editor/documentpane.h"
#include "editor/form16.h"
#include "platform/pageeditbox.h"
#include "platform/previewbrowser.h"
#include "platform/webengineenvironment.h"
#include "shell/mdiform1.h"
#include "site/filelist.h"
#include "site/frmthumbnail.h"
#include "site/sitepane.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// One window as the user opens it: how, the windows passed on the way (each moved on by a
// step), and the class of the window whose controls are tried.
struct WindowRow
{
    struct Step
    {
        const char *window;
        std::function<void(QWidget &)> moveOn;
    };
    const char *name;
    const char *target;
    std::function<void(MDIform1 &)> open;
    QList<Step> through;
};

std::function<void(MDIform1 &)> menuItem(MenuName name)
{
    return [name](MDIform1 &window) { window.menus().action(name)->trigger(); };
}

std::function<void(MDIform1 &)> siteButton(int index)
{
    return [index](MDIform1 &window) { window.Picture11->command93(index)->click(); };
}

// The gallery, its picture index pressed.
WindowRow::Step galleryPicture(int picture)
{
    return {"NewWizards", [picture](QWidget &gallery) {
                gallery.findChild<QToolButton *>(QStringLiteral("Picture%1").arg(picture))->click();
            }};
}

QWidget *shownWindowOfClass(const QString &className)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == className)
            return widget;
    }
    return nullptr;
}

} // namespace

// A browser view whose engine tells readers of a page as the engine does: a page that holds
// a link and a form with a button, each naming the engine's own node as its parent, and the
// button called focused whether or not the view has the keyboard.
class EngineView : public QWebEngineView
{
    Q_OBJECT

public:
    using QWebEngineView::QWebEngineView;
};

namespace {

class EngineNode final : public QAccessibleInterface
{
public:
    EngineNode(QAccessibleInterface *parent, QAccessible::Role role, const QString &name, bool focused = false)
        : m_parent(parent)
        , m_role(role)
        , m_name(name)
        , m_focused(focused)
    {
    }
    ~EngineNode() override
    {
        for (QAccessible::Id child : m_children)
            QAccessible::deleteAccessibleInterface(child);
    }
    EngineNode *add(QAccessible::Role role, const QString &name, bool focused = false)
    {
        auto *node = new EngineNode(this, role, name, focused);
        m_children << QAccessible::registerAccessibleInterface(node);
        return node;
    }

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override { return m_parent; }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < m_children.size() ? QAccessible::accessibleInterface(m_children[index]) : nullptr;
    }
    int childCount() const override { return int(m_children.size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_name : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return QRect(0, 0, 10, 10); }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focused = m_focused;
        return s;
    }

private:
    QAccessibleInterface *m_parent;
    QAccessible::Role m_role;
    QString m_name;
    bool m_focused;
    QList<QAccessible::Id> m_children;
};

// The view as the engine answers for it, holding the page.
class EngineViewAccessible final : public QAccessibleWidget
{
public:
    explicit EngineViewAccessible(QWidget *view)
        : QAccessibleWidget(view)
        , m_page(QAccessible::registerAccessibleInterface(new EngineNode(this, QAccessible::WebDocument, {})))
    {
        auto *page = static_cast<EngineNode *>(QAccessible::accessibleInterface(m_page));
        page->add(QAccessible::Link, QStringLiteral("Home"));
        page->add(QAccessible::Form, {})->add(QAccessible::Button, QStringLiteral("Send"), true);
    }
    ~EngineViewAccessible() override { QAccessible::deleteAccessibleInterface(m_page); }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(m_page) : nullptr;
    }

private:
    QAccessible::Id m_page;
};

QAccessibleInterface *engineViewFactory(const QString &className, QObject *object)
{
    return className == QLatin1String("EngineView") ? new EngineViewAccessible(static_cast<QWidget *>(object))
                                                    : nullptr;
}

// Whether what a window shows once it has opened is there: the pages of its previews and of
// its editor loaded, its thumbnails read. Walked before, a window would offer the keys more
// or less of itself depending on how fast the machine is.
bool contentSettled(QWidget &window)
{
    const QList<PreviewBrowser *> previews = window.findChildren<PreviewBrowser *>();
    const QList<PageEditBox *> editors = window.findChildren<PageEditBox *>();
    const auto *thumbnails = qobject_cast<const frmThumbnail *>(&window);
    return std::all_of(previews.cbegin(), previews.cend(),
                       [](const PreviewBrowser *preview) { return !preview->isVisible() || preview->Title(); })
           && std::all_of(editors.cbegin(), editors.cend(),
                          [](const PageEditBox *editor) { return !editor->isVisible() || editor->isLoaded(); })
           && !(thumbnails && thumbnails->isLoading());
}

} // namespace

// Whether the clipboard and the selection hold nothing at all, as the display hands them
// out when nothing was copied or the program that copied has ended; waits for the display's
// word that they changed.
bool clipboardHoldsNothing()
{
    return QTest::qWaitFor([] {
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            const QMimeData *data = QApplication::clipboard()->mimeData(mode);
            if (data && !data->formats().isEmpty())
                return false;
        }
        return true;
    }, PatienceMs);
}

// A paste into every box of window with each of the clipboards a user meets that hold no
// text: nothing copied yet, a picture alone that another program holds, and nothing again
// once that program has ended. Then text from another program, which every box takes.
QStringList pasteProblemsOf(QWidget &window)
{
    QStringList problems;
    if (PasteTargets::targetsOf(window).isEmpty())
        return problems;
    // The boxes take the keyboard in turn; the window's own stays for the rows after.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const auto giveFocusBack = qScopeGuard([&focus] {
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    });
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
    if (clipboardHoldsNothing())
        problems << PasteTargets::pastingNothingChangesNothing(window, QStringLiteral("nothing copied"));
    else
        problems << QStringLiteral("the clipboard still holds something after it was cleared");
    ClipboardOwner::Process other(QStringLiteral("picture"));
    if (other.waitUntilHolding() && QTest::qWaitFor([clipboard] {
            const QMimeData *data = clipboard->mimeData();
            return data && data->hasImage() && !data->hasText();
        }, PatienceMs))
        problems << PasteTargets::pastingNothingChangesNothing(window, QStringLiteral("a picture alone"));
    else
        problems << QStringLiteral("no other program put a picture on the clipboard");
    if (other.end() && clipboardHoldsNothing())
        problems << PasteTargets::pastingNothingChangesNothing(window, QStringLiteral("what a program that has ended copied"));
    else
        problems << QStringLiteral("the clipboard did not empty when the program that copied ended");
    // Text from another program, as the program's own copy could not take the clipboard
    // back from it with the stale time of the test's made-up events.
    ClipboardOwner::Process text(QStringLiteral("7"));
    if (text.waitUntilHolding() && QTest::qWaitFor([clipboard] { return clipboard->text() == QLatin1String("7"); }, PatienceMs))
        problems << PasteTargets::pastingTextReachesEveryBox(window, QStringLiteral("7"));
    else
        problems << QStringLiteral("no other program put text on the clipboard");
    return problems;
}

// Every window of the program from the keyboard alone: each button and field takes the
// focus by Tab, Shift+Tab, F6 or an access key and is then in sight, and Shift+F10 opens
// what the right button opens. A paste into any of its boxes, whatever the clipboard holds,
// leaves the program running.
class TstKeyboardReach : public QObject, MainWindowCases
{
    Q_OBJECT

    QTemporaryDir m_site;

    Form16 *document() const { return qobject_cast<Form16 *>(m_window->ActiveForm()); }

    QList<WindowRow> rows() const
    {
        const QString table = m_site.filePath(QStringLiteral("table.txt"));
        ScriptedPrompter *prompter = m_prompter;
        return {
            {"main window", "MDIform1", [](MDIform1 &) {}, {}},
            {"anchor", "frmAnchors", menuItem("mnuAnchorItem"), {}},
            {"ASP", "ASP", menuItem("mnuASPItem"), {}},
            {"background sound", "frmSound", menuItem("mnuBGSItem"), {}},
            {"floating frame", "frmIFrame", menuItem("mnuFloatingFrameItem"), {}},
            {"frame builder, first step", "FormWizard", menuItem("mnuFrameBuilderItem"), {}},
            {"frame builder", "FrameWizard", menuItem("mnuFrameBuilderItem"),
             {{"FormWizard", [](QWidget &chooser) {
                   chooser.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
               }}}},
            {"font", "frmFonts", menuItem("mnuFontItem"), {}},
            {"form", "frmForms", menuItem("mnuFormWItem"), {}},
            {"form input", "frmInput", menuItem("mnuFormInputItem"), {}},
            {"horizontal rule", "HRule", menuItem("mnuHRule"), {}},
            {"image", "frmGraphics", menuItem("mnuImageItem"), {}},
            {"image map", "frmImap", menuItem("mnuImageMapItem"), {}},
            {"inline style", "CSS", menuItem("mnuInlineItem"), {}},
            {"in-tag script", "InScript", menuItem("mnuIntagItem"), {}},
            {"in-tag style", "CSS", menuItem("inStyleItem"), {}},
            {"applet", "frmApplet", menuItem("mnuJavaItem"), {}},
            {"list builder", "frmLists", menuItem("mnuListBuilderItem"), {}},
            {"marquee", "frmMarquees", menuItem("mnuMarqueeItem"), {}},
            {"object tags", "frmControls", menuItem("mnuObjectTags"), {}},
            {"object tag options", "frmOptions", menuItem("mnuObjectTags"),
             {{"frmControls", [](QWidget &builder) { qobject_cast<frmControls *>(&builder)->mnuCopy2->trigger(); }}}},
            {"paragraph builder", "frmParagraphs", menuItem("mnuParagraphItem"), {}},
            {"parameters", "frmParam", menuItem("mnuParametersItem"), {}},
            {"quickstart", "frmQuickStart", menuItem("mnuQuickstartItem"), {}},
            {"script tags", "frmInsertScript", menuItem("mnuScriptsItem"), {}},
            {"scripting tools", "frmScriptWizard", menuItem("mnuPrescriptsItem"), {}},
            {"search engines", "frmSearchEngines", menuItem("mnuSearchEnginesItem"), {}},
            {"special effects", "CStuff", menuItem("mnuSpecialEffectsItem"), {}},
            {"style sheet", "CSS", menuItem("mnuStyleItem"), {}},
            {"table builder", "frmTables", menuItem("mnuTableItem"), {}},
            {"table importer", "TableImporter",
             [prompter, table](MDIform1 &window) {
                 prompter->openAnswers.enqueue({table});
                 menuItem("mnuImport3")(window);
             },
             {}},
            {"VRML orbiter", "Orbiter", menuItem("mnuVRMLItem"), {}},
            {"visual editor", "VisualEdit", menuItem("mnuVisualItem"), {}},
            {"multi-resolution preview", "MultiPreview",
             [](MDIform1 &window) { qobject_cast<Form16 *>(window.ActiveForm())->showMultiResolutionPreview(); },
             {}},
            {"new gallery", "NewWizards", menuItem("mnuNewItem"), {}},
            {"resume", "Resumer", menuItem("mnuNewItem"), {galleryPicture(4)}},
            {"slide show", "Slideshow", menuItem("mnuNewItem"), {galleryPicture(6)}},
            {"table of contents", "TOC", menuItem("mnuNewItem"), {galleryPicture(8)}},
            {"HTML application", "HTA", menuItem("mnuNewItem"), {galleryPicture(9)}},
            {"external style sheet", "CSS", menuItem("mnuNewItem"), {galleryPicture(10)}},
            {"find", "frmSearch", menuItem("mnuFindItem"), {}},
            {"replace", "frmSearch", menuItem("mnuReplaceItem"), {}},
            {"multi-file replace", "frmPowerReplace", menuItem("mnuFileReplaceItem"), {}},
            {"settings", "frmSettings", menuItem("mnuSettingsItem"), {}},
            {"organiser", "Calender1", menuItem("mnuPIMItem"), {}},
            {"clipboard viewer", "ClipboardViewer", menuItem("mnuMSAppsItem(2)"), {}},
            {"tips", "Didyouknow", menuItem("mnuDidYouKnow"), {}},
            {"about", "frmAbout", menuItem("mnuAboutItem"), {}},
            {"file retriever", "frmFileTransfer", siteButton(SiteToolButton::FileRetriever), {}},
            {"thumbnails", "frmThumbnail", siteButton(SiteToolButton::Thumbnails), {}},
            {"FTP upload", "FrmUpload", siteButton(SiteToolButton::FtpUpload), {}},
            {"font browser", "FontBrowser", siteButton(SiteToolButton::FontBrowser), {}},
            {"file properties", "propform",
             [](MDIform1 &window) {
                 window.File2->setListIndex(0);
                 menuItem("mnuPropertiesItem")(window);
             },
             {}},
        };
    }

    WindowRow rowNamed(const QString &name) const
    {
        const QList<WindowRow> all = rows();
        const auto row = std::find_if(all.cbegin(), all.cend(),
                                      [&name](const WindowRow &candidate) { return QLatin1String(candidate.name) == name; });
        if (row == all.cend())
            qFatal("no window row %s", qPrintable(name));
        return *row;
    }

    // Opens row's window and tries it with check; what check found, or why the window never
    // came.
    QStringList problemsIn(const WindowRow &row, const std::function<QStringList(QWidget &)> &check)
    {
        QStringList problems;
        bool tried = false;
        bool busy = false;
        qsizetype step = 0;
        QDeadlineTimer deadline(PatienceMs);
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (busy)
                return;
            if (!tried && deadline.hasExpired()) {
                problems << QStringLiteral("the window did not show");
                tried = true;
            }
            if (tried) {
                // The windows passed on the way are still open while their openers wait.
                if (QWidget *left = QApplication::activeModalWidget())
                    left->close();
                return;
            }
            QWidget *shown = shownWindowOfClass(QString::fromLatin1(row.target));
            if (!shown)
                return;
            const QString kind = QString::fromLatin1(shown->metaObject()->className());
            if (step < row.through.size() && kind == QLatin1String(row.through[step].window)) {
                // Moved on once this tick has ended: the next window may run a loop of its own.
                QTimer::singleShot(0, shown, [shown, moveOn = row.through[step].moveOn] { moveOn(*shown); });
                ++step;
                return;
            }
            if (kind != QLatin1String(row.target))
                return;
            busy = true;
            shown->activateWindow();
            // The window system may call the window active before the program has heard of it.
            if (!QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }, PatienceMs))
                problems << QStringLiteral("the window did not become active");
            else if (!QTest::qWaitFor([shown] { return contentSettled(*shown); }, LoadTimeout))
                problems << QStringLiteral("the window's pages or pictures did not load");
            else
                problems = check(*shown);
            tried = true;
            busy = false;
            if (shown != m_window)
                shown->close();
        });
        poll.start();
        row.open(*m_window);
        if (!QTest::qWaitFor([&tried] { return tried && !QApplication::activeModalWidget(); }, 2 * PatienceMs))
            problems << QStringLiteral("the window did not open and close in time");
        return problems;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(writeFileBytes(m_site.filePath(QStringLiteral("page.htm")), "<html><body>page</body></html>"));
        QVERIFY(writeFileBytes(m_site.filePath(QStringLiteral("table.txt")), "a,b\r\nc,d\r\n"));
        startMainWindow(MainWindowStart().withPreviews().withFonts({"Serif", "Mono"}).sized({1100, 800}));
        m_window->File2->setPath(m_site.path());
        Form16 *doc = document();
        QVERIFY(doc);
        doc->Timer1->stop();
        doc->Text1->setText(QStringLiteral("<html><body><p>Hello</p></body></html>"));
        doc->Saver = true;
    }
    void cleanupTestCase() { stopMainWindow(); }

    // A screen reader takes the object that says it is focused for the place of the keys:
    // after start that is the document's pane, and nothing else in the main window says so.
    void onlyThePaneIsFocusedAfterStart()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window, PatienceMs));
        QCOMPARE(QApplication::focusWidget(), document()->Text1);
        QStringList focused;
        KeyboardReach::collectFocused(QAccessible::queryAccessibleInterface(m_window), focused);
        QCOMPARE(focused, QStringList{QStringLiteral("%1 \"New 1\"").arg(int(QAccessible::EditableText))});
    }

    // A reader walking the main window down meets what it meets walking it up: each child
    // names as its parent the object that hands it on.
    void childrenNameTheirParents()
    {
        QStringList faults;
        KeyboardReach::collectTreeFaults(QAccessible::queryAccessibleInterface(m_window), faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Inside a browser view too, where the engine's elements name the engine's page as their
    // parent: the reader meets stand-ins that name each other, and an element the engine
    // still calls focused says so only while the view has the keyboard.
    void aPagesElementsNameTheirParents()
    {
        QWidget holder;
        auto *layout = new QHBoxLayout(&holder);
        auto *field = new QLineEdit(&holder);
        auto *view = new EngineView(&holder);
        // Asked before the engine's own, which each new view installs.
        QAccessible::removeFactory(engineViewFactory);
        QAccessible::installFactory(engineViewFactory);
        view->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(field);
        layout->addWidget(view);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder, PatienceMs));
        QAccessibleInterface *around = QAccessible::queryAccessibleInterface(&holder);
        QStringList faults;
        KeyboardReach::collectTreeFaults(around, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QAccessibleInterface *frame = around->child(1);
        QCOMPARE(frame->parent(), around);
        QAccessibleInterface *page = frame->child(0);
        QCOMPARE(page->role(), QAccessible::WebDocument);
        QCOMPARE(page->child(1)->child(0)->text(QAccessible::Name), QStringLiteral("Send"));
        QCOMPARE(page->child(1)->child(0), page->child(1)->child(0)); // the same stand-in each time
        QCOMPARE(page->childAt(5, 5), page->child(0));

        holder.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&holder, PatienceMs));
        const QString button = KeyboardReach::describe(page->child(1)->child(0));
        QStringList focused;
        field->setFocus();
        KeyboardReach::collectFocused(around, focused);
        QCOMPARE(focused, QStringList{KeyboardReach::describe(QAccessible::queryAccessibleInterface(field))});
        view->setFocus();
        focused.clear();
        KeyboardReach::collectFocused(around, focused);
        QCOMPARE(focused, QStringList{button});
    }

    // The frame a reader meets a browser view by goes with the view, even where the widget
    // round the view stays.
    void aViewsFrameGoesWithIt()
    {
        QWidget holder;
        auto *view = new QWebEngineView(&holder);
        QAccessibleInterface *around = QAccessible::queryAccessibleInterface(&holder);
        QAccessibleInterface *frame = around->child(0);
        QVERIFY(frame && !frame->object());
        QCOMPARE(around->child(0), frame); // the same each time asked
        QCOMPARE(around->indexOfChild(frame), 0);
        QCOMPARE(frame->parent(), around);
        const QAccessible::Id id = QAccessible::uniqueId(frame);
        delete view;
        QVERIFY(!QAccessible::accessibleInterface(id));
        QCOMPARE(around->childCount(), 0);
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("row");
        for (const WindowRow &row : rows())
            QTest::newRow(row.name) << QString::fromLatin1(row.name);
    }
    void everyWindow()
    {
        QFETCH(QString, row);
        const QStringList problems = problemsIn(rowNamed(row), [this](QWidget &shown) {
            return KeyboardReach::problemsOf(shown, &shown != m_window);
        });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void pasteIntoEveryBox_data() { everyWindow_data(); }
    void pasteIntoEveryBox()
    {
        QFETCH(QString, row);
        // The rows open their windows on the first document, as the rows above found it,
        // whichever the windows opened since and the pastes of the main window's row left active.
        m_window->mdiArea->setActiveSubWindow(m_doc);
        QCOMPARE(m_window->ActiveForm(), m_doc);
        const QStringList problems = problemsIn(rowNamed(row), pasteProblemsOf);
        // Pasted into, each document is changed for the program.
        for (DocumentWindow *document : m_window->findChildren<DocumentWindow *>())
            document->Saver = true;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

int main(int argc, char *argv[])
{
    const int clipboardOwner = ClipboardOwner::ownClipboardUntilTold(argc, argv);
    if (clipboardOwner >= 0)
        return clipboardOwner;
    prepareWebEngineEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstKeyboardReach test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_keyboardreach.moc"
