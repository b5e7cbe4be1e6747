/*
 * Each test builds a SettingsStore on a fresh QTemporaryDir, acts through it, and then usually
 * opens a second store on the same folder to see what reached the disk, checking files byte for
 * byte with readFileBytes and writeFileBytes. Most tests are data driven: a _data slot adds
 * columns and rows, and the test slot picks them up with QFETCH or compares against them with
 * QTEST. Two tests change HOME and XDG_CONFIG_HOME, so the values found at start are kept in
 * fields and written back after every test. Only the last test uses the shared instance(); every
 * other store is built on a folder of its own.
 */
#include "platform/settingsstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "support/files.h"

// Values survive a fresh store on the same folder; names ignore case; damaged files and
// unsavable writes never crash.
class TstSettingsStore : public QObject
{
    Q_OBJECT

    QByteArray m_configHome;
    // Together with m_configHome, holds the environment as it was before any test ran, so cleanup
    // can put it back.
    QByteArray m_home;

    // Lists every name in the folder, hidden ones included but not the dot entries, so a test can
    // show exactly which files a store created, or that it created none.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    // Runs once before the first test, so the saved values are the untouched environment.
    void initTestCase()
    {
        m_configHome = qgetenv("XDG_CONFIG_HOME");
        m_home = qgetenv("HOME");
    }

    // Runs after every test function and every data row, so a changed HOME or XDG_CONFIG_HOME
    // never reaches a later test.
    void cleanup()
    {
        qputenv("XDG_CONFIG_HOME", m_configHome);
        qputenv("HOME", m_home);
    }

    // Each row gives the same three names twice in different case; the non-ASCII row needs Unicode
    // case folding, and it keeps ß in both spellings.
    void namesIgnoreCase_data()
    {
        QTest::addColumn<QStringList>("written"); // application, section, key
        QTest::addColumn<QStringList>("asRead");

        QTest::newRow("section and key") << QStringList{"QuorvaneX", "Colors", "Frames"}
                                         << QStringList{"QuorvaneX", "colors", "FRAMES"};
        QTest::newRow("application") << QStringList{"QX", "Fonts", "Number"}
                                     << QStringList{"qx", "Fonts", "Number"};
        QTest::newRow("non-ascii") << QStringList{"\u00c4rger", "Gr\u00f6\u00dfe", "\u00d6l"}
                                   << QStringList{"\u00e4RGER", "GR\u00d6\u00dfE", "\u00f6L"};
    }

    // Writes with one spelling and reads with the other, then the other way round, in an inner
    // scope so the first store is gone before the reload reads the file.
    void namesIgnoreCase()
    {
        QFETCH(QStringList, written);
        QFETCH(QStringList, asRead);
        // The folder and everything in it are removed when dir goes out of scope at the end of the
        // test.
        QTemporaryDir dir;
        {
            SettingsStore store(dir.path());
            QVERIFY(store.write(written[0], written[1], written[2], "first"));
            QCOMPARE(store.read(asRead[0], asRead[1], asRead[2], "none"), QStringLiteral("first"));
            QVERIFY(store.write(asRead[0], asRead[1], asRead[2], "second"));
            QCOMPARE(store.read(written[0], written[1], written[2], "none"), QStringLiteral("second"));
        }
        SettingsStore reloaded(dir.path());
        QCOMPARE(reloaded.read(asRead[0], asRead[1], asRead[2], "none"), QStringLiteral("second"));
        // One file holding one key, spelt as first written.
        QCOMPARE(entries(dir.path()), QStringList{QFileInfo(reloaded.filePath(asRead[0])).fileName()});
        // The second write changed only the value: the section and key keep the spelling of the
        // first write, with LF line ends and no byte order mark.
        QCOMPARE(QString::fromUtf8(readFileBytes(reloaded.filePath(written[0]))),
                 u'[' + written[1] + "]\n" + written[2] + "=second\n");
    }

