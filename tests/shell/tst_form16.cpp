#include "support/enginetestmain.h"
#include "support/enginewait.h"
#include "support/files.h"
#include "support/patience.h"
#include "support/runningmainwindow.h"
#include "support/scriptedlauncher.h"

#include "editor/documentpane.h"
#include "editor/form16.h"
#include "editor/previewfolders.h"
#include "files/previewfile.h"
#include "platform/previewbrowser.h"
#include "platform/settingkeys.h"
#include "shell/mdiform1.h"
#include "shell/statuspanels.h"
#include "site/filelist.h"
#include "site/sitepane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

// Runs script in the page the pane shows and returns its result.
QVariant evaluate(PreviewBrowser *browser, const QString &script)
{
    return evaluateInPage(browser->page(), script);
}

bool waitForTitle(PreviewBrowser *browser, const QString &title)
{
    return waitUntil([browser, &title] { return browser->Title() == title; });
}

QString tallPage(const QString &title, const QString &words)
{
    return QStringLiteral("<html><head><title>%1</title></head><body><p id=\"p\">%2</p>"
                          "<div style=\"height:6000px\">tall</div></body></html>")
        .arg(title, words);
}

} // namespace

// The document window with a preview pane, as the program makes it when previews are on,
// with the real browser engine.
class TstForm16 : public QObject, MainWindowCases
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_site;

    // On what the case has stored, the site folder the case's own.
    Form16 *start(bool useIE = true)
    {
        startMainWindow(MainWindowStart().withPreviews(useIE).sized({1000, 700}).onStoredSettings());
        m_window->File2->setPath(m_site->path());
        return qobject_cast<Form16 *>(m_window->ActiveForm());
    }
    QString site(const QString &name) const { return m_site->filePath(name); }
    void clickTab(Form16 *doc, int index)
    {
        QTest::mouseClick(doc->TabStrip1, Qt::LeftButton, {}, doc->TabStrip1->tabRect(index).center());
    }

