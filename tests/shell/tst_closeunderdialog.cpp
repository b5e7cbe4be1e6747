/*
 * Drives the main window through every pairing of a command that opens a modal dialog for a
 * document with a way of asking to close that document while the dialog is up. ModalSteps runs the
 * command's opener and hands the dialog to one step. That step checks the dialog's class, makes
 * the close request, confirms the document still exists and only then answers. Afterwards the
 * document must still be open and active, and the command's own check must pass. A second case
 * checks that a tool's markup goes to the document it was opened over.
 */
#include "support/enginetestmain.h"
#include "support/files.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "builders/cstuff.h"
#include "dialogs/frmanchors.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/form16.h"
#include "editor/multipreview.h"
#include "shell/mdiform1.h"

#include <QAbstractNativeEventFilter>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComplex>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

namespace {

// Asks the main window to close as the window manager does: WM_DELETE_WINDOW, sent through
// the X server, and seen arriving before the call returns.
class WindowManagerClose : public QAbstractNativeEventFilter
{
public:
    // The top bit of response_type marks events delivered through SendEvent, so it is masked off
    // before comparing. Returning false lets the window handle the message too.
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type == "xcb_generic_event_t") {
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE
                && reinterpret_cast<const xcb_client_message_event_t *>(event)->data.data32[0] == m_delete)
                m_arrived = true;
        }
        return false;
    }

    // Fails at once when the application is not on X11. The atoms are looked up and the filter
    // installed before sending, so the message cannot arrive before the filter is ready.
    bool send(QWidget &window)
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return false;
        xcb_connection_t *connection = x11->connection();
        const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
        m_delete = atom(connection, "WM_DELETE_WINDOW");
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window.winId());
        event.type = protocols;
        event.data.data32[0] = m_delete;
        event.data.data32[1] = XCB_CURRENT_TIME;
        m_arrived = false;
        qApp->installNativeEventFilter(this);
        // With an empty event mask the X server delivers the event to the client that owns the
        // window, this one, the same way a window manager's message arrives.
        xcb_send_event(connection, false, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(connection);
        // The window's answer comes in the same round of events as the message.
        const bool arrived = QTest::qWaitFor([this] { return m_arrived; });
        // The filter is removed even after a timeout, so no later case sees it.
        qApp->removeNativeEventFilter(this);
        return arrived;
    }

private:
    // Interns the atom, creating it when missing. xcb allocates the reply with malloc, so it is
    // released with free, and XCB_ATOM_NONE is returned on error.
    static xcb_atom_t atom(xcb_connection_t *connection, const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return found;
    }

    // m_delete is the atom the filter matches against, and m_arrived is set by the filter.
    xcb_atom_t m_delete = XCB_ATOM_NONE;
    bool m_arrived = false;
};