    // Three ways for Fonts/Number to be missing: no file at all, a file without the section, and
    // the section without the key.
    void absentValuesGiveTheDefault_data()
    {
        QTest::addColumn<QStringList>("stored"); // section and key written before, if any

        QTest::newRow("no application") << QStringList();
        QTest::newRow("no section") << QStringList{"Colors", "Frames"};
        QTest::newRow("no key") << QStringList{"Fonts", "Size"};
    }

    // The default can be an int, a bool or a string, and it always comes back as text.
    void absentValuesGiveTheDefault()
    {
        QFETCH(QStringList, stored);
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        if (!stored.isEmpty())
            QVERIFY(store.write("QX", stored[0], stored[1], "12"));

        QCOMPARE(store.read("QX", "Fonts", "Number", 192), QStringLiteral("192"));
        QCOMPARE(store.read("QX", "Fonts", "Number", -1), QStringLiteral("-1"));
        // Bools are turned into text as capitalized words, not as digits.
        QCOMPARE(store.read("QX", "Fonts", "Number", true), QStringLiteral("True"));
        QCOMPARE(store.read("QX", "Fonts", "Number", false), QStringLiteral("False"));
        QCOMPARE(store.read("QX", "Fonts", "Number", "Serif"), QStringLiteral("Serif"));
        QCOMPARE(store.read("QX", "Fonts", "Number", QString()), QString());
        // Only the first row has written nothing, so only there can the folder be checked for
        // being empty.
        if (stored.isEmpty())
            QVERIFY(entries(dir.path()).isEmpty()); // reading creates nothing
    }

    // Each text serves as section name, key name and value at once, so the escaping of names and
    // of values must both survive the file.
    void valuesAndNamesRoundTrip_data()
    {
        QTest::addColumn<QString>("text"); // used as section, key and value

        QTest::newRow("crlf") << "one\r\ntwo\r\n";
        QTest::newRow("lone cr and lf") << "\ra\nb\r";
        QTest::newRow("ini syntax") << "a=b=c [x] ; not # a comment";
        QTest::newRow("looks like a header") << "[Fonts]";
        QTest::newRow("header injection") << "x\n[Fonts]\nNumber=5";
        QTest::newRow("comment start") << "; # x";
        QTest::newRow("blanks at the ends") << "  padded\t ";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("backslashes") << "C:\\new\\s\\u0041\\";
        QTest::newRow("unicode") << "Gr\u00fc\u00dfe \u2014 \u65e5\u672c \U0001F600 \u00a0";
        // QChar(0) is added on its own so that the NUL is part of the text.
        QTest::newRow("control characters") << QStringLiteral("\u0001\u001f\u007f") + QChar(0) + "x";
        QTest::newRow("unpaired surrogates") << QString(QChar(0xD800)) + "a" + QChar(0xDC00);
        QTest::newRow("empty") << "";
    }

