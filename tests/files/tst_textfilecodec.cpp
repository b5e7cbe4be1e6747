#include "editor/documentpane.h"
#include "files/cachefolder.h"
#include "files/charsetdeclaration.h"
#include "files/documentfile.h"
#include "files/filewrite.h"
#include "files/textfilecodec.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "support/files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

ino_t inode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Files opened and saved without edits keep their bytes; failed saves leave the old file.
class TstTextFileCodec : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    void initTestCase()
    {
        // Copies of old files that their folder cannot take go here, not into the real cache.
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
    }

    void roundTripIsByteIdentical_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("utf8 crlf") << QByteArray("<p>caf\xC3\xA9</p>\r\n<br>\r\n") << "<p>caf\u00e9</p>\r\n<br>\r\n";
        QTest::newRow("utf8 lf") << QByteArray("a\nb\n\nc") << "a\r\nb\r\n\r\nc";
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFx\r\ny") << "x\r\ny";
        QTest::newRow("two utf8 boms") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<p>")
                                      << QString(QChar(0xFEFF)) + "<p>";
        QTest::newRow("cr only") << QByteArray("a\rb\r") << "a\r\nb\r\n";
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80 \x93q\x94\r\n") << "caf\u00e9 \u20ac \u201cq\u201d\r\n";
        QTest::newRow("1252 undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D") << "\u0081\u008d\u008f\u0090\u009d";
        QTest::newRow("invalid utf8 falls back") << QByteArray("\xC3(") << "\u00c3(";
        QTest::newRow("overlong utf8 falls back") << QByteArray("\xC0\xAF") << "\u00c0\u00af";
        QTest::newRow("truncated utf8 at end") << QByteArray("ab\xE2\x82") << "ab\u00e2\u201a";
        QTest::newRow("nbsp utf8") << QByteArray("a\xC2\xA0" "b") << "a\u00a0b";
        QTest::newRow("utf16le bom") << QByteArray("\xFF\xFEh\0i\0\r\0\n\0", 10) << "hi\r\n";
        QTest::newRow("utf16le bom, odd length") << QByteArray("\xFF\xFEh\0i\0\r\0\n\0\x7F", 11) << "hi\r\n";
        QTest::newRow("utf16le without mark") << QByteArray("<\0p\0>\0\xE9\0\r\0\n\0", 12) << "<p>\u00e9\r\n";
        QTest::newRow("utf16be without mark") << QByteArray("\0<\0p\0>\x4E\x2D\0\n\0\n", 12) << "<p>\u4e2d\r\n\r\n";
        QTest::newRow("utf16le without mark, odd length") << QByteArray("a\0\n\0b\0Z", 7) << "a\r\nb";
        QTest::newRow("utf16be without mark, odd length") << QByteArray("\0a\0\r\0b\0", 7) << "a\r\nb";
        QTest::newRow("utf16 lone surrogate") << QByteArray("\xFF\xFE" "a\0\0\xD8" "b\0", 8)
                                              << QString(u'a') + QChar(0xD800) + u'b';
        QTest::newRow("utf8 with a stray NUL") << QByteArray("<p>a\0b</p>\r\n", 12)
                                               << QString::fromLatin1("<p>a\0b</p>\r\n", 12);
        QTest::newRow("four-byte utf8") << QByteArray("\xF0\x9F\x98\x80") << "\U0001F600";
    }

    void roundTripIsByteIdentical()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeFileBytes(path, bytes));

        DocumentPane box;
        QVERIFY(box.LoadFile(path, 1));
        QTEST(box.Text(), "text");
        QVERIFY(box.SaveFile(path, 1));
        QCOMPARE(readFileBytes(path), bytes);
    }

    void mixedLineEndsTakeTheMajority()
    {
        const DecodedText decoded = decodeTextFile("a\nb\nc\r\nd");
        QCOMPARE(decoded.text, QStringLiteral("a\r\nb\r\nc\r\nd"));
        QCOMPARE(encodeTextFile(decoded.text, decoded.format), QByteArray("a\nb\nc\nd"));
    }

    void cp1252GainingForeignCharactersIsSavedAsUtf8()
    {
        TextFileFormat format;
        format.encoding = TextFileFormat::Encoding::Windows1252;
        QCOMPARE(encodeTextFile(u"\u00e9", format), QByteArray("\xE9"));
        QCOMPARE(encodeTextFile(u"\u00e9\u3042", format), QByteArray("\xC3\xA9\xE3\x81\x82"));
    }

    // Half of a surrogate pair, which a UTF-16 file may hold, is written to UTF-8 as U+FFFD,
    // never as "?", and to UTF-16 as it was.
    void halvesOfPairsAreNeverWrittenAsQuestionMarks()
    {
        const QString text = QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b\U0001F600") + QChar(0xDE00);
        TextFileFormat format;
        QCOMPARE(encodeTextFile(text, format), QByteArray("a\xEF\xBF\xBD" "b\xF0\x9F\x98\x80\xEF\xBF\xBD"));
        format.encoding = TextFileFormat::Encoding::Windows1252;
        QCOMPARE(encodeTextFile(text, format), QByteArray("a\xEF\xBF\xBD" "b\xF0\x9F\x98\x80\xEF\xBF\xBD"));
        format.encoding = TextFileFormat::Encoding::Utf16LeBom;
        QCOMPARE(decodeTextFile(encodeTextFile(text, format)).text, text);
    }

    void failedSaveLeavesOldFileIntact()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeFileBytes(path, "old content\r\n"));
        DocumentPane box;
        QVERIFY(box.LoadFile(path, 1));
        box.setText("new content");

        // A folder standing where the temporary file must go makes the write fail.
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QString error;
        QVERIFY(!box.SaveFile(dir.filePath("sub"), 1, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!box.SaveFile(dir.filePath("missing/page.htm"), 1));
        QCOMPARE(readFileBytes(path), QByteArray("old content\r\n"));
    }

    // The save goes in place when a temporary file cannot be placed beside the file (here
    // its name would be too long for the folder) and when the file has other hard links
    // that must see the new text; otherwise the file is replaced whole.
    void saveInPlaceWhereReplacingFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("ordinary file") << "page.htm" << false << false;
        QTest::newRow("no room for a temporary name") << QString(246, u'a') + ".htm" << false << true;
        QTest::newRow("two hard links") << "page.htm" << true << true;
    }
    void saveInPlaceWhereReplacingFails()
    {
        QFETCH(QString, name);
        QFETCH(bool, linked);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeFileBytes(path, "an old text that is longer\r\n"));
        const QString other = dir.filePath("other.htm");
        if (linked)
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        const ino_t before = inode(path);

        const FileWriteResult written = writeDocumentFile(path, "new\r\n");
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(written.mode == FileWriteMode::InPlace, inPlace);
        QCOMPARE(readFileBytes(path), QByteArray("new\r\n"));
        if (linked)
            QCOMPARE(readFileBytes(other), QByteArray("new\r\n"));
        QCOMPARE(inode(path) == before, inPlace);
        // No temporary file nor copy of the old one is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), linked ? 2 : 1);
        QCOMPARE(QDir(programCacheFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Saving through a symbolic link writes the file it leads to; the link stays a link.
    void saveThroughALinkWritesItsFile()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        const QString file = dir.filePath("real/page.htm");
        QVERIFY(writeFileBytes(file, "old\r\n"));
        QVERIFY(QFile::link("real/page.htm", dir.filePath("page.htm")));
        QVERIFY(writeDocumentFile(dir.filePath("page.htm"), "new\r\n").ok);
        QCOMPARE(readFileBytes(file), QByteArray("new\r\n"));
        QVERIFY(QFileInfo(dir.filePath("page.htm")).isSymLink());
        QCOMPARE(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
    }

    // Whichever way a file is written, it stays what it was to everyone else: its mode,
    // and its owner and group where the process may give them (root may).
    void saveKeepsModeOwnerAndGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::newRow("private, replaced") << "page.htm" << false << 0600u << false;
        QTest::newRow("runnable, replaced") << "page.htm" << false << 0755u << false;
        QTest::newRow("set-group, replaced") << "page.htm" << false << 02775u << false;
        QTest::newRow("group-readable, in place") << "page.htm" << true << 0640u << false;
        QTest::newRow("another user's, replaced") << "page.htm" << false << 0664u << true;
        QTest::newRow("another user's, in place") << QString(246, u'a') + ".htm" << false << 0620u << true;
    }
    void saveKeepsModeOwnerAndGroup()
    {
        QFETCH(QString, name);
        QFETCH(bool, linked);
        QFETCH(uint, mode);
        QFETCH(bool, otherOwner);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("giving a file to another user takes root");
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeFileBytes(path, "old\r\n"));
        if (linked)
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b.htm")).constData()), 0);
        const uid_t owner = otherOwner ? 12345 : ::geteuid();
        const gid_t group = otherOwner ? 12345 : ::getegid();
        QCOMPARE(::chown(QFile::encodeName(path).constData(), owner, group), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);

        QVERIFY(writeDocumentFile(path, "new text\r\n").ok);
        QCOMPARE(readFileBytes(path), QByteArray("new text\r\n"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(uint(info.st_mode & 07777), mode);
        if (linked)
            QCOMPARE(readFileBytes(dir.filePath("b.htm")), QByteArray("new text\r\n"));
        QCOMPARE(info.st_uid, owner);
        QCOMPARE(info.st_gid, group);
    }

    // A file its owner marked read-only is not written, although root could.
    void readOnlyFileIsRefused_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("one name") << false;
        QTest::newRow("two hard links") << true;
    }
    void readOnlyFileIsRefused()
    {
        QFETCH(bool, linked);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeFileBytes(path, "old\r\n"));
        if (linked)
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b.htm")).constData()), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        const FileWriteResult written = writeDocumentFile(path, "new\r\n");
        QVERIFY(!written.ok);
        QCOMPARE(written.failure, FileWriteFailure::ReadOnly);
        QCOMPARE(readFileBytes(path), QByteArray("old\r\n"));
        QCOMPARE(fileMode(path), 0444u);
        DocumentPane box;
        QVERIFY(!box.SaveFile(path, 1));
    }

    // Written in place, a file is first copied whole, beside it or (when its folder takes no
    // new name) in the cache folder; the copy goes once the new text is on the disk, and
    // stays, named, when the write fails half way.
    void inPlaceWriteKeepsACopyUntilDone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("besideIt");
        QTest::addColumn<bool>("fails");
        QTest::newRow("hard link, written") << "page.htm" << true << false;
        QTest::newRow("hard link, failing") << "page.htm" << true << true;
        QTest::newRow("long name, written") << QString(250, u'b') + ".htm" << false << false;
        QTest::newRow("long name, failing") << QString(250, u'b') + ".htm" << false << true;
    }
    void inPlaceWriteKeepsACopyUntilDone()
    {
        QFETCH(QString, name);
        QFETCH(bool, besideIt);
        QFETCH(bool, fails);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QByteArray old("the old text, longer than the new one\r\n");
        QVERIFY(writeFileBytes(path, old));
        if (besideIt)
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b.htm")).constData()), 0);
        const QString copyFolder = besideIt ? dir.path() : programCacheFolder();
        const auto copies = [&] {
            QStringList found = QDir(copyFolder).entryList({QStringLiteral("*.old-*")}, QDir::Files);
            for (QString &entry : found)
                entry = QDir(copyFolder).filePath(entry);
            return found;
        };

        QStringList copiesWhileWriting;
        QByteArray copiedWhileWriting;
        const FileContent content{4, [&](QFileDevice &out, QString *error) {
                                      copiesWhileWriting = copies();
                                      copiedWhileWriting = readFileBytes(copiesWhileWriting.value(0));
                                      out.write("new!");
                                      if (fails)
                                          *error = QStringLiteral("disk gone");
                                      return !fails;
                                  }};
        const FileWriteResult written = writeFileContent(path, content);
        QCOMPARE(written.ok, !fails);
        QCOMPARE(written.mode, FileWriteMode::InPlace);
        QCOMPARE(copiesWhileWriting.size(), 1);
        QCOMPARE(copiedWhileWriting, old);
        if (fails) {
            QCOMPARE(written.error, QStringLiteral("disk gone"));
            QCOMPARE(written.keptCopy, copiesWhileWriting[0]);
            QCOMPARE(copies(), copiesWhileWriting);
            QCOMPARE(readFileBytes(written.keptCopy), old);
            QVERIFY(QFile::remove(written.keptCopy));
        } else {
            QCOMPARE(readFileBytes(path), QByteArray("new!"));
            QVERIFY(written.keptCopy.isEmpty());
            QCOMPARE(copies(), QStringList());
        }
    }

    // The copy of a file written in place has its kept name only once it is whole and on the
    // disk: at every piece of the copying (where a kill would leave it) it has a name of its
    // own, which the program names as partial. A copy the program stops itself goes, beside
    // the file and in the cache folder it tries next.
    void inPlaceCopyIsNamedOnlyWhenWhole_data()
    {
        QTest::addColumn<int>("stopAtPiece"); // 0: never
        QTest::newRow("copied whole") << 0;
        QTest::newRow("stopped after the first piece") << 1;
        QTest::newRow("stopped after the last piece") << 3;
    }
    void inPlaceCopyIsNamedOnlyWhenWhole()
    {
        QFETCH(int, stopAtPiece);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        // Three pieces of the copy's size.
        QByteArray old(5 << 19, 'o');
        old.append("the end\r\n");
        QVERIFY(writeFileBytes(path, old));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b.htm")).constData()), 0);
        // Every copy of page.htm in the copy's folder, by the name it has there.
        const auto copiesIn = [](const QString &copy) {
            return QDir(QFileInfo(copy).absolutePath()).entryList({QStringLiteral("page.htm.old-*")}, QDir::Files);
        };

        int pieces = 0;
        QStringList wrong;
        QString kept;
        QByteArray keptBytes;
        setInPlaceWriteFault([&](InPlaceWriteStep step, const QString &copy) {
            const QString name = QFileInfo(copy).fileName();
            if (step == InPlaceWriteStep::Copying) {
                ++pieces;
                if (!name.endsWith(".part") || copiesIn(copy) != QStringList{name})
                    wrong << QStringLiteral("piece %1: %2").arg(pieces).arg(copiesIn(copy).join(u' '));
                if (QFileInfo(copy).absolutePath() == dir.path() && partialCopiesBeside(path) != QStringList{copy})
                    wrong << QStringLiteral("piece %1 not named as partial").arg(pieces);
                return !stopAtPiece || pieces < stopAtPiece;
            }
            kept = copy;
            if (copiesIn(copy) != QStringList{name} || keptCopiesBeside(path) != QStringList{copy}
                || !partialCopiesBeside(path).isEmpty())
                wrong << QStringLiteral("kept: %1").arg(copiesIn(copy).join(u' '));
            keptBytes = readFileBytes(copy);
            return true;
        });
        const auto restore = qScopeGuard([] { setInPlaceWriteFault({}); });
        const FileWriteResult written = writeDocumentFile(path, "new\r\n");

        QCOMPARE(wrong, QStringList());
        // Stopped, the copy is tried once more in the cache folder, and stopped there at once.
        QCOMPARE(pieces, stopAtPiece ? stopAtPiece + 1 : 3);
        QCOMPARE(written.ok, !stopAtPiece);
        if (stopAtPiece) {
            QVERIFY(written.error.startsWith("no copy of the old file could be kept"));
            QVERIFY(written.keptCopy.isEmpty());
            QCOMPARE(readFileBytes(path), old);
            QVERIFY(kept.isEmpty());
        } else {
            QCOMPARE(QFileInfo(kept).absolutePath(), dir.path());
            QVERIFY(kept.startsWith(path + ".old-"));
            QCOMPARE(keptBytes, old);
            QCOMPARE(readFileBytes(path), QByteArray("new\r\n"));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"b.htm", "page.htm"}));
        QCOMPARE(QDir(programCacheFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A copy never takes the name of one an earlier save left: that one stays as it was.
    void keptCopyNeverReplacesAnEarlierOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeFileBytes(path, "old\r\n"));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b.htm")).constData()), 0);
        QString earlier;
        setInPlaceWriteFault([&](InPlaceWriteStep step, const QString &copy) {
            // The name the copy would take, given to an earlier copy meanwhile.
            if (step == InPlaceWriteStep::Copying && earlier.isEmpty()) {
                earlier = copy.chopped(5);
                writeFileBytes(earlier, "earlier");
            }
            return step != InPlaceWriteStep::CopyKept;
        });
        const auto restore = qScopeGuard([] { setInPlaceWriteFault({}); });
        const FileWriteResult written = writeDocumentFile(path, "new\r\n");
        QVERIFY(!written.ok);
        QVERIFY(!written.keptCopy.isEmpty());
        QVERIFY(written.keptCopy != earlier);
        QCOMPARE(readFileBytes(earlier), QByteArray("earlier"));
        QCOMPARE(readFileBytes(written.keptCopy), QByteArray("old\r\n"));
        QCOMPARE(keptCopiesBeside(path).size(), 2);
        QVERIFY(partialCopiesBeside(path).isEmpty());
    }

    // A page's own word on its encoding, which saving it in another must change.
    void charsetDeclarations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name"); // empty: none
        QTest::addColumn<int>("at");
        QTest::newRow("meta charset") << "<html><head><meta charset=\"iso-8859-1\">" << "iso-8859-1" << 27;
        QTest::newRow("unquoted, capitals") << "<META CHARSET=Windows-1252>" << "Windows-1252" << 14;
        QTest::newRow("http-equiv") << "<meta http-equiv=\"Content-Type\"\r\n content=\"text/html; charset=ISO-8859-1\">"
                                    << "ISO-8859-1" << 62;
        QTest::newRow("the first of two") << "<meta charset='utf-8'><meta charset='latin1'>" << "utf-8" << 15;
        QTest::newRow("xml declaration") << "<?xml version=\"1.0\" encoding='iso-8859-15'?>\r\n<meta charset=\"utf-8\">"
                                         << "iso-8859-15" << 30;
        QTest::newRow("style sheet") << "@charset \"windows-1252\";\r\np { }" << "windows-1252" << 10;
        QTest::newRow("@charset not at the start") << "p { }\r\n@charset \"latin1\";" << "" << 0;
        QTest::newRow("xml declaration not at the start") << "<p><?xml version=\"1.0\" encoding=\"latin1\"?>" << "" << 0;
        QTest::newRow("no meta") << "<p>charset=latin1</p><metal charset=x>" << "" << 0;
        QTest::newRow("empty") << "" << "" << 0;
    }
    void charsetDeclarations()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, at);
        const std::optional<CharsetDeclaration> declared = charsetDeclaration(text);
        QCOMPARE(declared.has_value(), !name.isEmpty());
        if (declared) {
            QCOMPARE(declared->name, name);
            QCOMPARE(declared->at, at);
        }
    }

    // What each encoding cannot write: Windows-1252 its 256 characters and no others.
    void unwritableCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("first"); // -1: none
        const int cp1252 = int(TextFileFormat::Encoding::Windows1252);
        QTest::newRow("1252, Latin-1 and its own") << "caf\u00e9 \u20ac \u201cq\u201d \u0081" << cp1252 << -1;
        QTest::newRow("1252, emoji") << "caf\u00e9 \u20ac\U0001F600" << cp1252 << 6;
        QTest::newRow("1252, a C1 control it has no byte for") << "a\u0080" << cp1252 << 1;
        QTest::newRow("1252, CJK") << "\u4e2d" << cp1252 << 0;
        for (const auto encoding : {TextFileFormat::Encoding::Utf8, TextFileFormat::Encoding::Utf8Bom,
                                    TextFileFormat::Encoding::Utf16LeBom, TextFileFormat::Encoding::Utf16Be})
            QTest::addRow("encoding %d, emoji and CJK", int(encoding)) << "\U0001F600\u4e2d" << int(encoding) << -1;
    }
    void unwritableCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(int, first);
        const std::optional<qsizetype> found = firstUnwritable(text, TextFileFormat::Encoding(encoding));
        QCOMPARE(found.value_or(-1), qsizetype(first));
    }

    // A document remembers what its file held, and a save can tell another program's change.
    void tellsAFileChangedOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeFileBytes(path, "<p>one</p>"));
        DocumentPane box;
        QVERIFY(box.LoadFile(path, 1));
        QVERIFY(!box.fileChangedOnDisk(path));
        QVERIFY(!box.fileChangedOnDisk(dir.filePath("other.htm")));

        // Same length, other bytes: at once, as fast as a clock could not tell.
        QVERIFY(writeFileBytes(path, "<p>two</p>"));
        QVERIFY(box.fileChangedOnDisk(path));
        QVERIFY(writeFileBytes(path, "<p>one</p>"));
        QVERIFY(!box.fileChangedOnDisk(path));
        QVERIFY(writeFileBytes(path, "<p>one</p> and more"));
        QVERIFY(box.fileChangedOnDisk(path));

        // Saved as its own file, the pane knows the new text; a copy elsewhere changes nothing.
        box.setText("<p>mine</p>");
        QVERIFY(box.saveOwnFile(path).ok);
        QVERIFY(!box.fileChangedOnDisk(path));
        QVERIFY(box.SaveFile(dir.filePath("caching.htm"), 1));
        QVERIFY(writeFileBytes(path, "<p>theirs</p>"));
        QVERIFY(box.fileChangedOnDisk(path));
        QVERIFY(!box.fileChangedOnDisk(dir.filePath("caching.htm")));

        // Nothing of another program's is lost by writing a file that is gone.
        QVERIFY(QFile::remove(path));
        QVERIFY(!box.fileChangedOnDisk(path));
    }

    // What is no file to edit is refused before anything is read: a named pipe without a
    // writer must not block, an oversized file must not be read into memory.
    void refusesWhatIsNoFileToEdit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("refusal");
        QTest::newRow("missing") << "missing" << int(FileRefusal::Unreadable);
        QTest::newRow("named pipe") << "fifo" << int(FileRefusal::NotRegularFile);
        QTest::newRow("folder") << "folder" << int(FileRefusal::NotRegularFile);
        QTest::newRow("device") << "device" << int(FileRefusal::NotRegularFile);
        QTest::newRow("over the limit") << "huge" << int(FileRefusal::TooLarge);
    }
    void refusesWhatIsNoFileToEdit()
    {
        QFETCH(QString, kind);
        QFETCH(int, refusal);
        QTemporaryDir dir;
        QString path = dir.filePath(kind);
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir(kind));
        else if (kind == "device")
            path = "/dev/zero";
        else if (kind == "huge")
            QVERIFY(QFile(path).open(QIODevice::WriteOnly) && QFile(path).resize(MaxDocumentFileBytes + 1)); // sparse

        DocumentPane box;
        box.setText("kept");
        QString error;
        FileRefusal why = FileRefusal::None;
        QVERIFY(!box.LoadFile(path, 1, &error, &why));
        QCOMPARE(int(why), refusal);
        QVERIFY(!error.isEmpty());
        QCOMPARE(box.Text(), QStringLiteral("kept"));
    }

    void readsUpToTheLimit()
    {
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("ten"), "0123456789"));
        QCOMPARE(readDocumentFile(dir.filePath("ten"), 10).bytes, QByteArray("0123456789"));
        QCOMPARE(readDocumentFile(dir.filePath("ten"), 9).refusal, FileRefusal::TooLarge);
        // Room is taken for the file, not for the limit: a limit beyond any memory still reads.
        QCOMPARE(readDocumentFile(dir.filePath("ten"), 1LL << 50).bytes, QByteArray("0123456789"));
        QVERIFY(readDocumentFile(dir.filePath("ten")).bytes.capacity() < 4096);
        // A file whose size says nothing (as those of /proc) is read to its end all the same.
        QVERIFY(readDocumentFile("/proc/self/status").bytes.contains("Umask:"));
    }

    void loadOfMissingFileFails()
    {
        DocumentPane box;
        box.setText("kept");
        QString error;
        QVERIFY(!box.LoadFile("/nonexistent/page.htm", 1, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(box.Text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TstTextFileCodec)
#include "tst_textfilecodec.moc"
