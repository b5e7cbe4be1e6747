#include "support/enginetestmain.h"
#include "support/enginewait.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/form16.h"
#include "platform/previewbrowser.h"
#include "shell/mdiform1.h"
#include "site/filelist.h"
#include "site/sitepane.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>

#include <functional>

// Documents with preview panes, brought forward from the keyboard and with the mouse through
// the real window under a window manager, as a user does: whatever is typed next lands in the
// document in front.
class TstDocumentFocus : public QObject, MainWindowCases
{
    Q_OBJECT

    QList<Form16 *> m_docs;
    QHash<Form16 *, QString> m_typed;

    // count documents as the program opens them, each showing its preview, the last in
    // front maximised; the main window active and that document's text holding the keyboard.
    bool openDocuments(int count)
    {
        startMainWindow(MainWindowStart().withPreviews().sized({1000, 700}));
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window))
            return false;
        m_docs = {qobject_cast<Form16 *>(m_window->ActiveForm())};
        while (m_docs.size() < count)
            m_docs << qobject_cast<Form16 *>(m_window->openNewDocument());
        for (Form16 *doc : std::as_const(m_docs)) {
            if (!doc || !waitUntil([doc] { return doc->WebBrowser1()->Title() == QStringLiteral("Quorvane X Manual"); }))
                return false;
        }
        m_typed.clear();
        return front() == m_docs.last() && front()->isMaximized()
               && QTest::qWaitFor([this] { return QApplication::focusWidget() == m_docs.last()->Text1; });
    }

    // The document the user sees in front.
    Form16 *front() const { return qobject_cast<Form16 *>(m_window->mdiArea->activeSubWindow()); }

    // Keys as the display hands them over: to the window that has the keyboard, which gives
    // them to its focus widget or to its open menu.
    QWindow *keyWindow() const
    {
        QWindow *focus = QGuiApplication::focusWindow();
        return focus ? focus : m_window->windowHandle();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyWindow(), key, modifiers);
    }
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(keyWindow(), *c);
    }

    // Types word and checks that it landed in the front document's text alone.
    bool typeIntoFront(const char *word)
    {
        Form16 *doc = front();
        if (!doc)
            return false;
        type(word);
        m_typed[doc] += QLatin1String(word);
        for (Form16 *each : std::as_const(m_docs)) {
            if (each->Text1->Text() != m_typed.value(each)) {
                qWarning("after typing %s in front of %s, %s holds \"%s\"", word, qPrintable(doc->Caption()),
                         qPrintable(each->Caption()), qPrintable(each->Text1->Text()));
                return false;
            }
        }
        return true;
    }

    // The Window menu opened by its access key, and the document numbered number picked by its
    // own.
    void pickFromWindowMenu(int number)
    {
        press(Qt::Key_W, Qt::AltModifier);
        press(Qt::Key(Qt::Key_0 + number));
    }

    void clickTitleBar(Form16 *doc)
    {
        // The content starts below the title bar: half its height is inside the bar.
        const QPoint onTitle(doc->width() / 3, doc->widget()->y() / 2);
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, doc->mapTo(m_window, onTitle));
    }

    // How many F6 presses take the keyboard from where it is to the front document's text;
    // -1 when a whole round of the window's parts does not.
    int f6PressesToText(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (int presses = 1; presses <= 20; ++presses) {
            press(Qt::Key_F6, modifiers);
            if (QApplication::focusWidget() == front()->Text1)
                return presses;
        }
        return -1;
    }

