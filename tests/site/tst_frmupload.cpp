/*
 * Drives the FTP upload dialog end to end against a local FTP server that is started once for the
 * whole run. That server's root is a temporary folder, emptied and given a fresh "www" folder
 * before each test. Each test builds a site folder of files with known bytes, opens the form on it
 * and fills the server fields. It then selects files by clicking the list as a user would and
 * presses Upload. Outcomes are read from the prompter's messages, the form's labels and enabled
 * state, and a byte-for-byte comparison of what lands on the server; slowed or restricted servers
 * are started per test where a transfer must be caught in flight or refused.
 */
#include "site/filelist.h"
#include "site/frmupload.h"
#include "site/ftptransfer.h"
#include "platform/protectedsetting.h"
#include "platform/settingsstore.h"
#include "support/ftpserver.h"
#include "support/modalsteps.h"
#include "support/scriptedprompter.h"
#include "support/testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <map>

using Files = std::map<QString, QByteArray>;

// Records what the server holds at the moment a message is shown.
class WatchingPrompter : public ScriptedPrompter
{
public:
    // When set, runs before the message is passed on to the scripted prompter, so it sees the
    // server as it is at the moment the message appears. init clears it, so a lambda bound to a
    // finished test's locals is never called.
    std::function<void()> onMessage;
    Answer message(const QString &text, int buttonsAndIcon, const QString &title) override
    {
        if (onMessage)
            onMessage();
        return ScriptedPrompter::message(text, buttonsAndIcon, title);
    }
};

// The upload dialog against a real FTP server on 127.0.0.1 whose "/" is a temporary folder.
// The poll timer runs fast here; its real interval is checked on its own.
class TstFrmUpload : public QObject
{
    Q_OBJECT

    static constexpr int WaitMs = 20000;
    const QString User = QStringLiteral("webmaster");
    const QString Password = QStringLiteral("s3cret ftp");

    TestSettings m_settings;
    WatchingPrompter m_prompter;
    // Served as "/" by the one FTP server that lives for the whole run; init empties it between
    // tests.
    QTemporaryDir m_serverRoot;
    std::unique_ptr<FtpServer> m_server;
    // Recreated by each makeSite call, and dropped in cleanup only after the form is gone.
    std::unique_ptr<QTemporaryDir> m_site;
    std::unique_ptr<FrmUpload> m_form;