    // A plain key is written after the odd one. If the odd text broke out of its line, the plain
    // key or the absent Fonts/Number would read wrongly after the reload.
    void valuesAndNamesRoundTrip()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        {
            SettingsStore store(dir.path());
            QVERIFY(store.write("QX", text, text, text));
            QVERIFY(store.write("QX", "Plain", "After", "ok"));
            QCOMPARE(store.read("QX", text, text, "none"), text);
        }
        SettingsStore reloaded(dir.path());
        QCOMPARE(reloaded.read("QX", text, text, "none"), text);
        QCOMPARE(reloaded.read("QX", "Plain", "After", "none"), QStringLiteral("ok"));
        // Catches the header injection row: had its newlines been written raw, Number=5 would now
        // be read from the Fonts section.
        QCOMPARE(reloaded.read("QX", "Fonts", "Number", -1), QStringLiteral("-1"));
    }

    // The file name is the application name in lower case, with percent encoding for a slash, a
    // percent sign, a leading dot and control characters; blanks and non-ASCII letters stay. For
    // example "A%2Fb" folds to "a%2fb", and its % becomes %25, which gives "a%252fb.ini".
    void fileNameIsTheFoldedApplicationName_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("fileName");

        QTest::newRow("mixed case") << "QuorvaneX" << "quorvanex.ini";
        QTest::newRow("short") << "QX" << "qx.ini";
        QTest::newRow("blank") << "Tessel Organizer" << "tessel organizer.ini";
        QTest::newRow("non-ascii") << "\u00c4rger" << "\u00e4rger.ini";
        QTest::newRow("slash") << "a/b" << "a%2Fb.ini";
        QTest::newRow("encoded-looking") << "A%2Fb" << "a%252fb.ini";
        // Only the leading dot is encoded, so ".." becomes "%2E." plus ".ini" and can never name
        // the parent folder.
        QTest::newRow("dots") << ".." << "%2E..ini";
        QTest::newRow("control") << "a\tb" << "a%09b.ini";
    }

    void fileNameIsTheFoldedApplicationName()
    {
        QFETCH(QString, app);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        QVERIFY(store.write(app, "Section", "Key", "value"));
        QCOMPARE(entries(dir.path()), QStringList{fileName});
        // filePath gives the same path that the write used, without touching the disk.
        QCOMPARE(store.filePath(app), dir.filePath(fileName));
    }

    // The deletion is asked for in lower case by a store that never loaded the file, so it must
    // work from the name alone and remove the file itself.
    void deleteApplicationRemovesEverything()
    {
        QTemporaryDir dir;
        {
            SettingsStore store(dir.path());
            QVERIFY(store.write("QX", "Colors", "Frames", "1"));
            QVERIFY(store.write("QX", "Fonts", "Number", "2"));
            QVERIFY(store.write("Other", "Colors", "Frames", "3"));
        }
        SettingsStore store(dir.path()); // has not read QX before deleting it
        QVERIFY(store.deleteApplication("qx"));
        QVERIFY(!QFileInfo::exists(store.filePath("QX")));
        QCOMPARE(store.read("QX", "Colors", "Frames", 0), QStringLiteral("0"));
        QCOMPARE(store.read("QX", "Fonts", "Number", 0), QStringLiteral("0"));
        QCOMPARE(store.read("Other", "Colors", "Frames", 0), QStringLiteral("3"));
        // Deleting an application that has no file reports failure, whether it existed before or
        // never did.
        QVERIFY(!store.deleteApplication("QX"));
        QVERIFY(!store.deleteApplication("Never Written"));

        // Deleting what this store has loaded, then writing again, brings nothing back.
        QVERIFY(store.deleteApplication("Other"));
        // If the store still held Other's deleted keys in memory, this save would write
        // Colors/Frames back; the reload below shows that it did not.
        QVERIFY(store.write("Other", "Fonts", "Number", "4"));
        SettingsStore reloaded(dir.path());
        QCOMPARE(reloaded.read("Other", "Colors", "Frames", 0), QStringLiteral("0"));
        QCOMPARE(reloaded.read("Other", "Fonts", "Number", 0), QStringLiteral("4"));
        QCOMPARE(reloaded.read("QX", "Colors", "Frames", 0), QStringLiteral("0"));
    }

    // Section names are matched without regard to case, and a second deletion of the same section,
    // or a deletion in an application never written, reports failure.
    void deleteSectionRemovesOnlyItsKeys()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        QVERIFY(store.write("QX", "Colors", "Frames", "1"));
        QVERIFY(store.write("QX", "Colors", "Text", "2"));
        QVERIFY(store.write("QX", "Fonts", "Number", "3"));

        QVERIFY(store.deleteSection("qx", "COLORS"));
        QVERIFY(!store.deleteSection("QX", "Colors"));
        QVERIFY(!store.deleteSection("Never Written", "Colors"));
        const SettingsStore reloaded(dir.path());
        // The cast gives both pointers the same const type, so the initializer list can deduce one
        // element type; the in-memory store and the reloaded one must agree.
        for (const SettingsStore *s : {static_cast<const SettingsStore *>(&store), &reloaded}) {
            QCOMPARE(s->read("QX", "Colors", "Frames", 0), QStringLiteral("0"));
            QCOMPARE(s->read("QX", "Colors", "Text", 0), QStringLiteral("0"));
            QCOMPARE(s->read("QX", "Fonts", "Number", 0), QStringLiteral("3"));
        }

        // The application outlives its last section.
        QVERIFY(store.deleteSection("QX", "Fonts"));
        // Succeeds because deleting the last section leaves the application's file in place.
        QVERIFY(store.deleteApplication("QX"));
    }

    // Two ways to make saving impossible: a folder stands where the file must go, or a plain file
    // stands where the store's folder must be made.
    void unsavableWriteReportsFailure_data()
    {
        QTest::addColumn<QString>("folder");  // the store's, inside the temporary folder
        QTest::addColumn<QString>("blocker"); // what stands in the way
        QTest::addColumn<bool>("blockerIsFolder");

        QTest::newRow("folder where the file goes") << "cfg" << "cfg/qx.ini" << true;
        QTest::newRow("file where the folder goes") << "cfg/sub" << "cfg" << false;
    }

    // A failed save still changes the value in memory, the blocker is left as it was, and the
    // values that could not be saved wait for the next successful save.
    void unsavableWriteReportsFailure()
    {
        QFETCH(QString, folder);
        QFETCH(QString, blocker);
        QFETCH(bool, blockerIsFolder);
        QTemporaryDir dir;
        const QString blockerPath = dir.filePath(blocker);
        if (blockerIsFolder)
            QVERIFY(QDir().mkpath(blockerPath));
        else
            QVERIFY(writeFileBytes(blockerPath, "in the way"));

        SettingsStore store(dir.filePath(folder));
        QVERIFY(!store.write("QX", "Colors", "Frames", "192"));
        // The value from the failed write is still read back from memory.
        QCOMPARE(store.read("QX", "Colors", "Frames", 0), QStringLiteral("192"));
        {
            // A batch reports at its end what its writes could not.
            SettingsStore::Batch batch(store);
            QVERIFY(store.write("QX", "Colors", "Links", "8388608"));
            // Writes inside a batch return true because they only change memory; the save at
            // finish is what fails.
            QVERIFY(!batch.finish());
        }
        QCOMPARE(QFileInfo(blockerPath).isDir(), blockerIsFolder);

        // Once the way is clear, the next write saves the earlier value too.
        QVERIFY(blockerIsFolder ? QDir(blockerPath).removeRecursively() : QFile::remove(blockerPath));
        // This save also carries Colors/Frames and the batched Colors/Links, as the reload shows.
        QVERIFY(store.write("QX", "Fonts", "Number", "-1"));
        SettingsStore reloaded(dir.filePath(folder));
        QCOMPARE(reloaded.read("QX", "Colors", "Frames", 0), QStringLiteral("192"));
        QCOMPARE(reloaded.read("QX", "Fonts", "Number", 0), QStringLiteral("-1"));
        QCOMPARE(reloaded.read("QX", "Colors", "Links", 0), QStringLiteral("8388608"));
    }

    // Two running instances share the files: each save changes only what that store wrote.
    void storesOnOneFolderKeepEachOthersWrites()
    {
        QTemporaryDir dir;
        SettingsStore first(dir.path());
        SettingsStore second(dir.path());
        QVERIFY(first.write("QX", "Previous", "Top", "50"));
        // This read makes second load the file while it holds Top only.
        QCOMPARE(second.read("QX", "Previous", "Top", ""), QStringLiteral("50")); // second has loaded the file
        QVERIFY(first.write("QX", "Previous", "Left", "60"));
        // Second saves after first wrote Left, so its save must merge the file on disk rather than
        // overwrite it with its own copy.
        QVERIFY(second.write("QX", "RecentFiles", "0", "/a.htm"));
        QVERIFY(first.write("QX", "Previous", "Width", "600"));
        // Second holds Left only because it reread the file when it saved.
        QCOMPARE(second.read("QX", "Previous", "Left", ""), QStringLiteral("60")); // learnt at its save
        {
            SettingsStore::Batch batch(first);
            QVERIFY(first.write("QX", "Previous", "Height", "400"));
            QVERIFY(second.write("QX", "RecentFiles", "1", "/b.htm"));
            // Second deletes Previous on disk while first's Height is still held back by the
            // batch, so after finish only Height is left in that section.
            QVERIFY(second.deleteSection("QX", "Previous"));
            QVERIFY(batch.finish());
        }
        // The last writer of a key wins, even with the value its own copy already held.
        QVERIFY(second.write("QX", "RecentFiles", "0", "/c.htm"));
        QVERIFY(first.write("QX", "RecentFiles", "0", "/a.htm"));

        const SettingsStore fresh(dir.path());
        // Expected: Top, Left and Width are gone with the deleted section, Height comes from
        // first's batch, /b.htm from second, and RecentFiles/0 is first's /a.htm, written after
        // second's /c.htm.
        const QStringList expected[] = {{"Previous", "Top", "-"}, {"Previous", "Left", "-"},
                                        {"Previous", "Width", "-"}, {"Previous", "Height", "400"},
                                        {"RecentFiles", "0", "/a.htm"}, {"RecentFiles", "1", "/b.htm"}};
        for (const QStringList &row : expected)
            QCOMPARE(fresh.read("QX", row[0], row[1], "-"), row[2]);
    }

    // Lines the store cannot decode or place are kept byte for byte when it rewrites the file.
    void rewritingKeepsWhatItCannotRead_data()
    {
        // Raw file contents to start from.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("frames"); // Colors/Frames as read; "-" when absent

        // Bytes that are not valid UTF-8 are read as Windows-1252, so 0x80 becomes the euro sign
        // and 0xE9 becomes é.
        QTest::newRow("windows-1252 value") << QByteArray("[Colors]\nFrames=\x80 \xE9t\xE9\r\nLinks=1\n")
                                            << "\u20ac \u00e9t\u00e9";
        QTest::newRow("byte that is no character") << QByteArray("[Colors]\nFrames=\xFF" "192\n") << "\u00ff192";
        // A key or section name in such bytes leaves the readable Frames beside it unharmed.
        QTest::newRow("windows-1252 key") << QByteArray("[Colors]\nGr\xF6\xDF" "e=1\nFrames=2\n") << "2";
        QTest::newRow("windows-1252 section") << QByteArray("[Farb\xE9]\nFrames=1\n[Colors]\nFrames=2\n") << "2";
        // Lines after the unclosed header do not count, so Frames keeps the 192 from the proper
        // header.
        QTest::newRow("unclosed header") << QByteArray("[Colors]\nFrames=192\n[Colors\nFrames=2\nLinks=3\n")
                                         << "192";
        QTest::newRow("key before any section") << QByteArray("Frames=1\n[Colors]\n") << "-";
        QTest::newRow("comments and junk") << QByteArray("; note\n[Colors]\n# x\nno separator\nFrames=1\n") << "1";
    }

    // Writing Frames back unchanged, then adding a key and a new section, forces a rewrite; every
    // non-empty original line must still appear in it.
    void rewritingKeepsWhatItCannotRead()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("qx.ini");
        QVERIFY(writeFileBytes(path, bytes));
        SettingsStore store(dir.path());
        const QString frames = store.read("QX", "Colors", "Frames", "-");
        QTEST(frames, "frames");
        // When Frames cannot be read, there is nothing to write back.
        if (frames != "-")
            QVERIFY(store.write("QX", "Colors", "Frames", frames)); // unchanged: its bytes stay
        QVERIFY(store.write("QX", "Colors", "Added", "\u00e9"));
        QVERIFY(store.write("QX", "New Section", "Key", "v"));

        const QByteArray rewritten = readFileBytes(path);
        // Splits on LF and drops one trailing CR, so a line counts as kept however its end was
        // written.
        const auto withoutLineEnds = [](const QByteArray &text) {
            QList<QByteArray> lines = text.split('\n');
            for (QByteArray &line : lines) {
                if (line.endsWith('\r'))
                    line.chop(1);
            }
            return lines;
        };
        const QList<QByteArray> lines = withoutLineEnds(rewritten);
        for (const QByteArray &line : withoutLineEnds(bytes)) {
            if (!line.isEmpty())
                QVERIFY2(lines.contains(line), line.constData());
        }
        // The new value is stored as UTF-8, whatever encoding the file's older lines use.
        QVERIFY(lines.contains("Added=\xC3\xA9"));
        SettingsStore reloaded(dir.path());
        QTEST(reloaded.read("QX", "Colors", "Frames", "-"), "frames");
        QCOMPARE(reloaded.read("QX", "Colors", "Added", "-"), QStringLiteral("\u00e9"));
        QCOMPARE(reloaded.read("QX", "New Section", "Key", "-"), QStringLiteral("v"));
        // Rewriting what it has just written changes nothing.
        QVERIFY(reloaded.write("QX", "Colors", "Added", "\u00e9"));
        // Writing a value the file already holds leaves its bytes as they were.
        QCOMPARE(readFileBytes(path), rewritten);
    }

    // Two saves, each by a store of its own: the lines keep their ends, lines made here end
    // as the file's lines do (CR LF when any did), and blank lines before a line beginning
    // with a byte order mark, which are not written again, change neither the bytes of the
    // second save nor what is read.
    void lineEndsAndMarksSurviveTwoSaves_data()
    {
        // Raw file contents to start from.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("firstSave");  // after Colors/Added = 1
        QTest::addColumn<QByteArray>("secondSave"); // after New/Key = v
        QTest::addColumn<QString>("frames");        // Colors/Frames as read; "-" when absent

        // A line added after a CR LF line ends in CR LF; a new section comes after a blank line
        // ending the same way.
        QTest::newRow("CR LF") << QByteArray("[Colors]\r\nFrames=1\r\n")
                               << QByteArray("[Colors]\r\nFrames=1\r\nAdded=1\r\n")
                               << QByteArray("[Colors]\r\nFrames=1\r\nAdded=1\r\n\r\n[New]\r\nKey=v\r\n") << "1";
        QTest::newRow("LF") << QByteArray("[Colors]\nFrames=1\n") << QByteArray("[Colors]\nFrames=1\nAdded=1\n")
                            << QByteArray("[Colors]\nFrames=1\nAdded=1\n\n[New]\nKey=v\n") << "1";
        // The unterminated last line gets an end when a line follows it.
        QTest::newRow("CR LF, the last line without an end")
            << QByteArray("[Colors]\r\nFrames=1") << QByteArray("[Colors]\r\nFrames=1\r\nAdded=1\r\n")
            << QByteArray("[Colors]\r\nFrames=1\r\nAdded=1\r\n\r\n[New]\r\nKey=v\r\n") << "1";
        // Old lines keep their own ends, and new lines use CR LF because at least one line used
        // it.
        QTest::newRow("both, each line keeping its own")
            << QByteArray("[Colors]\nFrames=1\r\nLinks=2\n") << QByteArray("[Colors]\nFrames=1\r\nLinks=2\nAdded=1\r\n")
            << QByteArray("[Colors]\nFrames=1\r\nLinks=2\nAdded=1\r\n\r\n[New]\r\nKey=v\r\n") << "1";
        // Rewriting Added in place keeps its CR LF, and Frames keeps its LF.
        QTest::newRow("changed value keeps its line end")
            << QByteArray("[Colors]\r\nAdded=0\r\nFrames=1\n") << QByteArray("[Colors]\r\nAdded=1\r\nFrames=1\n")
            << QByteArray("[Colors]\r\nAdded=1\r\nFrames=1\n\r\n[New]\r\nKey=v\r\n") << "1";
        QTest::newRow("blank line, then a line of two marks")
            << QByteArray("\n\xEF\xBB\xBF\xEF\xBB\xBF\n[Colors]\nFrames=1\n")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\n\n[Colors]\nFrames=1\nAdded=1\n")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\n\n[Colors]\nFrames=1\nAdded=1\n\n[New]\nKey=v\n") << "1";
        // The header after two marks is no header: its section is made anew.
        QTest::newRow("blank CR LF line, then a header after two marks")
            << QByteArray("\r\n\xEF\xBB\xBF\xEF\xBB\xBF[Colors]\nFrames=1\n")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Colors]\nFrames=1\n\r\n[Colors]\r\nAdded=1\r\n")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Colors]\nFrames=1\n\r\n[Colors]\r\nAdded=1\r\n"
                          "\r\n[New]\r\nKey=v\r\n")
            << "-";
        // After a single mark the header still counts, so Frames reads 1 and Added joins that
        // section, unlike the two-mark row above.
        QTest::newRow("blank lines, then a header after one mark")
            << QByteArray("\n \n\xEF\xBB\xBF[Colors]\nFrames=1\n")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[Colors]\nFrames=1\nAdded=1\n")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[Colors]\nFrames=1\nAdded=1\n\n[New]\nKey=v\n") << "1";
    }

    // Each save is made by a store of its own: the second store reads what the first wrote, and a
    // third, temporary store reads the result of the second save.
    void lineEndsAndMarksSurviveTwoSaves()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("qx.ini");
        QVERIFY(writeFileBytes(path, bytes));
        {
            SettingsStore store(dir.path());
            QTEST(store.read("QX", "Colors", "Frames", "-"), "frames");
            QVERIFY(store.write("QX", "Colors", "Added", "1"));
        }
        QTEST(readFileBytes(path), "firstSave");
        SettingsStore second(dir.path());
        QTEST(second.read("QX", "Colors", "Frames", "-"), "frames");
        QCOMPARE(second.read("QX", "Colors", "Added", "-"), QStringLiteral("1"));
        QVERIFY(second.write("QX", "New", "Key", "v"));
        QTEST(readFileBytes(path), "secondSave");
        QTEST(SettingsStore(dir.path()).read("QX", "Colors", "Frames", "-"), "frames");
    }

    // A value read from a Windows-1252 byte is written back in UTF-8 once it changes, replacing
    // the whole value.
    void changedValueIsWrittenAsUtf8()
    {
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("qx.ini"), "[Colors]\nFrames=\xE9\n"));
        SettingsStore store(dir.path());
        QCOMPARE(store.read("QX", "Colors", "Frames", "-"), QStringLiteral("\u00e9"));
        QVERIFY(store.write("QX", "Colors", "Frames", "\u00e9!"));
        QCOMPARE(readFileBytes(dir.filePath("qx.ini")), QByteArray("[Colors]\nFrames=\xC3\xA9!\n"));
    }

    // A batch keeps every write in memory until it ends. Reads see the pending values, and leaving
    // the scope saves them even without a call to finish.
    void batchSavesOnceAtItsEnd()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        const QString file = store.filePath("QX");
        {
            SettingsStore::Batch batch(store);
            for (int i = 0; i < 50; ++i)
                QVERIFY(store.write("QX", "Fonts", QString::number(i), QStringLiteral("Font %1").arg(i)));
            // Fifty writes, and no file yet, so nothing was saved during the batch.
            QVERIFY(!QFileInfo::exists(file));
            QCOMPARE(store.read("QX", "Fonts", "49", ""), QStringLiteral("Font 49"));
        }
        SettingsStore reloaded(dir.path());
        QCOMPARE(reloaded.read("QX", "fonts", "49", ""), QStringLiteral("Font 49"));
        // A file that already holds the value is not replaced.
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        {
            QFile f(file);
            // ReadWrite is opened because setting the time needs an open file; a time one day back
            // would show any later save.
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(store.write("QX", "Fonts", "0", "Font 0"));
        // The unchanged timestamp shows that writing a value the file already holds saves nothing.
        QCOMPARE(QFileInfo(file).lastModified(), old);
    }

    // Damaged input is read as far as it goes: spaces around headers, keys and values are trimmed,
    // and comments, blank lines and lines without a key are skipped.
    void damagedFileLoadsWhatItCan_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("frames"); // Colors/Frames as read; "-" when absent

        QTest::newRow("hand edited") << QByteArray("\xEF\xBB\xBF; note\r\n# note\r\n\r\n"
                                                   "  [Colors]  \r\n  Frames = 192  \r\n")
                                     << "192";
        QTest::newRow("junk lines") << QByteArray("[Colors]\nno separator\n\x01\x02\n=\nFrames=192\n")
                                    << "192";
        QTest::newRow("key before any section") << QByteArray("Frames=1\n[Colors]\n") << "-";
        QTest::newRow("unclosed header drops its keys")
            << QByteArray("[Colors]\nFrames=192\n[Colors\nFrames=2\n") << "192";
        // A backslash at the end of the file is kept as a literal character.
        QTest::newRow("trailing backslash") << QByteArray("[Colors]\nFrames=192\\") << "192\\";
        QTest::newRow("short unicode escape") << QByteArray("[Colors]\nFrames=\\u12") << "u12";
        // The length 22 is given because the literal contains NUL bytes; the NUL stays in the
        // value, and the header before it still counts.
        QTest::newRow("nul bytes") << QByteArray("[Colors]\0\nFrames=1\0" "92\n", 22)
                                   << QString("1") + QChar(0) + "92";
    }

    void damagedFileLoadsWhatItCan()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("qx.ini"), bytes));
        SettingsStore store(dir.path());
        QTEST(store.read("QX", "Colors", "Frames", "-"), "frames");
    }

    // The fixed seed makes every run test the same bytes. About half the bytes are random and half
    // come from INI syntax. A well-formed section added after a newline must still be found,
    // rewritten and read back.
    void randomBytesNeverCrash()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("qx.ini");
        QRandomGenerator random(1723);
        const QByteArray syntax("[]=\\;#\r\n su0\xC3\xFF");
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes(4096, Qt::Uninitialized);
            for (char &b : bytes)
                b = random.bounded(2) ? char(random.bounded(256)) : syntax[random.bounded(int(syntax.size()))];
            QVERIFY(writeFileBytes(path, bytes + "\n[Colors]\nFrames=192\n"));

            SettingsStore store(dir.path());
            QCOMPARE(store.read("QX", "Colors", "Frames", 0), QStringLiteral("192"));
            QVERIFY(store.write("QX", "Colors", "Frames", "7"));
            QCOMPARE(SettingsStore(dir.path()).read("QX", "Colors", "Frames", 0), QStringLiteral("7"));
        }
    }

    // A set XDG_CONFIG_HOME holds the store's folder. An empty or unset one falls back to .config
    // under HOME, and in both cases the folder name is quorvanex.
    void defaultFolderFollowsConfigHome_data()
    {
        QTest::addColumn<bool>("unset");
        QTest::addColumn<QString>("configHome"); // inside the temporary folder
        QTest::addColumn<QString>("expected");

        QTest::newRow("set") << false << "cfg" << "cfg/quorvanex";
        QTest::newRow("empty") << false << "" << "home/.config/quorvanex";
        QTest::newRow("unset") << true << "" << "home/.config/quorvanex";
    }

    void defaultFolderFollowsConfigHome()
    {
        QFETCH(bool, unset);
        QFETCH(QString, configHome);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        qputenv("HOME", QFile::encodeName(dir.filePath("home")));
        if (unset)
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome.isEmpty() ? QByteArray() : QFile::encodeName(dir.filePath(configHome)));
        // A store built without a folder takes it from the environment at that moment.
        QCOMPARE(SettingsStore().folder(), dir.filePath(expected));
    }

    // The only test that touches the shared store.
    void sharedStoreWritesUnderConfigHome()
    {
        QTemporaryDir dir;
        // Set before instance() is first called in this test program, so the shared store writes
        // into the temporary folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        SettingsStore &store = SettingsStore::instance();
        // Every call gives back the same object.
        QCOMPARE(&SettingsStore::instance(), &store);
        QVERIFY(store.write("QuorvaneX", "Colors", "Frames", "192"));
        // The shared store's folder is quorvanex under the config home, and the file is named by
        // the folded application name.
        QCOMPARE(readFileBytes(dir.filePath("quorvanex/quorvanex.ini")), QByteArray("[Colors]\nFrames=192\n"));
    }
};

// The store needs no GUI application object, so the test runs without one.
QTEST_GUILESS_MAIN(TstSettingsStore)
#include "tst_settingsstore.moc"