// Counts the close requests that reach a window.
class CloseRequests : public QObject
{
public:
    explicit CloseRequests(QObject *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    // Counts the event and passes it on, so the document's own close handling still decides.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

} // namespace

// A document stays open while a dialog, a question or a picker that a command opened for it
// is up, however the user asks to close it meanwhile, and the command finishes on it.
class TstCloseUnderDialog : public QObject, MainWindowCases
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The document is maximised: its close button is among the controls in the menu bar's
    // corner.
    QWidget *windowControls() const { return m_window->menuBar()->cornerWidget(Qt::TopRightCorner); }
    // All three MDI buttons go into the option so that the style lays them out as the corner
    // widget draws them. The result is the close button's centre in the controls' coordinates.
    static QPoint closeButton(QWidget &controls)
    {
        QStyleOptionComplex option;
        option.initFrom(&controls);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        return controls.style()->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton, &controls)
            .center();
    }

    // The name typed into a file picker's name box, then Return.
    static void typeFileName(QFileDialog &picker, const QString &path)
    {
        // fileNameEdit is the name box of Qt's own file dialog, so this needs the non-native
        // dialog.
        auto *name = picker.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // Asks to close the document the way the row names, with the command's dialog up.
    void askToClose(const QString &way)
    {
        // The typed-ahead Ctrl+W has no branch here, because its keys are posted before the dialog
        // opens.
        if (way == "close button") {
            QWidget *controls = windowControls();
            QVERIFY(controls && controls->isVisible());
            QTest::mouseClick(controls, Qt::LeftButton, {}, closeButton(*controls));
        } else if (way == "File, Close") {
            itemNamed("mnuClose")->trigger();
        } else if (way == "File, Close All") {
            itemNamed("mnuCloseAll")->trigger();
        } else if (way == "window manager") {
            WindowManagerClose manager;
            QVERIFY(manager.send(*m_window));
        }
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Restores the prompter and stops the window after every row, including rows that failed
    // before doing so themselves.
    void cleanup()
    {
        Prompter::install(m_prompter);
        stopMainWindow();
    }

    void documentStaysWhileItsDialogIsUp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("way");
        // Every command meets every way: 8 × 5 = 40 rows, tagged "command, way".
        const QStringList commands = {"Save As",     "Save, File Changed", "Save, Encoding Change",
                                      "Goto Line",   "multi-resolution preview", "link dialog",
                                      "special effects", "import text"};
        const QStringList ways = {"Ctrl+W typed ahead", "close button", "File, Close", "File, Close All",
                                  "window manager"};
        for (const QString &command : commands) {
            for (const QString &way : ways)
                QTest::addRow("%s, %s", qPrintable(command), qPrintable(way)) << command << way;
        }
    }
    void documentStaysWhileItsDialogIsUp()
    {
        QFETCH(QString, command);
        QFETCH(QString, way);
        startMainWindow(MainWindowStart().withPreviews(command == "multi-resolution preview"));
        m_window->show();
        QVERIFY(focusDocument());
        // The QPointer turns null when the document is deleted, which is how a close is detected
        // below.
        const QPointer<DocumentWindow> document = m_doc;
        // Each row saves to its own file, named after its data tag.
        const QString page = path(QTest::currentDataTag() + QStringLiteral(".htm"));

        // What each command is given, how its dialog is answered, and what it leaves.
        MenuName opener("mnuSaveItem");
        // Rows that keep these values open mnuSaveItem and expect a file picker. Import text
        // changes only the opener, and the preview row opens without one.
        const char *dialogKind = "QFileDialog";
        std::function<void(QWidget &)> answer;
        std::function<void()> check;
        if (command == "Save As") {
            QTest::keyClicks(m_pane, "abc");
            answer = [page](QWidget &dialog) {
                auto &picker = static_cast<QFileDialog &>(dialog);
                typeFileName(picker, page);
            };
            // The checks capture by reference; they run before this function returns.
            check = [&] {
                QCOMPARE(readFileBytes(page), QByteArray("abc"));
                QCOMPARE(document->Caption(), page);
            };
        } else if (command.startsWith("Save, ")) {
            const bool encoding = command.endsWith("Encoding Change");
            // The encoding row loads a file that is not valid UTF-8, so it reads in the
            // single-byte format, then adds a character that format lacks. The other row rewrites
            // the file on disk after loading, so the save finds it changed.
            QVERIFY(writeFileBytes(page, encoding ? QByteArray("<p>caf\xe9</p>") : QByteArray("<p>read</p>")));
            QVERIFY(document->loadFile(page));
            if (encoding) {
                m_pane->setText(m_pane->Text().replace("</p>", QStringLiteral("😀</p>")));
            } else {
                QTest::keyClicks(m_pane, "mine");
                QVERIFY(writeFileBytes(page, "<p>theirs, longer</p>"));
            }
            opener = MenuName("mnuSaveregItem");
            dialogKind = "QMessageBox";
            // Yes lets the save go ahead: the encoding row is written as UTF-8, and the other row
            // overwrites the outside change with the edited text.
            answer = [](QWidget &dialog) { static_cast<QMessageBox &>(dialog).button(QMessageBox::Yes)->click(); };
            const QByteArray saved = encoding ? QStringLiteral("<p>café😀</p>").toUtf8() : QByteArray("mine<p>read</p>");
            check = [&, saved] { QCOMPARE(readFileBytes(page), saved); };
        } else if (command == "Goto Line") {
            m_pane->setText("one\r\ntwo\r\nthree\r\nfour");
            opener = MenuName("mnuLineItem");
            dialogKind = "QInputDialog";
            answer = [](QWidget &dialog) {
                auto &box = static_cast<QInputDialog &>(dialog);
                // The third line is expected selected, without its line end.
                box.setTextValue("3");
                box.accept();
            };
            check = [&] { QCOMPARE(m_pane->SelText(), QStringLiteral("three")); };
        } else if (command == "multi-resolution preview") {
            m_pane->setText("<p>page</p>");
            dialogKind = "MultiPreview";
            answer = [](QWidget &dialog) { static_cast<MultiPreview &>(dialog).Command1->click(); };
            check = [&] { QCOMPARE(m_pane->Text(), QStringLiteral("<p>page</p>")); };
        } else if (command == "link dialog") {
            opener = MenuName("mnuAnchorItem");
            dialogKind = "frmAnchors";
            answer = [](QWidget &dialog) {
                auto &link = static_cast<frmAnchors &>(dialog);
                link.Text1->setText("there.htm");
                link.findChild<QPushButton *>("Command1")->click();
            };
            check = [&] { QVERIFY2(m_pane->Text().contains("there.htm"), qPrintable(m_pane->Text())); };
        } else if (command == "special effects") {
            opener = MenuName("mnuSpecialEffectsItem");
            dialogKind = "CStuff";
            answer = [](QWidget &dialog) { dialog.findChild<QPushButton *>("Command1")->click(); };
            check = [&] { QVERIFY(!m_pane->Text().isEmpty()); };
        } else if (command == "import text") {
            const QString source = path("notes.txt");
            QVERIFY(writeFileBytes(source, "imported words"));
            opener = MenuName("mnuImport2");
            answer = [source](QWidget &dialog) {
                auto &picker = static_cast<QFileDialog &>(dialog);
                typeFileName(picker, source);
            };
            check = [&] { QVERIFY2(m_pane->Text().contains("imported words"), qPrintable(m_pane->Text())); };
        }
        document->Saver = command == "multi-resolution preview" || command == "Goto Line";

        // The boxes and pickers on screen, as the user has them.
        Prompter::install(nullptr);
        // Counts Close events so that the typed-ahead row can show its Ctrl+W reached the
        // document.
        CloseRequests requests(document);
        const auto open = [&] {
            if (command == "multi-resolution preview") {
                // The preview opens through Form16 instead of a menu item, and the row fails if
                // the document is not one.
                auto *form = qobject_cast<Form16 *>(document.data());
                QVERIFY(form);
                form->showMultiResolutionPreview();
            } else {
                item(opener)->trigger();
            }
        };
        if (way == "Ctrl+W typed ahead") {
            // Pressed before the dialog has the keyboard: it comes to the document's close
            // shortcut while the dialog opens.
            QCoreApplication::postEvent(m_pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier));
            QCoreApplication::postEvent(m_pane, new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier));
        }
        ModalSteps steps;
        // The close is asked for while the dialog is up, and the document is checked before
        // answering, so the command resumes after the request.
        steps.then<QWidget>([&](QWidget &dialog) {
            QVERIFY2(dialog.inherits(dialogKind), dialog.metaObject()->className());
            askToClose(way);
            QVERIFY2(document, "the document closed under its dialog");
            answer(dialog);
        });
        QCOMPARE(steps.run(open), 1);
        QVERIFY(!steps.leftOpen());
        // Reinstalled before the checks; cleanup reinstalls it for rows that fail inside the
        // steps.
        Prompter::install(m_prompter);

        QVERIFY2(document, "the document closed under its dialog");
        // Surviving is not enough: the document must still be listed and active, so the command
        // finished on it.
        QVERIFY(m_window->documents().contains(document.data()));
        QCOMPARE(m_window->ActiveForm(), document.data());
        if (way == "Ctrl+W typed ahead")
            QVERIFY2(requests.count > 0, "the typed Ctrl+W never asked the document to close");
        check();
        // The close-button row proves its click point. If the click had missed, surviving under
        // the dialog would show nothing.
        if (way == "close button") {
            // The click was on the button: with no dialog up it closes the document.
            document->Saver = true;
            QWidget *controls = windowControls();
            QVERIFY(controls && controls->isVisible());
            QTest::mouseClick(controls, Qt::LeftButton, {}, closeButton(*controls));
            // QTRY_VERIFY polls, since the window may be deleted later through the event loop.
            QTRY_VERIFY(!document);
        }
    }

    // A tool's markup goes to the document it was opened over, even when another has come
    // forward meanwhile, and nowhere once that document has gone.
    void toolsWorkOnTheDocumentTheyWereOpenedFor()
    {
        startMainWindow();
        const QPointer<DocumentWindow> first = m_doc;
        DocumentWindow *second = m_window->openNewDocument();
        // first is made active so the link dialog opens over it.
        m_window->mdiArea->setActiveSubWindow(first);
        QCOMPARE(m_window->ActiveForm(), first.data());

        QVERIFY(withModalDialog<frmAnchors>(item("mnuAnchorItem"), [&](frmAnchors &link) {
            // Bringing second forward while the dialog is up must not move the link's target.
            m_window->mdiArea->setActiveSubWindow(second);
            link.Text1->setText("first.htm");
            link.findChild<QPushButton *>("Command1")->click();
        }));
        QVERIFY(first->Text1->Text().contains("first.htm"));
        QCOMPARE(second->Text1->Text(), QString());
        // The tool leaves second in front.
        QCOMPARE(m_window->ActiveForm(), second);

        {
            m_window->mdiArea->setActiveSubWindow(first);
            // While the hold lasts, ActiveForm stays null after first closes, although second is
            // open. Markup sent then must leave second untouched.
            const TargetHold hold = m_window->holdTarget();
            first->Saver = true;
            QVERIFY(first->close());
            QCOMPARE(m_window->ActiveForm(), nullptr);
            m_window->insertMarkup("<b>lost</b>");
            m_window->replaceSelection("lost");
        }
        QCOMPARE(second->Text1->Text(), QString());
        // Once the hold ends, second is the active form again.
        QCOMPARE(m_window->ActiveForm(), second);
    }
};

QX_ENGINE_TEST_MAIN(TstCloseUnderDialog)
#include "tst_closeunderdialog.moc"