    // Finds a child of the open form by object name. When none matches, it warns with the name and
    // returns null, so a renamed control is named in the log.
    template <typename T = QWidget>
    T *control(const char *name) const
    {
        auto *found = m_form->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    QLineEdit *box(const char *name) const { return control<QLineEdit>(name); }
    FileList *fileList() const { return control<FileList>("File1"); }

    // Distinct contents that a text-mode transfer would change: NUL, CR, LF, high bytes.
    static QByteArray contentFor(const QString &name)
    {
        // For "a.htm" one block is 5 name bytes, 4 line-end bytes and the 256 byte values, so 265
        // bytes, and the 40 repeats make 10600 bytes. Putting the name first keeps each file's
        // contents unlike the others'.
        QByteArray bytes = name.toUtf8() + "\r\n\n\r";
        for (int i = 0; i < 256; ++i)
            bytes += char(i);
        return bytes.repeated(40);
    }
    void makeSite(const QStringList &names)
    {
        m_site = std::make_unique<QTemporaryDir>();
        for (const QString &name : names) {
            QFile f(m_site->filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contentFor(name));
        }
    }
    // Maps each plain file name of the folder, hidden ones included, to its bytes. Subfolders are
    // not listed, so a root holding only "www" reads as empty, and a file that cannot be opened is
    // left out.
    static Files filesIn(const QString &folder)
    {
        Files files;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(folder).filePath(name));
            if (f.open(QIODevice::ReadOnly))
                files[name] = f.readAll();
        }
        return files;
    }
    // Fails the test when the file cannot be opened or when fewer bytes than given are written.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // A file of the folder, other than those named, that has begun to fill.
    static QString arrivingFile(const QString &folder, const QStringList &known)
    {
        // A size above zero means bytes have begun to reach the server; a file that exists but is
        // still empty does not count.
        for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (!known.contains(info.fileName()) && info.size() > 0)
                return info.fileName();
        }
        return QString();
    }
    static Files expectedFiles(const QStringList &names)
    {
        Files files;
        for (const QString &name : names)
            files[name] = contentFor(name);
        return files;
    }
    // The 10 ms default poll keeps the tests quick; the interval the form really starts with,
    // 1500, is checked in openerFillsTheFormFromSettings.
    void openForm(int pollMs = 10)
    {
        m_form = std::make_unique<FrmUpload>(m_site->path());
        control<QTimer>("TimFiler")->setInterval(pollMs);
        m_form->show();
    }
    void fill(const QString &server, const QString &user, const QString &password,
              const QString &directory)
    {
        box("txtServer")->setText(server);
        box("txtUserName")->setText(user);
        box("txtpassword")->setText(password);
        box("txtDirectory")->setText(directory);
    }
    // One click on each, as the user selects and deselects.
    void click(const QStringList &names)
    {
        FileList *list = fileList();
        for (const QString &name : names) {
            // An exact match with a count of one, so the click cannot land on a different or
            // missing row. A click on the centre of the row toggles it, so naming a file twice
            // deselects it.
            const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(items.first()).center());
        }
    }
    void upload() { QTest::mouseClick(control<QPushButton>("cmdUpload"), Qt::LeftButton); }
    // True only when the list and all four entry fields are enabled. The upload disables them
    // while it runs, and every stop checked here enables them again.
    bool fieldsEnabled() const
    {
        for (const char *name : {"File1", "txtServer", "txtUserName", "txtpassword", "txtDirectory"}) {
            if (!control(name)->isEnabled())
                return false;
        }
        return true;
    }