private slots:
    void init()
    {
        TestSettings::clear();
        m_site = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { stopMainWindow(); }

    void previewWindowsAreMadeWhenPreviewsAreOn()
    {
        SettingsStore::instance().write("QuorvaneX", "Settings", "EditPercent", "25");
        Form16 *doc = start();
        QVERIFY(doc);
        QVERIFY(doc->WebBrowser1());
        QVERIFY(doc->WebBrowser1()->isHidden());
        QVERIFY(doc->Vertical);
        QCOMPARE(doc->Timer2()->interval(), 7000);
        QVERIFY(doc->Timer1->isActive());

        // The editing pane takes the stored share of the width, and keeps it on resizing.
        const double share = double(doc->Text1->width()) / doc->Slider1->width();
        QVERIFY2(share > 0.2 && share < 0.3, qPrintable(QString::number(share)));
        doc->showNormal();
        doc->resize(800, 500);
        QTRY_VERIFY(qAbs(double(doc->Text1->width()) / doc->Slider1->width() - share) < 0.03);

        // "T" stacks the panes, and again puts them side by side with the same split.
        const QRect sideBySide = doc->Text1->geometry();
        emit doc->TabStrip1->tabBarClicked(Form16::SplitTab);
        QVERIFY(!doc->Vertical);
        QCOMPARE(doc->Slider1->orientation(), Qt::Vertical);
        QVERIFY(doc->Text1->height() < doc->height());
        QVERIFY(doc->WebBrowser1()->y() > doc->Text1->y() + doc->Text1->height());
        emit doc->TabStrip1->tabBarClicked(Form16::SplitTab);
        QVERIFY(doc->Vertical);
        QCOMPARE(doc->Slider1->orientation(), Qt::Horizontal);
        QCOMPARE(doc->Text1->geometry(), sideBySide);
    }

    // The AutoPreview box and the preview tabs come next after the document in the F6 round,
    // and Tab leads from the box to the tabs. The tabs are commands: the arrows only move
    // between them, Enter and Space run the one they stand on.
    void previewTabsWorkFromTheKeyboard()
    {
        Form16 *doc = start();
        // As the user meets the window: the manual shown beside the document.
        QVERIFY(waitForTitle(doc->WebBrowser1(), "Quorvane X Manual"));
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window, PatienceMs));
        doc->Text1->SetFocus();
        QTest::keyClick(doc->Text1, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), doc->Check1);
        QTest::keyClick(doc->Check1, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), doc->TabStrip1);
        QTest::keyClick(doc->TabStrip1, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), m_window->Picture11->command44(DocumentButton::FirstBrowser));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTest::keyClick(doc->TabStrip1, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), doc->Check1);
        QTest::keyClick(doc->Check1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), doc->TabStrip1);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(doc->TabStrip1, Qt::Key_Down);
        QCOMPARE(doc->TabStrip1->currentIndex(), int(Form16::SplitTab));
        QVERIFY(doc->Vertical);
        QTest::keyClick(doc->TabStrip1, Qt::Key_Return);
        QVERIFY(!doc->Vertical);
        QTest::keyClick(doc->TabStrip1, Qt::Key_Space);
        QVERIFY(doc->Vertical);
        QTest::keyClick(doc->TabStrip1, Qt::Key_Up);
        QCOMPARE(doc->TabStrip1->currentIndex(), int(Form16::VisualEditorTab));
        QVERIFY(doc->Vertical);
    }

    void splitterMovesThePanes()
    {
        Form16 *doc = start();
        doc->Text1->setText("abc");
        doc->Text1->setSelStart(2);
        doc->Slider1->setValue(doc->Slider1->maximum() / 4);
        QVERIFY(qAbs(doc->Text1->width() - doc->Slider1->width() / 4) <= 2);
        QCOMPARE(doc->Text1->SelStart(), 2);
        QVERIFY(doc->WebBrowser1()->x() > doc->Text1->width());
        QCOMPARE(doc->TabStrip1->x(), doc->Text1->width());

        // The pointer over the splitter shows its hint without a button held; the window's
        // bare background takes it away again.
        const auto move = [](QWidget *widget, QPoint pos) {
            QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(widget, &event);
        };
        move(doc->Slider1, QPoint(doc->Slider1->width() / 8, doc->Slider1->height() / 2));
        QCOMPARE(m_window->StatusBar1->panelText(StatusPanel::Message), QStringLiteral("Resizes the editing and preview panes."));
        QWidget *content = doc->widget();
        const QPoint bare(doc->TabStrip1->x() + 2, doc->TabStrip1->geometry().bottom() + 6);
        QVERIFY(content->rect().contains(bare) && !content->childAt(bare));
        move(content, bare);
        QCOMPARE(m_window->StatusBar1->panelText(StatusPanel::Message), QString());
    }

    // The manual is the first page; a refresh over it starts at the top, a refresh over the
    // document returns to where it was scrolled.
    void refreshShowsTheEditedTextWhereItWas()
    {
        Form16 *doc = start();
        PreviewBrowser *pane = doc->WebBrowser1();
        QVERIFY(waitForTitle(pane, "Quorvane X Manual"));
        QVERIFY(pane->isVisible());
        QVERIFY(!doc->Timer1->isActive());
        QVERIFY(!doc->Timer2()->isActive());
        // The manual comes from the program's cache, the document's preview from its private
        // folder there: nothing is written into the site folder.
        QVERIFY(readFileBytes(builtInPagePath()).startsWith("<html>\r\n<head>\r\n<title>Quorvane X Manual"));
        evaluate(pane, "window.scrollTo(0, 600)");
        QVERIFY(waitUntil([pane] { return pane->scrollTop() == 600; }));

        doc->Text1->setText(tallPage("Edited", "First words"));
        QVERIFY(doc->Timer2()->isActive());
        clickTab(doc, Form16::RefreshTab);
        QVERIFY(isInProgramCache(doc->previewFolder()));
        QVERIFY(waitForTitle(pane, "Edited"));
        // The page shown is the text with the block that scrolls it after the document.
        const auto shownScroll = [pane] {
            return evaluate(pane, "document.scripts[document.scripts.length - 1].text").toString();
        };
        QVERIFY(evaluate(pane, "document.body.lastElementChild.tagName === 'SCRIPT'").toBool());
        QVERIFY2(shownScroll().contains("window.scrollTo(0,0)"), qPrintable(shownScroll()));
        QCOMPARE(evaluate(pane, "document.getElementById('p').textContent").toString(), QStringLiteral("First words"));
        QVERIFY(waitUntil([pane] { return pane->scrollTop() == 0; }));
        QCOMPARE(evaluate(pane, "window.scrollY").toInt(), 0);

        evaluate(pane, "window.scrollTo(0, 300)");
        QVERIFY(waitUntil([pane] { return pane->scrollTop() == 300; }));
        doc->Text1->setText(tallPage("Edited again", "Second words"));
        clickTab(doc, Form16::RefreshTab);
        QVERIFY(waitForTitle(pane, "Edited again"));
        QVERIFY(shownScroll().contains("window.scrollTo(0,300)"));
        QVERIFY(waitUntil([pane] { return pane->scrollTop() == 300; }));
        QCOMPARE(evaluate(pane, "document.getElementById('p').textContent").toString(), QStringLiteral("Second words"));
        QVERIFY(m_prompter->messages.isEmpty());
        // Nothing is written for a preview, in the site folder or in the document's own.
        QCOMPARE(QDir(m_site->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(QDir(doc->previewFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // AutoPreview: nothing until ticked; then the timer refreshes with the scroll block
    // whatever the file kind, and the keyboard stays in (or returns to) the editing pane.
    void automaticRefreshKeepsTheKeyboard()
    {
        Form16 *doc = start();
        PreviewBrowser *pane = doc->WebBrowser1();
        QVERIFY(waitForTitle(pane, "Quorvane X Manual"));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window, PatienceMs));
        // The window's own focus widget: other tests on the same display may take the
        // activation later, which says nothing about where this window's keyboard goes.
        const auto focused = [this] { return m_window->focusWidget(); };

        const QString sheet = site("page.css");
        doc->setCaption(sheet);
        doc->Text1->setText("body { color: red }");
        doc->Text1->SetFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget *>(doc->Text1));

        // The sheet is shown under its own name, as the text the engine makes of a style sheet.
        QSignalSpy completed(pane, &PreviewBrowser::NavigateComplete2);
        const auto shown = [&] {
            return !completed.isEmpty() && completed.last().value(0).toUrl() == QUrl::fromLocalFile(sheet);
        };
        const auto shownText = [pane] { return evaluate(pane, "document.body.textContent").toString(); };
        doc->Timer2_Timer();
        QVERIFY(doc->Timer2()->isActive());

        clickTab(doc, Form16::RefreshTab);
        QVERIFY(waitUntil(shown));
        // Unticked, the timer had shown nothing.
        QCOMPARE(completed.size(), 1);
        QCOMPARE(shownText().trimmed(), QStringLiteral("body { color: red }"));
        completed.clear();

        int takenByPreview = 0;
        const QMetaObject::Connection watch =
            connect(qApp, &QApplication::focusChanged, this, [&](QWidget *, QWidget *now) {
                if (now && pane->isAncestorOf(now))
                    ++takenByPreview;
            });
        doc->Check1->setChecked(true);
        doc->Text1->setText("body { color: blue }");
        QVERIFY(doc->Timer2()->isActive());
        doc->Timer2_Timer();
        QVERIFY(!doc->Timer2()->isActive());
        QVERIFY(waitUntil(shown));
        QVERIFY2(shownText().startsWith("body { color: blue }\n<SCRIPT language="), qPrintable(shownText()));
        QCOMPARE(focused(), static_cast<QWidget *>(doc->Text1));
        QCOMPARE(takenByPreview, 0);
        disconnect(watch);

        // A user who clicked into the preview gets the keyboard back in the document.
        auto *view = pane->findChild<QWebEngineView *>();
        QVERIFY(view);
        view->setFocus();
        QTRY_VERIFY(focused() && pane->isAncestorOf(focused()));
        completed.clear();
        doc->Text1->setText("body { color: green }");
        doc->Timer2_Timer();
        QTRY_COMPARE(focused(), static_cast<QWidget *>(doc->Text1));
        QCOMPARE(QDir(m_site->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // An unsaved document's preview that has no folder to be shown from (the program's
    // cache folder cannot be made) is reported in the status bar; the document stays as it was.
    void previewWithoutAFolderIsReported()
    {
        Form16 *doc = start();
        const BlockedCacheFolder blocked(m_site->path());
        QVERIFY(blocked.isBlocked());
        doc->Text1->setText("<p>kept</p>");
        doc->Saver = true;
        clickTab(doc, Form16::RefreshTab);
        QCOMPARE(m_window->StatusBar1->panelText(StatusPanel::Message), PreviewNotShownMessage);
        QCOMPARE(doc->Text1->Text(), QStringLiteral("<p>kept</p>"));
        QVERIFY(doc->Saver);
        QVERIFY(m_prompter->messages.isEmpty());
    }

    // With no document open a page gets a new "New" window; the Help menu shows the manual.
    void pagesOpenADocumentWhenNoneIsOpen()
    {
        start();
        m_window->mnuCloseAll_Click();
        QCOMPARE(m_window->Text5->text(), QStringLiteral("0"));

        m_window->LoadPage("<html><head><title>Lesson</title></head><body>Hi</body></html>");
        QCOMPARE(m_window->Text5->text(), QStringLiteral("1"));
        auto *doc = qobject_cast<Form16 *>(m_window->ActiveForm());
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), QStringLiteral("New 2"));
        QCOMPARE(m_window->NewNum, 2);
        QVERIFY(doc->WebBrowser1()->isVisible());
        QVERIFY(!doc->Timer2()->isActive());
        QCOMPARE(readFileBytes(builtInPagePath()),
                 QByteArray("<html><head><title>Lesson</title></head><body>Hi</body></html>\r\n"));
        QVERIFY(!QFile::exists(site("caching.htm")));
        // The page stays: the new window's start-up manual is called off.
        QVERIFY(!doc->Timer1->isActive());
        QVERIFY(waitForTitle(doc->WebBrowser1(), "Lesson"));

        m_window->menus().action("mnuManualItem")->trigger();
        QVERIFY(waitForTitle(doc->WebBrowser1(), "Quorvane X Manual"));
        QCOMPARE(m_window->Text5->text(), QStringLiteral("1"));
        // A lesson from the Help menu takes the manual's place.
        m_window->menus().action("mnuLessonItem(2)")->trigger();
        QVERIFY(waitForTitle(doc->WebBrowser1(), "Lesson 3 (Formatting Tags)"));
    }

    // Maximised is the window manager's word, not only what the program asked for: the main
    // window is still maximised once the preview's engine has appeared, and leaving then
    // stores it maximised.
    void mainWindowStaysMaximisedOnceThePreviewShows()
    {
        Form16 *doc = start();
        QVERIFY(waitForTitle(doc->WebBrowser1(), "Quorvane X Manual"));
        QVERIFY(doc->WebBrowser1()->isVisible());
        const auto managerSaysMaximised = [this] {
            QProcess xprop;
            xprop.start("xprop", {"-id", QString::number(m_window->winId()), "_NET_WM_STATE"});
            xprop.waitForFinished();
            const QByteArray state = xprop.readAllStandardOutput();
            return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
        };
        QTRY_VERIFY_WITH_TIMEOUT(managerSaysMaximised(), PatienceMs);
        QVERIFY(m_window->isMaximized());
        QVERIFY(m_window->close());
        QCOMPARE(Keys::WindowState.read(), QStringLiteral("2"));
    }

    // Without preview panes pages open outside: the named browser gets the path as one
    // argument, blanks and ";" included, and never through a shell.
    void externalBrowserGetsThePathAsOneArgument()
    {
        QVERIFY(QDir(m_site->path()).mkdir("a b;c"));
        const QString stub = site("stub browser");
        QVERIFY(writeFileBytes(stub, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n"));
        QVERIFY(QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Keys::browser(1).write(stub);

        start(false);
        // Built-in pages are written to the program's cache, here in a folder whose name
        // a shell would split.
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", site("a b;c").toUtf8());
        const auto restore = qScopeGuard([&cache] { qputenv("XDG_CACHE_HOME", cache); });
        m_window->LoadPage("<p>outside</p>");
        const QString page = site("a b;c/quorvanex/pages/caching.htm");
        QCOMPARE(readFileBytes(page), QByteArray("<p>outside</p>\r\n"));
        QVERIFY(waitUntil([&] { return QFile::exists(stub + ".args"); }));
        QCOMPARE(readFileBytes(stub + ".args"), "1\n" + page.toUtf8() + "\n");
        QVERIFY(m_prompter->messages.isEmpty());

        Keys::browser(1).write(site("no such browser"));
        m_window->LoadPage("<p>outside</p>");
        QCOMPARE(m_prompter->messages, QStringList{"Unable to load browser specified in Settings."});

        ScriptedLauncher launcher;
        for (const QString &none : {QStringLiteral("None"), QString()}) {
            Keys::browser(1).write(none);
            m_window->LoadPage("<p>outside</p>");
        }
        QCOMPARE(launcher.opened, QStringList({page, page}));
        QVERIFY(launcher.programs.isEmpty());
        QCOMPARE(m_prompter->messages.size(), 1);
    }

    // The one-character captions of the narrow preview tabs show whole inside their frames.
    void previewTabCaptionsFitTheirTabs()
    {
        const Form16 *doc = start();
        const QFontMetrics metrics(doc->TabStrip1->font());
        for (int i = 0; i < doc->TabStrip1->count(); ++i) {
            const QString caption = doc->TabStrip1->tabText(i);
            QVERIFY2(metrics.horizontalAdvance(caption) <= doc->TabStrip1->tabRect(i).width() - 2, qPrintable(caption));
            QVERIFY(metrics.height() <= doc->TabStrip1->tabRect(i).height());
        }
    }
};

QX_ENGINE_TEST_MAIN(TstForm16)

#include "tst_form16.moc"