private slots:
    void cleanup()
    {
        m_docs.clear();
        stopMainWindow();
    }

    // Each way of bringing another document forward, again and again: the keyboard goes to
    // its text, never to a part of the window that takes no typing.
    void typingLandsInTheDocumentBroughtForward_data()
    {
        QTest::addColumn<bool>("tiled");
        QTest::addColumn<std::function<void(TstDocumentFocus &)>>("bringForward");
        QTest::newRow("Ctrl+Tab") << false << std::function<void(TstDocumentFocus &)>([](TstDocumentFocus &t) {
            t.press(Qt::Key_Tab, Qt::ControlModifier);
        });
        QTest::newRow("Ctrl+Shift+Tab") << false << std::function<void(TstDocumentFocus &)>([](TstDocumentFocus &t) {
            t.press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        });
        QTest::newRow("Window menu") << false << std::function<void(TstDocumentFocus &)>([](TstDocumentFocus &t) {
            t.pickFromWindowMenu(int((t.m_docs.indexOf(t.front()) + 1) % t.m_docs.size()) + 1);
        });
        QTest::newRow("title bar") << true << std::function<void(TstDocumentFocus &)>([](TstDocumentFocus &t) {
            t.clickTitleBar(t.m_docs[(t.m_docs.indexOf(t.front()) + 1) % t.m_docs.size()]);
        });
    }
    void typingLandsInTheDocumentBroughtForward()
    {
        QFETCH(bool, tiled);
        QFETCH(std::function<void(TstDocumentFocus &)>, bringForward);
        QVERIFY(openDocuments(3));
        if (tiled) {
            m_window->menus().action("mnuWindowItem(1)")->trigger();
            QVERIFY(!front()->isMaximized());
        }
        QVERIFY(typeIntoFront("start"));
        const char *const words[] = {"one", "two", "three", "four", "five", "six"};
        for (const char *word : words) {
            Form16 *before = front();
            bringForward(*this);
            QVERIFY(front() && front() != before);
            QCOMPARE(QApplication::focusWidget(), front()->Text1);
            QVERIFY(typeIntoFront(word));
        }
    }

    // The document in front closed by its shortcut: the one that comes forward instead has the
    // keyboard in its text.
    void closingTheFrontDocumentLeavesTheKeyboardInTheNext()
    {
        QVERIFY(openDocuments(3));
        for (const char *word : {"first", "second"}) {
            QVERIFY(typeIntoFront(word));
            const QPointer<Form16> closing = front();
            m_docs.removeOne(closing);
            m_typed.remove(closing);
            m_prompter->answers << Prompter::No;
            press(Qt::Key_W, Qt::ControlModifier);
            QTRY_VERIFY(!closing);
            QVERIFY(m_docs.contains(front()));
            QCOMPARE(QApplication::focusWidget(), front()->Text1);
        }
        QVERIFY(typeIntoFront("last"));
    }

    // Cascading and tiling take the documents out of their maximised state; the keyboard
    // stays in the text of the one in front.
    void arrangingWindowsKeepsTheKeyboardInTheText()
    {
        QVERIFY(openDocuments(2));
        const struct { const char *item; const char *word; } arrangements[] = {
            {"mnuWindowItem(0)", "cascaded"}, {"mnuWindowItem(1)", "stacked"}, {"mnuWindowItem(2)", "beside"}};
        for (const auto &arrangement : arrangements) {
            itemNamed(QLatin1String(arrangement.item))->trigger();
            QCOMPARE(QApplication::focusWidget(), front()->Text1);
            QVERIFY(typeIntoFront(arrangement.word));
            // Back to maximised for the next: the maximise button's way.
            front()->showMaximized();
            QCOMPARE(QApplication::focusWidget(), front()->Text1);
            QVERIFY(typeIntoFront("max"));
        }
    }

    // The keyboard a user took into a document's preview controls is there again when that
    // document comes back; taken on out of the document, it returns to the text.
    void keyboardLeftInThePreviewComesBackThere()
    {
        QVERIFY(openDocuments(2));
        Form16 *first = front();
        press(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), first->Check1);

        press(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(front() != first);
        QCOMPARE(QApplication::focusWidget(), front()->Text1);
        QVERIFY(typeIntoFront("other"));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(front(), first);
        QCOMPARE(QApplication::focusWidget(), first->Check1);
        press(Qt::Key_Space);
        QVERIFY(first->Check1->isChecked());
        press(Qt::Key_Space);

        // On through the preview tabs to the buttons beside the site pane, away to the other
        // document by the Window menu and back.
        press(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), first->TabStrip1);
        press(Qt::Key_F6);
        QVERIFY(m_window->Picture11->isAncestorOf(QApplication::focusWidget()));
        pickFromWindowMenu(int(m_docs.indexOf(first) + 1) % 2 + 1);
        QVERIFY(front() != first);
        QVERIFY(typeIntoFront("again"));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(front(), first);
        QCOMPARE(QApplication::focusWidget(), first->Text1);
        QVERIFY(typeIntoFront("back"));
    }

    // A click into the text of a document behind brings it forward with the keyboard where the
    // click put it, though the user had left it in that document's preview; there it stays
    // through minimising, restoring and maximising the window.
    void clickIntoADocumentBehindKeepsTheKeyboardThere()
    {
        QVERIFY(openDocuments(2));
        itemNamed("mnuWindowItem(2)")->trigger();
        Form16 *first = front();
        press(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), first->Check1);
        press(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(front() != first);
        QVERIFY(typeIntoFront("other"));

        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                          first->Text1->mapTo(m_window, first->Text1->rect().center()));
        QCOMPARE(front(), first);
        QCOMPARE(QApplication::focusWidget(), first->Text1);
        QVERIFY(typeIntoFront("clicked"));
        first->showMinimized();
        first->showNormal();
        QCOMPARE(front(), first);
        QCOMPARE(QApplication::focusWidget(), first->Text1);
        QVERIFY(typeIntoFront("restored"));
        first->showMaximized();
        QCOMPARE(QApplication::focusWidget(), first->Text1);
        QVERIFY(typeIntoFront("maximised"));
    }

    // F6 and Shift+F6 lead from any part of the document window outside their round (the
    // splitter, the preview page) straight to its text, and from anywhere else round to it.
    void f6ReachesTheTextFromAnywhere()
    {
        QVERIFY(openDocuments(2));
        Form16 *doc = front();
        auto *page = doc->WebBrowser1()->findChild<QWebEngineView *>();
        QVERIFY(page);
        const QList<std::function<void()>> places = {
            [doc] { doc->Slider1->setFocus(Qt::MouseFocusReason); },
            [page] { page->setFocus(Qt::MouseFocusReason); },
        };
        for (const auto &place : places) {
            for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
                place();
                QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != doc->Text1
                            && doc->isAncestorOf(QApplication::focusWidget()));
                QCOMPARE(f6PressesToText(modifiers), 1);
            }
        }
        m_window->File2->setFocus(Qt::MouseFocusReason);
        QVERIFY(f6PressesToText() > 0);
        QVERIFY(typeIntoFront("found"));
    }
};

QX_ENGINE_TEST_MAIN(TstDocumentFocus)

#include "tst_documentfocus.moc"