private slots:
    // One server for the run; a test that needs a slowed or restricted server starts its own on
    // its own folder.
    void initTestCase()
    {
        QVERIFY(m_serverRoot.isValid());
        m_server = std::make_unique<FtpServer>(m_serverRoot.path(), User, Password);
        QVERIFY2(m_server->waitUntilReady(), "the FTP server did not start");
    }

    void init()
    {
        // Removes every entry, folders recursively, and remakes an empty "www", so each test
        // starts from the same server state. The prompter's record and hook are reset for the same
        // reason.
        QDir root(m_serverRoot.path());
        for (const QString &entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            QFileInfo info(root.filePath(entry));
            QVERIFY(info.isDir() ? QDir(info.filePath()).removeRecursively() : QFile::remove(info.filePath()));
        }
        QVERIFY(root.mkdir(QStringLiteral("www")));
        m_prompter.messages.clear();
        m_prompter.onMessage = nullptr;
    }

    void cleanup()
    {
        // The form, built on the site folder's path, is destroyed before that folder is removed.
        m_form.reset();
        m_site.reset();
    }

    void uploadsSelectedFilesOneAfterAnother()
    {
        makeSite({"a.htm", "b.css", "c.png", "d.txt", "e.js"});
        openForm();
        fill(m_server->address(), User, Password, QStringLiteral("www"));
        // b.css is clicked twice and so ends deselected; a.htm, c.png and e.js stay selected.
        click({"a.htm", "c.png", "b.css", "e.js", "b.css"});
        // A copy the server holds is replaced.
        writeFile(m_serverRoot.filePath("www/a.htm"), "old copy");
        Files atCompletion;
        // Taken when "Upload Completed" is shown, so it proves every file was whole on the server
        // before the user was told.
        m_prompter.onMessage = [&] { atCompletion = filesIn(m_serverRoot.filePath("www")); };

        upload();
        // Checked at once after the click. By then the directory has been rewritten with a leading
        // and a trailing slash, the first file's name shows and the fields are locked, before any
        // transfer ends.
        QCOMPARE(box("txtDirectory")->text(), QStringLiteral("/www/"));
        QCOMPARE(control<QLabel>("lblStatus")->text(), QStringLiteral("SENDING a.htm"));
        QVERIFY(!fieldsEnabled());

        QTRY_VERIFY_WITH_TIMEOUT(!m_form->isVisible(), WaitMs);
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(m_prompter.messages, QStringList{"Upload Completed"});
        const Files expected = expectedFiles({"a.htm", "c.png", "e.js"});
        QVERIFY(atCompletion == expected);
        // The same set is found afterwards and nothing is at the root: the old "a.htm" was
        // replaced, and no other file was left in "www".
        QVERIFY(filesIn(m_serverRoot.filePath("www")) == expected);
        QVERIFY(filesIn(m_serverRoot.path()).empty());
    }

    void emptyDirectoryUploadsToRootWithNamesIntact()
    {
        // The last: 252 bytes in UTF-8, as long as a name may be.
        const QStringList names{"my page #2.htm", "\u00fcber 100%.txt", "it's \"quoted\" & ;.htm",
                                QString(83, QChar(0x65e5)) + ".ht"};
        makeSite(names);
        openForm();
        // An empty directory sends the files to "/", and the field stays empty rather than being
        // rewritten.
        fill(m_server->address(), User, Password, QString());
        click(names);

        upload();
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->isVisible(), WaitMs);
        QCOMPARE(m_prompter.messages, QStringList{"Upload Completed"});
        QCOMPARE(box("txtDirectory")->text(), QString());
        QVERIFY(filesIn(m_serverRoot.path()) == expectedFiles(names));
    }

    void failuresStopTheUpload_data()
    {
        QTest::addColumn<QString>("server"); // "" for the test server
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("message");

        // Only the refused row, which has no scheme, fails on connecting. Every other row gets the
        // general error.
        QTest::newRow("refused port, no scheme") << "127.0.0.1:%refused" << Password << "www"
                                                 << "Cannot connect to host.";
        QTest::newRow("wrong password") << "" << "wrong" << "www" << "Error sending files";
        QTest::newRow("missing remote folder") << "" << Password << "nosuch" << "Error sending files";
        QTest::newRow("other scheme") << "http://127.0.0.1:%port" << Password << "www"
                                      << "Error sending files";
        QTest::newRow("local file scheme") << "file:///tmp" << Password << "www" << "Error sending files";
    }
    void failuresStopTheUpload()
    {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(QString, directory);
        QFETCH(QString, message);
        // Holds a port that refuses connections for the whole test. The placeholders take its
        // number and the test server's port.
        const RefusingPort refused;
        server.replace(QLatin1String("%refused"), QString::number(refused.port()));
        server.replace(QLatin1String("%port"), QString::number(m_server->port()));

        makeSite({"a.htm", "b.htm"});
        openForm();
        fill(server.isEmpty() ? m_server->address() : server, User, password, directory);
        click({"a.htm", "b.htm"});
        upload();

        QTRY_VERIFY_WITH_TIMEOUT(!m_prompter.messages.isEmpty(), WaitMs);
        QCOMPARE(m_prompter.messages, QStringList{message});
        // After any of these failures the form stays open with its fields usable, the status
        // cleared, the poll timer stopped and nothing in "www".
        QVERIFY(m_form->isVisible());
        QVERIFY(fieldsEnabled());
        QCOMPARE(control<QLabel>("lblStatus")->text(), QString());
        QVERIFY(!control<QTimer>("TimFiler")->isActive());
        QVERIFY(filesIn(m_serverRoot.filePath("www")).empty());
    }

    // A server that goes away while a file is on its way: the upload stops with an error,
    // never "Upload Completed", and the fields can be used again.
    void serverLostMidTransferIsAnError()
    {
        QTemporaryDir slowRoot;
        // Slowed by its fourth argument, so the 8 MiB file is still on its way when the server is
        // destroyed.
        auto slow = std::make_unique<FtpServer>(slowRoot.path(), User, Password, 64 * 1024);
        QVERIFY(slow->waitUntilReady());
        makeSite({"a.htm"});
        writeFile(m_site->filePath("big.bin"), QByteArray(8 * 1024 * 1024, 'x'));
        openForm();
        fill(slow->address(), User, Password, QString());
        click({"a.htm", "big.bin"});
        upload();
        // a.htm is in place before the next file starts.
        QTRY_COMPARE_WITH_TIMEOUT(control<QLabel>("lblStatus")->text(), QStringLiteral("SENDING big.bin"), WaitMs);
        // Waits for a file other than a.htm to hold bytes, so the server is destroyed with big.bin
        // partly sent rather than before it started.
        QTRY_VERIFY_WITH_TIMEOUT(!arrivingFile(slowRoot.path(), {"a.htm"}).isEmpty(), WaitMs);

        // Destroying the server ends the connection mid-transfer.
        slow.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!m_prompter.messages.isEmpty(), WaitMs);
        QCOMPARE(m_prompter.messages, QStringList{"Error sending files"});
        QVERIFY(m_form->isVisible());
        QVERIFY(fieldsEnabled());
        QCOMPARE(control<QLabel>("lblStatus")->text(), QString());
    }

    // A file that fails after others arrived stops the upload there; the next press starts
    // again at the first selected file.
    void failedFileIsReportedAndUploadStartsAgain()
    {
        makeSite({"a.htm", "b.htm", "c.htm"});
        openForm();
        fill(m_server->address(), User, Password, QStringLiteral("/www"));
        click({"a.htm", "b.htm", "c.htm"});
        // Deleted after it was listed and selected, so its upload fails after a.htm has gone.
        QVERIFY(QFile::remove(m_site->filePath("b.htm")));

        upload();
        QTRY_VERIFY_WITH_TIMEOUT(!m_prompter.messages.isEmpty(), WaitMs);
        QCOMPARE(m_prompter.messages, QStringList{"Error sending files"});
        // Only a.htm arrived; c.htm, which comes after the failed file, was never sent.
        QVERIFY(filesIn(m_serverRoot.filePath("www")) == expectedFiles({"a.htm"}));
        QVERIFY(fieldsEnabled());

        // Removing the server's a.htm lets the final comparison show it was sent again, so the
        // second press started from the first selected file.
        QVERIFY(QFile::remove(m_serverRoot.filePath("www/a.htm")));
        QFile restored(m_site->filePath("b.htm"));
        QVERIFY(restored.open(QIODevice::WriteOnly));
        restored.write(contentFor("b.htm"));
        restored.close();
        m_prompter.messages.clear();
        upload();
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->isVisible(), WaitMs);
        QCOMPARE(m_prompter.messages, QStringList{"Upload Completed"});
        QVERIFY(filesIn(m_serverRoot.filePath("www")) == expectedFiles({"a.htm", "b.htm", "c.htm"}));
    }

    void missingEntriesAreNamed_data()
    {
        QTest::addColumn<QStringList>("siteFiles");
        QTest::addColumn<QStringList>("fields"); // server, user name, password
        QTest::addColumn<QString>("message");

        // The message is compared straight after the click, with no waiting, so these checks come
        // before any connection and "h" need not be a real host.
        const QString missing = QStringLiteral("User Name, Password, or Server not entered.");
        QTest::newRow("no server") << QStringList{"a.htm"} << QStringList{"", "u", "p"} << missing;
        QTest::newRow("no user name") << QStringList{"a.htm"} << QStringList{"ftp://h", "", "p"} << missing;
        QTest::newRow("no password") << QStringList{"a.htm"} << QStringList{"ftp://h", "u", ""} << missing;
        // With every entry given but no files in the site folder, the empty list gets a message of
        // its own.
        QTest::newRow("empty folder") << QStringList{} << QStringList{"ftp://h", "u", "p"}
                                      << QStringLiteral("No files to upload.");
    }
    void missingEntriesAreNamed()
    {
        QFETCH(QStringList, siteFiles);
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        makeSite(siteFiles);
        openForm();
        fill(fields[0], fields[1], fields[2], QStringLiteral("www"));
        click(siteFiles);

        upload();
        QCOMPARE(m_prompter.messages, QStringList{message});
        QVERIFY(fieldsEnabled());
        QVERIFY(m_form->isVisible());
        // The directory is left as typed; it is rewritten to "/www/" only when an upload goes
        // ahead.
        QCOMPARE(box("txtDirectory")->text(), QStringLiteral("www"));
        QVERIFY(!control<QTimer>("TimFiler")->isActive());
    }

    void nothingSelectedCompletesAtOnce()
    {
        makeSite({"a.htm", "b.htm"});
        openForm();
        fill(m_server->address(), User, Password, QStringLiteral("www"));
        // With no row clicked, completion is reported and the form closes without any waiting.
        upload();
        QCOMPARE(m_prompter.messages, QStringList{"Upload Completed"});
        QVERIFY(!m_form->isVisible());
        QVERIFY(filesIn(m_serverRoot.filePath("www")).empty());
    }

    // Closing cancels the file on its way at once: when the dialog is gone the transfer has
    // stopped, long before the throttled server could have taken the whole file. The new copy
    // travels under a name of its own, so the copy the server held stays whole (a close that
    // let the transfer run on would see the new copy put in its place), and the part that
    // arrived is removed.
    void closingCancelsTheTransferAndKeepsTheOldCopy()
    {
        QTemporaryDir slowRoot;
        FtpServer slow(slowRoot.path(), User, Password, 32 * 1024);
        QVERIFY(slow.waitUntilReady());
        // The server's copy gets distinct contents, so the final check can tell it from the 4 MiB
        // of "x" being sent.
        const QByteArray old = contentFor("the old big.bin");
        writeFile(slowRoot.filePath("big.bin"), old);
        makeSite({});
        writeFile(m_site->filePath("big.bin"), QByteArray(4 * 1024 * 1024, 'x'));
        openForm();
        fill(slow.address(), User, Password, QString());
        click({"big.bin"});
        upload();
        // A file under a name other than big.bin holding bytes shows the new copy on its way under
        // a name of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!arrivingFile(slowRoot.path(), {"big.bin"}).isEmpty(), WaitMs);

        QTest::mouseClick(control<QPushButton>("cmdExit"), Qt::LeftButton);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        // Checked straight after the click, with no waiting: the transfer has already stopped.
        QVERIFY(!m_form->findChild<FtpTransfer *>()->isExecuting());
        QCOMPARE(m_prompter.messages, QStringList());
        // Waits until the partial file is gone, leaving only the old big.bin, byte for byte.
        QTRY_VERIFY_WITH_TIMEOUT(filesIn(slowRoot.path()) == (Files{{"big.bin", old}}), WaitMs);
    }

    // A server that will not rename: the message says so, and its copy stays as it was.
    void refusedRenameKeepsTheOldCopy()
    {
        QTemporaryDir root;
        FtpServer noRename(root.path(), User, Password, 0, QStringLiteral("elradmwMT"));
        QVERIFY(noRename.waitUntilReady());
        writeFile(root.filePath("a.htm"), "old copy");
        makeSite({"a.htm", "b.htm"});
        openForm();
        fill(noRename.address(), User, Password, QString());
        click({"a.htm", "b.htm"});
        upload();

        QTRY_VERIFY_WITH_TIMEOUT(!m_prompter.messages.isEmpty(), WaitMs);
        QCOMPARE(m_prompter.messages, QStringList{"Error sending files: the server would not let a.htm replace "
                                                  "the copy it holds, which is left as it was."});
        // Only the old a.htm remains: b.htm was not sent after the refusal, and no partial copy is
        // left.
        QVERIFY(filesIn(root.path()) == (Files{{"a.htm", "old copy"}}));
        QCOMPARE(control<QLabel>("lblStatus")->text(), QString());
        QVERIFY(fieldsEnabled());
    }

    // A server that will not rename over a file: its copy goes once the new one is whole on
    // the server, the new one takes its place, and the status line says so.
    void refusedRenameOverAFileReplacesTheOldCopy()
    {
        QTemporaryDir root;
        FtpServer noOverwrite(root.path(), User, Password, 0, QStringLiteral("elradfmwMT"), false);
        QVERIFY(noOverwrite.waitUntilReady());
        writeFile(root.filePath("a.htm"), "old copy");
        makeSite({"a.htm", "b.htm", "c.htm"});
        // a.htm and c.htm have old copies on this server and b.htm has none, so only the first and
        // the last need replacing.
        writeFile(root.filePath("c.htm"), "old copy");
        openForm();
        fill(noOverwrite.address(), User, Password, QString());
        click({"a.htm", "b.htm", "c.htm"});
        Files atCompletion;
        QString statusAtCompletion;
        // Both are read when the completion message appears. The status line names just the files
        // that had copies, joined by a comma and a space.
        m_prompter.onMessage = [&] {
            atCompletion = filesIn(root.path());
            statusAtCompletion = control<QLabel>("lblStatus")->text();
        };

        upload();
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->isVisible(), WaitMs);
        QCOMPARE(m_prompter.messages, QStringList{"Upload Completed"});
        QVERIFY(atCompletion == expectedFiles({"a.htm", "b.htm", "c.htm"}));
        QCOMPARE(statusAtCompletion, QStringLiteral("The server would not rename over a.htm, c.htm: the old copy "
                                                    "was deleted once the new one had arrived whole."));
    }

    // Whatever address reaches the transfer, it speaks FTP only: never writes a local file.
    void transferSpeaksOnlyFtp()
    {
        makeSite({"a.htm"});
        FtpTransfer transfer;
        QSignalSpy finished(&transfer, &FtpTransfer::finished);
        QVERIFY(transfer.start({m_site->filePath("a.htm"), QUrl::fromLocalFile(m_site->path()).toString(),
                                "/written-by-transfer", User, Password}));
        QVERIFY(finished.wait(WaitMs));
        QCOMPARE(transfer.takeResult(), std::optional(FtpResult::Failed));
        // The site folder, which that address names, still holds only a.htm, so nothing was
        // written there.
        QCOMPARE(QDir(m_site->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"a.htm"});
    }

    // The openers' path: the form shown modally, filled from the settings, the password
    // from the secret store and shown as "*".
    void openerFillsTheFormFromSettings()
    {
        makeSite({"a.htm", "b.htm"});
        // Server and user name come from the settings store, and the password from writeProtected.
        SettingsStore &store = SettingsStore::instance();
        store.write("QuorvaneX", "Direct", "FTPURL", "ftp://example.org");
        store.write("QuorvaneX", "Direct", "FTPUserName", "webmaster");
        QVERIFY(writeProtected(QStringLiteral("abc d")));

        // A form shown without blocking is no step's: the steps run only on modal dialogs.
        QStringList seen;
        // Counts the steps that ran: one means the form came up modal exactly once and was
        // handled.
        const int steps = ModalSteps()
            .then<FrmUpload>([&seen](FrmUpload &form) {
                const auto text = [&form](const char *name) {
                    return form.findChild<QLineEdit *>(QLatin1String(name))->displayText();
                };
                auto *timer = form.findChild<QTimer *>(QStringLiteral("TimFiler"));
                auto *files = form.findChild<FileList *>(QStringLiteral("File1"));
                // displayText of the password box shows one "*" for each of its five characters,
                // while text gives the stored password. The interval is read before any test
                // shortens it.
                seen << form.objectName() << form.windowTitle() << text("txtServer") << text("txtUserName")
                     << text("txtpassword") << text("txtDirectory")
                     << form.findChild<QLineEdit *>(QStringLiteral("txtpassword"))->text()
                     << QString::number(timer->interval()) << (timer->isActive() ? "active" : "idle")
                     << QString::number(files->count())
                     << (files->selectionMode() == QAbstractItemView::MultiSelection ? "multi" : "single");
                // Closing with Exit ends the modal loop, so run can return.
                QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("cmdExit")), Qt::LeftButton);
                QVERIFY(!form.isVisible());
            })
            .run([this] { showFtpUpload(m_site->path(), nullptr); });
        QCOMPARE(steps, 1);
        QCOMPARE(seen, (QStringList{"frmUpload", "FTP File Transfer", "ftp://example.org", "webmaster",
                                    "*****", "", "abc d", "1500", "idle", "2", "multi"}));
    }
};

QTEST_MAIN(TstFrmUpload)
#include "tst_frmupload.moc"
