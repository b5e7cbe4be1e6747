/*
 * Runs the File menu's document commands on a running main window through the same actions a user
 * triggers, with a scripted prompter answering every question, picker and input box in the order
 * queued. init gives each case an empty m_dir and cleared stored settings. start() then opens the
 * window on those settings with the site file list pointed at m_dir, and cleanup stops it. A test
 * HTTP server, a refusing port, FIFOs, chmod, hard links and an in-place write fault hook produce
 * the failures. The checks read back the prompter's recorded messages, titles, styles and pickers,
 * along with the files' bytes, the recent-file list and the open documents.
 */
#include "support/ftpserver.h"
#include "support/httpserver.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "files/filewrite.h"
#include "shell/documentcommands.h"
#include "shell/mdiform1.h"
#include "shell/recentfiles.h"
#include "shell/sitecommands.h"
#include "shell/statuspanels.h"
#include "site/filelist.h"
#include "site/sitepane.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cannot-save text is matched exactly, so any change of wording shows up in the message
// comparisons.
const QString CannotSave = QStringLiteral("Cannot save file.  It may be locked or read-only.");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// QVERIFY returns from this helper on failure, not from the calling test, so a failed open only
// records the failure. The file is flushed and closed when it leaves scope.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The File menu's document commands on a running main window: open, recent files, open
// from the internet, save, save as and close.
class TstDocumentCommands : public QObject, MainWindowCases
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // On what the case has stored, the site folder the case's own.
    MDIform1 &start()
    {
        // Stored settings are read, so anything a case writes to SettingsStore before start()
        // reaches the recent list and menus. The site list is then pointed at m_dir.
        startMainWindow(MainWindowStart().onStoredSettings());
        m_window->File2->setPath(m_dir.path());
        return *m_window;
    }
    // Triggers the menu action by its name, which runs the same slot as choosing the item.
    void trigger(MenuName item) { m_window->menus().action(item)->trigger(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    ScriptedPrompter &prompter() { return *m_prompter; }

private slots:
    // The directory is shared by every case, so before each one it is emptied and recreated, and
    // the settings are cleared; stale recent entries or files would otherwise change later
    // results.
    void init()
    {
        TestSettings::clear();
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }
    void cleanup() { stopMainWindow(); }

    // --- the recent-file list ---------------------------------------------------------------

    void recentList_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("after"); // empty: the list stays as it is

        // The list always has four slots: the new path goes first and the last slot drops off,
        // even when it is empty.
        QTest::newRow("into an empty list") << QStringList{"", "", "", ""} << "/w/a.htm"
                                            << QStringList{"/w/a.htm", "", "", ""};
        // A path already anywhere in the list gives no new list (nullopt), and b.htm is not moved
        // to the top.
        QTest::newRow("same path again") << QStringList{"/w/a.htm", "/w/b.htm", "", ""} << "/w/b.htm"
                                         << QStringList();
        QTest::newRow("fifth path drops the oldest") << QStringList{"/w/d", "/w/c", "/w/b", "/w/a"} << "/w/e"
                                                     << QStringList{"/w/e", "/w/d", "/w/c", "/w/b"};
        // Paths compare as plain text, case included: /w/A.htm and /w/./a.htm both count as
        // different from /w/a.htm.
        QTest::newRow("differs only in case") << QStringList{"/w/A.htm", "", "", ""} << "/w/a.htm"
                                              << QStringList{"/w/a.htm", "/w/A.htm", "", ""};
        QTest::newRow("no path normalisation") << QStringList{"/w/a.htm", "", "", ""} << "/w/./a.htm"
                                               << QStringList{"/w/./a.htm", "/w/a.htm", "", ""};
    }
    void recentList()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, saved);
        QFETCH(QStringList, after);
        // nullopt means the list stays as it is, which the rows mark with an empty after list.
        const std::optional<QStringList> list = listWithRecentFile(entries, saved);
        QCOMPARE(list.has_value(), !after.isEmpty());
        if (list)
            QCOMPARE(*list, after);
    }

    // The item opens the whole path; its caption keeps both ends of a path no menu could show.
    void longRecentPathKeepsTheMenuReadable()
    {
        // The path is 3000 a's plus /page.htm, far beyond what a menu item can show.
        const QString path = u'/' + QString(3000, u'a') + QStringLiteral("/page.htm");
        SettingsStore::instance().write("QX", "RecentFiles", "0", path);
        MDIform1 &w = start();
        // The caption keeps at most 255 characters, with both ends intact and an ellipsis (U+2026)
        // between them, while recentFilePath still returns the full stored path.
        const QString caption = w.menus().action("mnuRecents(0)")->text();
        QVERIFY(caption.size() <= 255);
        QVERIFY(caption.startsWith(QStringLiteral("/aaa")) && caption.endsWith(QStringLiteral("a/page.htm")));
        QVERIFY(caption.contains(QChar(0x2026)));
        QCOMPARE(recentFilePath(w.menus(), 0), path);
    }

    void recentMenuFollowsTheList()
    {
        SettingsStore &store = SettingsStore::instance();
        // Entries 0 and 2 are stored and 1 and 3 stay empty, so the menu must show its items by
        // slot and hide the empty ones in place.
        store.write("QX", "RecentFiles", "0", path("a&b.htm"));
        store.write("QX", "RecentFiles", "2", path("c.htm"));
        MDIform1 &w = start();
        MenuTree &menus = w.menus();
        QVERIFY(menus.action("mnuRecentFile")->isEnabled());
        // A single & in the path is doubled in the item's text; otherwise Qt would read it as a
        // mnemonic marker and not show it.
        QCOMPARE(menus.action("mnuRecents(0)")->text(), path("a&&b.htm"));
        QVERIFY(menus.action("mnuRecents(0)")->isVisible());
        QVERIFY(!menus.action("mnuRecents(1)")->isVisible());
        QCOMPARE(menus.action("mnuRecents(2)")->text(), path("c.htm"));
        QVERIFY(menus.action("mnuRecents(2)")->isVisible());
        QVERIFY(!menus.action("mnuRecents(3)")->isVisible());

        // Saving a new document puts it on top and in the menu.
        w.ActiveForm()->Text1->setText("x");
        // The new document has no file, so Save asks for a name. The list {a&b, "", c, ""} becomes
        // {new, a&b, "", c}, which moves the visible items to slots 0, 1 and 3.
        prompter().saveAnswers << path("new.htm");
        trigger("mnuSaveregItem");
        QCOMPARE(w.RecentFiles, QStringList({path("new.htm"), path("a&b.htm"), "", path("c.htm")}));
        QCOMPARE(menus.action("mnuRecents(0)")->text(), path("new.htm"));
        QVERIFY(!menus.action("mnuRecents(2)")->isVisible());
        QVERIFY(menus.action("mnuRecents(3)")->isVisible());

        // Opening never adds to the list.
        prompter().openAnswers << QStringList{path("new.htm")};
        trigger("mnuOpenItem");
        QCOMPARE(w.RecentFiles.value(0), path("new.htm"));
        QCOMPARE(w.RecentFiles.value(1), path("a&b.htm"));
    }

    void emptyRecentListDisablesItsMenu()
    {
        MDIform1 &w = start();
        // With all four slots empty, the submenu stays visible but disabled.
        QVERIFY(!w.menus().action("mnuRecentFile")->isEnabled());
        QVERIFY(w.menus().action("mnuRecentFile")->isVisible());
    }

    void savingOnCloseAddsRecentFile()
    {
        MDIform1 &w = start();
        DocumentWindow *d = w.ActiveForm();
        d->Text1->setText("typed");
        // Saver false marks the document unsaved so that close() asks. Yes then leads to Save As,
        // whose name is queued next.
        d->Saver = false;
        prompter().answers << Prompter::Yes;
        prompter().saveAnswers << path("closed.htm");
        QVERIFY(d->close());
        QCOMPARE(contents(path("closed.htm")), QByteArray("typed"));
        // The save made while closing updates the recent list just as a Save command does.
        QCOMPARE(w.RecentFiles.value(0), path("closed.htm"));
    }

    // --- save and save as ---------------------------------------------------------------------

    void saveCommands_data()
    {
        QTest::addColumn<QString>("command");  // Save, Save As
        QTest::addColumn<QString>("document"); // new, file
        QTest::addColumn<QString>("target");   // good, folder in the way, missing folder, cancelled
        QTest::addColumn<bool>("asksForName");

        // Save As always asks for a name, and so does Save on a new document; each of these meets
        // all four targets.
        for (const char *target : {"good", "folder in the way", "missing folder", "cancelled"}) {
            QTest::addRow("Save As, new, %s", target) << "Save As" << "new" << target << true;
            QTest::addRow("Save As, file, %s", target) << "Save As" << "file" << target << true;
            QTest::addRow("Save, new, %s", target) << "Save" << "new" << target << true;
        }
        // Save on a loaded file writes under its caption without a picker, so it has no cancelled
        // row. Its failing targets come from retitling the document.
        QTest::newRow("Save, file, good") << "Save" << "file" << "good" << false;
        QTest::newRow("Save, file, folder in the way") << "Save" << "file" << "folder in the way" << false;
        QTest::newRow("Save, file, missing folder") << "Save" << "file" << "missing folder" << false;
        // Marked read-only by its owner: refused, even to root.
        QTest::newRow("Save, file, read-only") << "Save" << "file" << "read-only" << false;
    }
    void saveCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, document);
        QFETCH(QString, target);
        QFETCH(bool, asksForName);

        // page.htm always starts as old\r\n, and folder.htm is a directory in every case, ready to
        // block a save to that name.
        write(path("page.htm"), "old\r\n");
        if (target == "read-only")
            QCOMPARE(::chmod(QFile::encodeName(path("page.htm")).constData(), 0444), 0);
        QDir(m_dir.path()).mkdir("folder.htm");
        MDIform1 &w = start();
        DocumentWindow *d = w.ActiveForm();
        QString caption = "New 1";
        if (document == "file") {
            QVERIFY(d->loadFile(path("page.htm")));
            caption = path("page.htm");
            // Without a picker, the failing targets are reached by setting the caption to the
            // folder, or to a path in the missing folder.
            if (!asksForName && target == "folder in the way")
                caption = path("folder.htm");
            else if (!asksForName && target == "missing folder")
                caption = path("missing/page.htm");
            d->setCaption(caption);
        }
        d->Text1->setText("typed");
        d->Saver = false;

        // written is where the save should land: saved.htm from the picker, or the caption. The
        // failing targets replace it, so for "folder in the way" it is the folder itself.
        QString written = asksForName ? path("saved.htm") : caption;
        if (target == "folder in the way")
            written = path("folder.htm");
        else if (target == "missing folder")
            written = path("missing/saved.htm");
        // A cancelled picker is queued as std::nullopt.
        if (asksForName)
            prompter().saveAnswers << (target == "cancelled" ? std::nullopt : std::optional<QString>(written));

        // mnuSaveregItem is Save and mnuSaveItem is Save As.
        trigger(command == "Save" ? MenuName("mnuSaveregItem") : MenuName("mnuSaveItem"));

        const bool saved = target == "good";
        // The picker is recorded as "save <folder> <filter>", so it opens in the site folder with
        // the document filter.
        QCOMPARE(prompter().pickers.size(), asksForName ? 1 : 0);
        if (asksForName)
            QCOMPARE(prompter().pickers.value(0),
                     QStringLiteral("save %1 %2").arg(m_dir.path(), DocumentCommands::DocumentFilter));
        // A cancelled name is not a failure: only the folder-in-the-way, missing-folder and
        // read-only targets report CannotSave.
        QCOMPARE(prompter().messages, saved || target == "cancelled" ? QStringList() : QStringList{CannotSave});
        // On any failure or cancel, the caption, the unsaved mark and the empty recent list all
        // stay as they were before the command.
        QCOMPARE(d->Caption(), saved ? written : caption);
        QCOMPARE(d->Saver, saved);
        // A successful save puts written into the first of the four recent slots.
        QCOMPARE(w.RecentFiles, saved ? QStringList({written, "", "", ""}) : QStringList(4, QString()));
        if (saved)
            QCOMPARE(contents(written), QByteArray("typed"));
        // A file saved elsewhere is left as it was, and so is anything in the way.
        if (written != path("page.htm") || !saved)
            QCOMPARE(contents(path("page.htm")), QByteArray("old\r\n"));
        QVERIFY(QFileInfo(path("folder.htm")).isDir());
        // A name chosen in the picker also appears in the site file list afterwards.
        if (saved && asksForName)
            QVERIFY(!w.File2->findItems("saved.htm", Qt::MatchExactly).isEmpty());
    }

    // Another program wrote the file after the document read it: saving asks before it
    // replaces that program's text, and No leaves both the file and the unsaved document.
    void saveAsksBeforeOverwritingAnotherProgramsChange_data()
    {
        QTest::addColumn<QString>("command"); // Save, Save As, Close
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("Save, unchanged") << "Save" << false << false;
        QTest::newRow("Save, changed, Yes") << "Save" << true << true;
        QTest::newRow("Save, changed, No") << "Save" << true << false;
        QTest::newRow("Save As its own name, changed, No") << "Save As" << true << false;
        QTest::newRow("Close, changed, Yes") << "Close" << true << true;
        QTest::newRow("Close, changed, No") << "Close" << true << false;
    }
    void saveAsksBeforeOverwritingAnotherProgramsChange()
    {
        QFETCH(QString, command);
        QFETCH(bool, changed);
        QFETCH(bool, overwrite);
        const QString page = path("page.htm");
        write(page, "<p>read</p>\r\n");
        MDIform1 &w = start();
        QPointer<DocumentWindow> d = w.ActiveForm();
        QVERIFY(d->loadFile(page));
        d->Text1->setText("<p>mine</p>");
        d->Saver = false;
        // Rewriting page.htm after loadFile makes its bytes differ from what the document read,
        // and the save compares against what it read.
        if (changed)
            write(page, "<p>theirs</p>\r\n");

        // The queue order matters: for Close, the save question is answered first and the
        // overwrite question second.
        if (command == "Close")
            prompter().answers << Prompter::Yes; // save the document
        // Save As picks page.htm itself, so the same overwrite check applies to it.
        if (command == "Save As")
            prompter().saveAnswers << page;
        prompter().answers << (overwrite ? Prompter::Yes : Prompter::No);
        // d is a QPointer: if the window is deleted once it closes, d becomes null, which the
        // checks below allow for.
        if (command == "Close")
            d->close();
        else
            trigger(command == "Save" ? MenuName("mnuSaveregItem") : MenuName("mnuSaveItem"));

        // The file is written unless another program changed it and the user answered No.
        const bool saved = !changed || overwrite;
        const QStringList questions = prompter().messages.filter(QStringLiteral("Another program has changed"));
        QCOMPARE(questions.size(), changed ? 1 : 0);
        if (changed) {
            // The question starts with the path and a blank line and ends by asking to overwrite.
            // Its title and style are read at the same index as the message.
            QVERIFY(questions[0].startsWith(page + QStringLiteral("\n\n")));
            QVERIFY(questions[0].endsWith(QStringLiteral("Do you want to overwrite it?")));
            const qsizetype asked = prompter().messages.indexOf(questions[0]);
            QCOMPARE(prompter().titles.value(asked), QStringLiteral("File Changed"));
            // Enter keeps the other program's text.
            QCOMPARE(prompter().styles.value(asked), Prompter::YesNo | Prompter::Exclamation | Prompter::DefaultButton2);
        }
        QVERIFY(!prompter().messages.contains(CannotSave));
        QCOMPARE(contents(page), saved ? QByteArray("<p>mine</p>") : QByteArray("<p>theirs</p>\r\n"));
        // A deleted window counts as saved, since it could only close after a successful save.
        QCOMPARE(d.isNull() || d->Saver, saved);
        if (command == "Close")
            QCOMPARE(w.documents().contains(d.data()), !saved);
        if (!saved || command == "Close")
            return;
        // What this save wrote is what the next one compares with.
        prompter().messages.clear();
        // With the messages cleared, the follow-up checks that saving over the program's own last
        // write raises no question.
        d->Text1->setText("<p>mine again</p>");
        trigger("mnuSaveregItem");
        QVERIFY(prompter().messages.isEmpty());
        QCOMPARE(contents(page), QByteArray("<p>mine again</p>"));
    }

    // A file keeps the encoding it was read in, byte for byte. Text that encoding cannot hold
    // is saved as UTF-8 only when the user says so, asked before anything is written, on every
    // way of saving; No leaves the file as it was and the document unsaved (and open).
    void saveAsksBeforeChangingTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // page.htm
        QTest::addColumn<QString>("added");    // before "</p>"
        QTest::addColumn<QString>("route");    // Save, Save As, Close, Close All, Exit
        QTest::addColumn<int>("answer");       // to the question; 0: not asked
        QTest::addColumn<QByteArray>("saved"); // what the file saved to holds; empty: as before
        QTest::addColumn<QString>("declared"); // the declaration the question names
        QTest::addColumn<QString>("named");    // the first character it names, and where

        const QByteArray latin1Page("<meta charset=\"iso-8859-1\">\r\n<p>caf\xE9</p>\r\n");
        const QByteArray asUtf8("<meta charset=\"iso-8859-1\">\r\n<p>caf\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</p>\r\n");
        // The euro sign fits Windows-1252 but the emoji does not, so the question names the emoji
        // as the first character the encoding cannot hold.
        const QString euroEmoji = QStringLiteral("\u20AC\U0001F600");
        const QString emojiNamed = QStringLiteral("\"\U0001F600\" (U+1F600), on line 2.");
        // Adding only the euro sign needs no question: the euro goes into the single-byte encoding
        // and the rest of the file is unchanged.
        QTest::newRow("euro fits Windows-1252") << latin1Page << QStringLiteral("\u20AC") << "Save" << 0
                                                << QByteArray("<meta charset=\"iso-8859-1\">\r\n<p>caf\xE9\x80</p>\r\n")
                                                << "" << "";
        // Each saving route gets a Yes row that writes asUtf8 and a No row that writes nothing.
        for (const char *route : {"Save", "Save As", "Close", "Close All", "Exit"}) {
            QTest::addRow("emoji, %s, Yes", route) << latin1Page << euroEmoji << route << int(Prompter::Yes) << asUtf8
                                                   << "iso-8859-1" << emojiNamed;
            QTest::addRow("emoji, %s, No", route) << latin1Page << euroEmoji << route << int(Prompter::No) << QByteArray()
                                                  << "iso-8859-1" << emojiNamed;
        }
        // Without a declaration, the question leaves out the declaration sentence, and LF line
        // ends stay LF in the UTF-8 output.
        QTest::newRow("no declaration, LF kept") << QByteArray("<p>caf\xE9</p>\n") << QStringLiteral("\u4E2D") << "Save"
                                                 << int(Prompter::Yes) << QByteArray("<p>caf\xC3\xA9\xE4\xB8\xAD</p>\n")
                                                 << "" << QStringLiteral("\"\u4E2D\" (U+4E2D), on line 1.");
        // A page that declares UTF-8 but holds a byte UTF-8 cannot read is still asked about, and
        // the question leaves out the declaration sentence because declared is empty.
        QTest::newRow("declared UTF-8 already") << QByteArray("<meta charset=utf-8><p>caf\xE9</p>")
                                                << QStringLiteral("\U0001F600") << "Save" << int(Prompter::Yes)
                                                << QByteArray("<meta charset=utf-8><p>caf\xC3\xA9\xF0\x9F\x98\x80</p>")
                                                << "" << QStringLiteral("\"\U0001F600\" (U+1F600), on line 1.");
        // Files already in UTF-8 or UTF-16 can hold any character, so they save without a
        // question. The UTF-16 one grows from 18 to 22 bytes, the emoji's two UTF-16 units, and
        // keeps its byte-order mark.
        QTest::newRow("UTF-8 file") << QByteArray("<p>caf\xC3\xA9</p>") << QStringLiteral("\U0001F600") << "Save" << 0
                                    << QByteArray("<p>caf\xC3\xA9\xF0\x9F\x98\x80</p>") << "" << "";
        QTest::newRow("UTF-16 file") << QByteArray("\xFF\xFE<\0p\0>\0\xE9\0<\0/\0p\0>\0", 18)
                                     << QStringLiteral("\U0001F600") << "Save" << 0
                                     << QByteArray("\xFF\xFE<\0p\0>\0\xE9\0\x3D\xD8\x00\xDE<\0/\0p\0>\0", 22) << "" << "";
    }
    void saveAsksBeforeChangingTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, added);
        QFETCH(QString, route);
        QFETCH(int, answer);
        QFETCH(QByteArray, saved);
        QFETCH(QString, declared);
        QFETCH(QString, named);
        const QString page = path("page.htm");
        // Save As writes copy.htm, which leaves page.htm to be checked as untouched.
        const QString target = route == "Save As" ? path("copy.htm") : page;
        write(page, bytes);
        MDIform1 &w = start();
        QPointer<DocumentWindow> d = w.ActiveForm();
        QVERIFY(d->loadFile(page));
        // added goes before every "</p>". Each fixture has exactly one, so the text is the file's
        // own with added inside the paragraph.
        const QString text = d->Text1->Text().replace("</p>", added + "</p>");
        d->Text1->setText(text);
        // Saver false makes Close, Close All and Exit ask whether to save.
        d->Saver = false;

        if (route == "Save As")
            prompter().saveAnswers << target;
        // For the closing routes, the save question comes first and is answered Yes, then the
        // encoding answer follows; rows with answer 0 queue nothing more.
        if (route.startsWith("Close") || route == "Exit")
            prompter().answers << Prompter::Yes; // save the document
        if (answer)
            prompter().answers << Prompter::Answer(answer);
        bool exited = false;
        if (route == "Save")
            trigger("mnuSaveregItem");
        else if (route == "Save As")
            trigger("mnuSaveItem");
        else if (route == "Close")
            trigger("mnuClose");
        else if (route == "Close All")
            trigger("mnuCloseAll");
        else
            exited = w.close();

        // The encoding question is found by its title, and its message and style are read at that
        // index; it must be asked exactly once on every route.
        const qsizetype asked = prompter().titles.indexOf("Encoding Change");
        QCOMPARE(asked >= 0, answer != 0);
        QCOMPARE(prompter().titles.count("Encoding Change"), answer ? 1 : 0);
        if (answer) {
            const QString question = prompter().messages[asked];
            // The question names Windows-1252 as the encoding even for a page declaring
            // iso-8859-1, then names the first character that does not fit, with its code point
            // and line.
            QVERIFY2(question.startsWith(target + "\n\nThe text has characters that this file's encoding, Windows-1252, "
                                                  "cannot hold. The first is "),
                     qPrintable(question));
            QVERIFY2(question.contains("cannot hold. The first is " + named + "\n\n"), qPrintable(question));
            QCOMPARE(question.contains(QStringLiteral("The page declares its encoding as \"%1\", on line 1").arg(declared)),
                     !declared.isEmpty());
            QCOMPARE(question.contains("The page declares"), !declared.isEmpty());
            QVERIFY(question.endsWith("Do you want to save it as UTF-8? No leaves the file as it is."));
            // The second button, No, is the default, so Enter leaves the file alone.
            QCOMPARE(prompter().styles[asked], Prompter::YesNo | Prompter::Exclamation | Prompter::DefaultButton2);
        }
        QVERIFY(!prompter().messages.contains(CannotSave));

        const bool written = !saved.isEmpty();
        QCOMPARE(contents(target), written ? saved : (route == "Save As" ? QByteArray("<none>") : bytes));
        if (route == "Save As")
            QCOMPARE(contents(page), bytes);
        const bool closes = route.startsWith("Close") || route == "Exit";
        // A cancelled save keeps the window (and the program) open, as a failed one does.
        const bool open = w.documents().contains(d.data());
        // A closing route keeps the window open when nothing was written, and Exit reports the
        // window closed only after a write.
        QCOMPARE(open, !(closes && written));
        QCOMPARE(exited, route == "Exit" && written);
        QCOMPARE(w.RecentFiles.value(0), written ? target : QString());
        // An open window keeps its text, and its caption moves to the target only after a write.
        if (open) {
            QCOMPARE(d->Saver, written);
            QCOMPARE(d->Caption(), written ? target : page);
            QCOMPARE(d->Text1->Text(), text);
        }
        // Only a Yes answer with the window still open leaves something to save again.
        if (answer != Prompter::Yes || !open)
            return;
        // The file is UTF-8 now, and saved without a question from then on.
        prompter().messages.clear();
        // Another emoji is appended. Because the file is now UTF-8, the save asks nothing and the
        // file ends with the emoji's four UTF-8 bytes.
        d->Text1->setText(text + "\U0001F600");
        trigger("mnuSaveregItem");
        QVERIFY(prompter().messages.isEmpty());
        QCOMPARE(contents(target), saved + "\xF0\x9F\x98\x80");
    }

    // A save in place that fails half way says where the whole old file is kept.
    void failedSaveInPlaceNamesTheKeptCopy()
    {
        const QString page = path("page.htm");
        write(page, "<p>old</p>\r\n");
        // Gives page.htm a second hard link, link.htm, before the document loads it; ::link
        // returns 0 on success.
        QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(path("link.htm")).constData()), 0);
        MDIform1 &w = start();
        DocumentWindow *d = w.ActiveForm();
        QVERIFY(d->loadFile(page));
        d->Text1->setText("<p>new</p>");
        d->Saver = false;

        // The hook answers true for every write step except CopyKept. The checks below expect the
        // kept copy of the old text to be made and the save itself to fail.
        setInPlaceWriteFault([](InPlaceWriteStep step, const QString &) { return step != InPlaceWriteStep::CopyKept; });
        // The guard clears the hook when the case returns, including when a failed check returns
        // early, so later cases save normally.
        const auto restore = qScopeGuard([] { setInPlaceWriteFault({}); });
        trigger("mnuSaveregItem");

        QCOMPARE(prompter().messages.size(), 1);
        const QString message = prompter().messages[0];
        QVERIFY(message.startsWith(CannotSave + QStringLiteral("\n\n")));
        // The message's last line is the kept copy's path; the copy must sit in the same folder
        // and hold the old bytes.
        const QString kept = message.section(u'\n', -1);
        QCOMPARE(QFileInfo(kept).absolutePath(), m_dir.path());
        QCOMPARE(contents(kept), QByteArray("<p>old</p>\r\n"));
        // The failed save leaves the document unsaved and the recent list empty.
        QVERIFY(!d->Saver);
        QCOMPARE(w.RecentFiles, QStringList(4, QString()));
    }

    // --- open ------------------------------------------------------------------------------------

    void openSeveralFiles()
    {
        write(path("a.htm"), "<p>a</p>");
        write(path("b.htm"), "<p>b</p>");
        MDIform1 &w = start();
        // One picker returns both paths. They open in order, so b.htm ends up active.
        prompter().openAnswers << QStringList{path("a.htm"), path("b.htm")};
        trigger("mnuOpenItem");

        QCOMPARE(prompter().pickers,
                 QStringList{QStringLiteral("open %1 %2").arg(m_dir.path(), DocumentCommands::DocumentFilter)});
        // Text5 shows three documents: the starting one and the two that were opened.
        QCOMPARE(w.Text5->text(), QStringLiteral("3"));
        QCOMPARE(w.ActiveForm()->Caption(), path("b.htm"));
        const QList<DocumentWindow *> documents = w.documents();
        // Index 0 is the starting document, so the opened ones are at 1 and 2.
        for (int i = 1; i <= 2; ++i) {
            DocumentWindow *d = documents.value(i);
            QCOMPARE(d->Caption(), path(i == 1 ? "a.htm" : "b.htm"));
            QCOMPARE(d->Text1->Text(), i == 1 ? QStringLiteral("<p>a</p>") : QStringLiteral("<p>b</p>"));
            QVERIFY(d->Saver);
            // Each was coloured while it was the active one.
            QCOMPARE(CharFormat::color(d->Text1->formatAt(0)), w.Color5);
        }
        QVERIFY(prompter().messages.isEmpty());
        // The busy cursor must be restored: the mouse pointer back to 0 and no override cursor
        // left on the application.
        QCOMPARE(w.MousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void openStopsAtAFileThatCannotBeRead()
    {
        write(path("b.htm"), "<p>b</p>");
        MDIform1 &w = start();
        // gone.htm does not exist and comes first. After its message the open stops, so b.htm is
        // never loaded.
        prompter().openAnswers << QStringList{path("gone.htm"), path("b.htm")};
        trigger("mnuOpenItem");
        QCOMPARE(prompter().messages, QStringList{"File Unavailable."});
        // There are two documents: the starting one, and an empty one captioned New that is left
        // active.
        QCOMPARE(w.Text5->text(), QStringLiteral("2"));
        QCOMPARE(w.ActiveForm()->Caption(), QStringLiteral("New"));
        QVERIFY(w.ActiveForm()->Text1->Text().isEmpty());
        QCOMPARE(w.MousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void openRecentFile()
    {
        write(path("a.htm"), "<p>a</p>");
        SettingsStore &store = SettingsStore::instance();
        // Slot 0 names a missing file and slot 1 a real one.
        store.write("QX", "RecentFiles", "0", path("gone.htm"));
        store.write("QX", "RecentFiles", "1", path("a.htm"));
        MDIform1 &w = start();
        const QStringList list = w.RecentFiles;

        trigger("mnuRecents(1)");
        QCOMPARE(w.ActiveForm()->Caption(), path("a.htm"));
        QCOMPARE(w.ActiveForm()->Text1->Text(), QStringLiteral("<p>a</p>"));
        QVERIFY(w.ActiveForm()->Saver);
        QVERIFY(prompter().messages.isEmpty());

        // Opening the missing entry shows File Unavailable. and leaves an empty New window,
        // bringing the count to three, while the recent list keeps the missing path in its place.
        trigger("mnuRecents(0)");
        QCOMPARE(prompter().messages, QStringList{"File Unavailable."});
        QCOMPARE(w.ActiveForm()->Caption(), QStringLiteral("New"));
        QCOMPARE(w.Text5->text(), QStringLiteral("3"));
        QCOMPARE(w.RecentFiles, list);
    }

    // Saves that never finished (the program killed while writing in place) left whole copies
    // of a file's old text beside it, or (killed while copying) the part of a copy: opening
    // the file names each of them, the partial ones as partial, and leaves them be.
    void openingNamesTheCopiesUnfinishedSavesKept_data()
    {
        QTest::addColumn<QStringList>("beside");  // files beside page.htm
        QTest::addColumn<QStringList>("named");   // the whole copies the message names, in order
        QTest::addColumn<QStringList>("partial"); // the partial ones it names, in order
        QTest::newRow("none") << QStringList{} << QStringList{} << QStringList{};
        // A copy's name is the file's full name, then ".old-" and six letters or digits; ".part"
        // after that marks a partial copy.
        QTest::newRow("one") << QStringList{"page.htm.old-a1B2c3"} << QStringList{"page.htm.old-a1B2c3"} << QStringList{};
        // The message lists names in sorted order, so Ab12Cd comes before zz0000 whatever order
        // the files were written in.
        QTest::newRow("two") << QStringList{"page.htm.old-zz0000", "page.htm.old-Ab12Cd"}
                             << QStringList{"page.htm.old-Ab12Cd", "page.htm.old-zz0000"} << QStringList{};
        // None of these match: a different file or extension, five or seven characters, an
        // underscore, no .old-, a capital P in the file name, and any suffix other than an exact
        // lowercase .part.
        QTest::newRow("other files' copies and names alike")
            << QStringList{"other.htm.old-a1B2c3", "page.html.old-a1B2c3", "page.htm.old-a1B2c", "page.htm.old-a1B2c3d",
                           "page.htm.old-a1_2c3", "page.htm.a1B2c3", "Page.htm.old-a1B2c3", "page.htm.old-a1B2c3.parts",
                           "page.htm.old-a1B2c.part", "other.htm.old-a1B2c3.part", "page.htm.old-a1B2c3.Part"}
            << QStringList{} << QStringList{};
        QTest::newRow("one partial") << QStringList{"page.htm.old-Xy12z9.part"} << QStringList{}
                                     << QStringList{"page.htm.old-Xy12z9.part"};
        QTest::newRow("two partial") << QStringList{"page.htm.old-b00000.part", "page.htm.old-a00000.part"}
                                     << QStringList{}
                                     << QStringList{"page.htm.old-a00000.part", "page.htm.old-b00000.part"};
        QTest::newRow("whole and partial") << QStringList{"page.htm.old-Xy12z9.part", "page.htm.old-a1B2c3"}
                                           << QStringList{"page.htm.old-a1B2c3"}
                                           << QStringList{"page.htm.old-Xy12z9.part"};
    }
    void openingNamesTheCopiesUnfinishedSavesKept()
    {
        QFETCH(QStringList, beside);
        QFETCH(QStringList, named);
        QFETCH(QStringList, partial);
        write(path("page.htm"), "<p>half new, ha");
        for (const QString &name : std::as_const(beside))
            write(path(name), "<p>old</p>");
        // Every row also gets folders with copy-like names, and they must never be named.
        QVERIFY(QDir().mkpath(path("page.htm.old-Folder"))); // a folder is no copy
        QVERIFY(QDir().mkpath(path("page.htm.old-Folder.part")));
        start();
        prompter().openAnswers << QStringList{path("page.htm")};
        trigger("mnuOpenItem");

        QCOMPARE(m_window->ActiveForm()->Caption(), path("page.htm"));
        const auto paths = [this](const QStringList &names) {
            QStringList all;
            for (const QString &name : names)
                all << path(name);
            return all.join(u'\n');
        };
        // When nothing matches, opening shows no message at all.
        if (named.isEmpty() && partial.isEmpty()) {
            QVERIFY(prompter().messages.isEmpty());
        } else {
            QCOMPARE(prompter().messages.size(), 1);
            QCOMPARE(prompter().titles, QStringList{"Copy Kept"});
            const QString message = prompter().messages[0];
            // A single Copy Kept message begins with the file's path and a blank line. It lists
            // whole copies after "kept beside it:" and partial ones after their own heading, one
            // path per line.
            QVERIFY(message.startsWith(path("page.htm") + "\n\n"));
            QCOMPARE(message.contains("kept beside it:\n" + paths(named) + "\n\n"), !named.isEmpty());
            QCOMPARE(message.contains(" only part of the file's earlier text:\n" + paths(partial) + "\n\n"),
                     !partial.isEmpty());
            // The wording about unfinished saves appears only when there are whole copies, and the
            // wording about copying before the change only when there are partial ones, in
            // singular or plural.
            QCOMPARE(message.contains("did not finish. "), !named.isEmpty());
            QCOMPARE(message.contains("before it changed the file") || message.contains("before they changed the file"),
                     !partial.isEmpty());
        }
        // Opening must leave every file beside page.htm unchanged.
        for (const QString &name : std::as_const(beside))
            QCOMPARE(contents(path(name)), QByteArray("<p>old</p>"));
    }

    // Every way of opening a file tells of the copy.
    void everyWayOfOpeningNamesTheKeptCopy_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : {"Open", "Open Recent File", "site pane", "command line"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void everyWayOfOpeningNamesTheKeptCopy()
    {
        QFETCH(QString, route);
        const QString page = path("page.htm");
        write(page, "<p>new</p>");
        write(path("page.htm.old-Q7w8E9"), "<p>old</p>");
        // The command-line route opens page.htm as part of starting the window.
        if (route == "command line") {
            startMainWindow(MainWindowStart().onStoredSettings().opening(page));
        } else if (route == "Open Recent File") {
            SettingsStore::instance().write("QX", "RecentFiles", "0", page);
            start();
            trigger("mnuRecents(0)");
        } else {
            start();
            prompter().openAnswers << QStringList{page};
            if (route == "Open")
                trigger("mnuOpenItem");
            else
                openSiteFile(*m_window, "page.htm");
        }
        QCOMPARE(m_window->ActiveForm()->Caption(), page);
        QCOMPARE(prompter().messages.size(), 1);
        // The copy's path appears on a line of its own in the one message, and the copy stays on
        // disk.
        QVERIFY(prompter().messages[0].contains("\n" + path("page.htm.old-Q7w8E9") + "\n"));
        QVERIFY(QFileInfo::exists(path("page.htm.old-Q7w8E9")));
    }

    // --- the bytes of a file survive every way in and out ------------------------------------------

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("route");
        // QStringEncoder produces the UTF-16 fixtures. The LE page gets an explicit byte-order
        // mark in front, and the ones named "without mark" have none.
        QStringEncoder utf16(QStringEncoder::Utf16LE);
        QStringEncoder utf16be(QStringEncoder::Utf16BE);
        const QByteArray utf16Page = QByteArray("\xFF\xFE") + QByteArray(utf16(u"<p>\u00E9\u4E2D</p>\r\n<br />\r\n"));
        // The fixtures cover several encodings, each line-end style, a missing final line end, and
        // UTF-16 with a trailing odd byte; each must come back byte for byte.
        const struct { const char *name; QByteArray bytes; } fixtures[] = {
            {"utf-8, LF", "<p>caf\xC3\xA9</p>\n<br />\n"},
            {"windows-1252, CRLF", "<p>caf\xE9 \x80 \x81</p>\r\n\r\n"},
            {"utf-16 LE, CRLF", utf16Page},
            {"utf-8 with BOM, CR", "\xEF\xBB\xBF<a>\r<b>\r"},
            {"no final line end", "<html>\n</html>"},
            {"utf-16 LE without mark", QByteArray(utf16(u"<p>\u00E9</p>\r\n<br />\r\n"))},
            {"utf-16 BE without mark, LF", QByteArray(utf16be(u"<p>\u4E2D</p>\n<br />\n"))},
            {"utf-16 LE, odd length", utf16Page + '\x01'},
            {"utf-16 BE without mark, odd length", QByteArray(utf16be(u"<a>\r\n</a>")) + '\x00'},
        };
        for (const auto &fixture : fixtures) {
            // Every fixture runs three ways: opened from the picker or from the recent menu, then
            // saved in place or saved as a copy.
            for (const char *route : {"open, save", "open, save as", "recent, save"})
                QTest::addRow("%s, %s", fixture.name, route) << fixture.bytes << QString::fromLatin1(route);
        }
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, route);
        write(path("page.htm"), bytes);
        // The path is stored before start() so the recent route has an entry in slot 0.
        SettingsStore::instance().write("QX", "RecentFiles", "0", path("page.htm"));
        MDIform1 &w = start();
        if (route.startsWith("recent")) {
            trigger("mnuRecents(0)");
        } else {
            prompter().openAnswers << QStringList{path("page.htm")};
            trigger("mnuOpenItem");
        }
        QCOMPARE(w.ActiveForm()->Caption(), path("page.htm"));
        if (route.endsWith("save as")) {
            prompter().saveAnswers << path("copy.htm");
            trigger("mnuSaveItem");
            // Save As writes copy.htm, whose bytes must match the original.
            QCOMPARE(contents(path("copy.htm")), bytes);
        } else {
            // Gone before the save, so what comes back was written from the document.
            QVERIFY(QFile::remove(path("page.htm")));
            trigger("mnuSaveregItem");
            QCOMPARE(contents(path("page.htm")), bytes);
        }
        // No question may be asked on any route, including the save after page.htm was removed.
        QVERIFY(prompter().messages.isEmpty());
    }

    // --- open from the internet -------------------------------------------------------------------

    void openFromInternet_data()
    {
        QTest::addColumn<QString>("answer"); // a path on the server, "refused", "", "cancel"
        QTest::addColumn<bool>("fetched");
        QTest::newRow("page") << "/page" << true;
        QTest::newRow("refused") << "refused" << false;
        QTest::newRow("stalls") << "/stall" << false;
        // A redirect to ftp, a redirect loop and a redirect to a path with no page all fail, as
        // the refused connection does.
        QTest::newRow("redirect to ftp") << "/to-ftp" << false;
        // /hop1 redirects with 301 to an absolute /hop2 URL, which redirects with 302 and HTTP/1.0
        // to /page; after two hops the page is still fetched.
        QTest::newRow("two redirects") << "/hop1" << true;
        QTest::newRow("redirect loop") << "/loop" << false;
        QTest::newRow("not found after a redirect") << "/to-missing" << false;
        QTest::newRow("not a web address") << "file:///etc/hostname" << false;
        QTest::newRow("empty answer") << "" << false;
        QTest::newRow("cancelled") << "cancel" << false;
    }
    void openFromInternet()
    {
        QFETCH(QString, answer);
        QFETCH(bool, fetched);
        // The body has LF line ends and a single-byte é, so the fetched text and the saved file
        // show whether both are converted on the way in and restored on the way out.
        const QByteArray body = "<html>\n<p>caf\xE9</p>\n</html>\n"; // windows-1252, LF
        HttpServer server;
        server.page("/page", body);
        server.stall("/stall");
        server.redirect("/to-ftp", "ftp://127.0.0.1/page");
        server.redirect("/hop1", server.url("/hop2").toEncoded(), 301);
        server.redirect("/hop2", "/page", 302, "HTTP/1.0");
        server.redirect("/loop", "/loop");
        server.redirect("/to-missing", "/missing");
        RefusingPort refusing;

        MDIform1 &w = start();
        // The prompter's reply to the input box is nullopt for a cancel, the refusing port's URL,
        // a server URL for paths, or the raw answer otherwise.
        if (answer == "cancel")
            prompter().inputs << std::nullopt;
        else if (answer == "refused")
            prompter().inputs << QStringLiteral("http://127.0.0.1:%1/").arg(refusing.port());
        else if (answer.startsWith('/'))
            prompter().inputs << server.url(answer).toString();
        else
            prompter().inputs << answer;
        FetchLimits limits;
        // The stall case gives up after 300 ms so it ends quickly; the other cases allow 20
        // seconds.
        limits.stallMs = answer == "/stall" ? 300 : 20000;
        DocumentCommands::openFromInternet(w, limits);

        QCOMPARE(prompter().messages.value(0), QStringLiteral("Enter URL (Must Be Connected to ISP)"));
        // An empty or cancelled answer creates no window: one document stays open and NewNum is
        // still 1.
        if (answer.isEmpty() || answer == "cancel") {
            QCOMPARE(w.Text5->text(), QStringLiteral("1"));
            QCOMPARE(w.NewNum, 1);
            return;
        }
        // Any other answer opens a window titled New 2 before fetching. The window is kept even
        // when the fetch fails, marked saved, with the status message cleared.
        QCOMPARE(w.Text5->text(), QStringLiteral("2"));
        QCOMPARE(w.NewNum, 2);
        DocumentWindow *d = w.ActiveForm();
        QCOMPARE(d->Caption(), QStringLiteral("New 2"));
        QVERIFY(d->Saver);
        QCOMPARE(w.StatusBar1->panelText(StatusPanel::Message), QString());
        // A failed fetch adds Unable to Establish Connection and leaves the window empty.
        if (!fetched) {
            QCOMPARE(prompter().messages.value(1), QStringLiteral("Unable to Establish Connection"));
            QVERIFY(d->Text1->Text().isEmpty());
            return;
        }
        QCOMPARE(prompter().messages.size(), 1);
        // The text shows the page with CRLF line ends and é decoded, coloured with Color5.
        QCOMPARE(d->Text1->Text(), QStringLiteral("<html>\r\n<p>caf\u00E9</p>\r\n</html>\r\n"));
        QCOMPARE(CharFormat::color(d->Text1->formatAt(0)), w.Color5);
        // Saved, the page has the bytes it came with.
        prompter().saveAnswers << path("fetched.htm");
        trigger("mnuSaveregItem");
        // Saving writes the bytes as they arrived, LF line ends and single-byte é included.
        QCOMPARE(contents(path("fetched.htm")), body);
    }

    // A page that trickles in keeps the program answering: the progress shows what has
    // arrived, and cancelling, every way the dialog offers, ends the fetch without a
    // message, leaving the empty window.
    void openFromInternetCanBeCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Return on Cancel") << "Return";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close box";
    }
    void openFromInternetCanBeCancelled()
    {
        QFETCH(QString, how);
        HttpServer server;
        // The slow page arrives in pieces, long enough for the progress dialog to show and be
        // cancelled.
        server.slow("/slow", 100000, 20);
        MDIform1 &w = start();
        prompter().inputs << server.url("/slow").toString();

        QString shownProgress;
        bool ended = false;
        // run() starts the fetch, and the single step handles the modal progress dialog; the count
        // it returns is checked to be 1.
        const int steps = ModalSteps()
            .then<QProgressDialog>([&](QProgressDialog &dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("fetchProgress"));
                // The step waits for the label to report received data before reading it, so the
                // dialog is checked while bytes are still arriving.
                QVERIFY(QTest::qWaitFor([&dialog] { return dialog.labelText().contains("received"); }, 30000));
                shownProgress = dialog.labelText();
                // Keys go where the user's would: to the dialog once it has the keyboard.
                QVERIFY(QTest::qWaitFor([&dialog] {
                    QWidget *focus = QApplication::focusWidget();
                    return dialog.isActiveWindow() && focus && (focus == &dialog || dialog.isAncestorOf(focus));
                }, 30000));
                // Each way acts as a user would: clicking the Cancel button, pressing Return or
                // Escape on the focused widget, or closing the dialog.
                if (how == "Cancel")
                    dialog.findChild<QPushButton *>("fetchCancel")->click();
                else if (how == "Return")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                else if (how == "Escape")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                else
                    dialog.close();
                // A way that does not cancel would leave the page trickling in for half an
                // hour: the steps close the dialog after this, and the test fails.
                ended = QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 30000);
            })
            .run([&w] { DocumentCommands::openFromInternet(w); });

        QCOMPARE(steps, 1);
        QVERIFY(ended);
        QVERIFY(shownProgress.startsWith("Getting code from online web page."));
        // Only the URL prompt appears, because cancelling raises no error message.
        QCOMPARE(prompter().messages, QStringList{"Enter URL (Must Be Connected to ISP)"});
        DocumentWindow *d = w.ActiveForm();
        // The window New 2 stays open and empty, with no status message left.
        QCOMPARE(d->Caption(), QStringLiteral("New 2"));
        QVERIFY(d->Text1->Text().isEmpty());
        QCOMPARE(w.StatusBar1->panelText(StatusPanel::Message), QString());
    }

    // What is no file to edit is refused with a message; the other documents keep their
    // unsaved text.
    void openRefusesWhatIsNoFileToEdit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("named pipe") << "pipe.htm" << "This is not a file that can be opened as a document";
        QTest::newRow("folder") << "folder.htm" << "This is not a file that can be opened as a document";
        QTest::newRow("too large") << "huge.htm" << "This file is too large to edit. Documents of up to 64 MB";
    }
    void openRefusesWhatIsNoFileToEdit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString file = path(kind);
        if (kind == "pipe.htm") {
            // mkfifo makes a named pipe. Opening one for reading blocks until a writer appears, so
            // the refusal has to come before any read.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == "folder.htm") {
            QVERIFY(QDir(m_dir.path()).mkdir(kind));
        } else {
            QFile huge(file);
            // Resizing to one byte past MaxDocumentFileBytes makes the file too large without
            // writing its contents.
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(MaxDocumentFileBytes + 1)); // sparse
        }
        MDIform1 &w = start();
        DocumentWindow *first = w.ActiveForm();
        // This unsaved text in the first document must survive the refused open.
        first->Text1->setText("unsaved work");

        prompter().openAnswers << QStringList{file};
        trigger("mnuOpenItem");
        QCOMPARE(prompter().messages.size(), 1);
        // The message starts with the path and a blank line, then gives the reason.
        QVERIFY2(prompter().messages.value(0).startsWith(file + "\n\n" + message), qPrintable(prompter().messages.value(0)));
        // There are two documents: the starting one and an empty New window left active.
        QCOMPARE(w.Text5->text(), QStringLiteral("2"));
        QCOMPARE(w.ActiveForm()->Caption(), QStringLiteral("New"));
        QVERIFY(w.ActiveForm()->Text1->Text().isEmpty());
        QCOMPARE(first->Text1->Text(), QStringLiteral("unsaved work"));
        QCOMPARE(w.MousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // --- close and the site pane's buttons ------------------------------------------------------

    void closeAndButtons()
    {
        write(path("a.htm"), "<p>a</p>");
        MDIform1 &w = start();
        SitePane &pane = *w.Picture11;

        prompter().openAnswers << QStringList{path("a.htm")};
        pane.command44(DocumentButton::Open)->click();
        QCOMPARE(w.ActiveForm()->Caption(), path("a.htm"));

        w.ActiveForm()->Text1->setText("edited");
        // Save on a file with a name writes in place without a picker.
        pane.command44(DocumentButton::Save)->click();
        QCOMPARE(contents(path("a.htm")), QByteArray("edited"));

        prompter().saveAnswers << path("b.htm");
        pane.command44(DocumentButton::SaveAs)->click();
        QCOMPARE(w.ActiveForm()->Caption(), path("b.htm"));

        // Close on b.htm, saved just before, closes without asking. mnuClose then closes the
        // starting document, leaving none.
        pane.command44(DocumentButton::Close)->click();
        QCOMPARE(w.Text5->text(), QStringLiteral("1"));
        trigger("mnuClose");
        QCOMPARE(w.Text5->text(), QStringLiteral("0"));
        DocumentCommands::close(w); // nothing left: nothing happens
        QCOMPARE(w.Text5->text(), QStringLiteral("0"));
        // No question was raised at any step, since every document that closed was either saved or
        // untouched.
        QVERIFY(prompter().messages.isEmpty());
    }
};

// QTEST_MAIN runs each private slot as a test case, calling init before each one and cleanup after
// it.
QTEST_MAIN(TstDocumentCommands)
#include "tst_documentcommands.moc"
