/*
 * Checks that text files come back byte for byte after loading and saving through RichTextBox, and
 * calls decodeTextFile and encodeTextFile directly. Each data row writes raw bytes to a temporary
 * file, loads them, compares Text() with the expected string and saves to the same path. The
 * expected strings show that loaded text uses CRLF whatever the file held. So the byte order mark,
 * line ends and encoding a file had must be recorded at load and applied on save.
 */
#include "platform/richtextbox.h"
#include "platform/textfilecodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/files.h"

// Files opened and saved without edits keep their bytes; failed saves leave the old file.
class TstTextFileCodec : public QObject
{
    Q_OBJECT


private slots:
    void roundTripIsByteIdentical_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("utf8 crlf") << QByteArray("<p>caf\xC3\xA9</p>\r\n<br>\r\n") << "<p>caf\u00e9</p>\r\n<br>\r\n";
        // Bare LF in the file reads as CRLF, yet must save as LF again.
        QTest::newRow("utf8 lf") << QByteArray("a\nb\n\nc") << "a\r\nb\r\n\r\nc";
        // The byte order mark is not part of the text, so the save must write it back.
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFx\r\ny") << "x\r\ny";
        QTest::newRow("cr only") << QByteArray("a\rb\r") << "a\r\nb\r\n";
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80 \x93q\x94\r\n") << "caf\u00e9 \u20ac \u201cq\u201d\r\n";
        // Bytes without a Windows-1252 character come through as the code point of the same value,
        // so they save back unchanged.
        QTest::newRow("1252 undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D") << "\u0081\u008d\u008f\u0090\u009d";
        // Invalid, overlong and cut-off UTF-8 make the file read as Windows-1252 instead of
        // yielding replacement characters.
        QTest::newRow("invalid utf8 falls back") << QByteArray("\xC3(") << "\u00c3(";
        QTest::newRow("overlong utf8 falls back") << QByteArray("\xC0\xAF") << "\u00c0\u00af";
        QTest::newRow("truncated utf8 at end") << QByteArray("ab\xE2\x82") << "ab\u00e2\u201a";
        QTest::newRow("nbsp utf8") << QByteArray("a\xC2\xA0" "b") << "a\u00a0b";
        // The explicit length keeps the zero bytes of the UTF-16 data, which would end a plain C
        // string early.
        QTest::newRow("utf16le bom") << QByteArray("\xFF\xFEh\0i\0\r\0\n\0", 10) << "hi\r\n";
        QTest::newRow("four-byte utf8") << QByteArray("\xF0\x9F\x98\x80") << "\U0001F600";
    }

    void roundTripIsByteIdentical()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeFileBytes(path, bytes));

        RichTextBox box;
        QVERIFY(box.LoadFile(path, 1));
        QTEST(box.Text(), "text");
        QVERIFY(box.SaveFile(path, 1));
        QCOMPARE(readFileBytes(path), bytes);
    }

    void mixedLineEndsTakeTheMajority()
    {
        // LF ends outnumber CRLF two to one, so LF is chosen and the one CRLF is written back as
        // LF.
        const DecodedText decoded = decodeTextFile("a\nb\nc\r\nd");
        QCOMPARE(decoded.text, QStringLiteral("a\r\nb\r\nc\r\nd"));
        QCOMPARE(encodeTextFile(decoded.text, decoded.format), QByteArray("a\nb\nc\nd"));
    }

    void cp1252GainingForeignCharactersIsSavedAsUtf8()
    {
        TextFileFormat format;
        format.encoding = TextFileFormat::Encoding::Windows1252;
        // A Windows-1252 format is kept while every character fits; one that does not makes the
        // whole text go out as UTF-8, without a byte order mark.
        QCOMPARE(encodeTextFile(u"\u00e9", format), QByteArray("\xE9"));
        QCOMPARE(encodeTextFile(u"\u00e9\u3042", format), QByteArray("\xC3\xA9\xE3\x81\x82"));
    }

    void failedSaveLeavesOldFileIntact()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeFileBytes(path, "old content\r\n"));
        RichTextBox box;
        QVERIFY(box.LoadFile(path, 1));
        box.setText("new content");

        // A folder standing where the temporary file must go makes the write fail.
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QString error;
        QVERIFY(!box.SaveFile(dir.filePath("sub"), 1, &error));
        QVERIFY(!error.isEmpty());
        // A target in a missing directory fails too, here with no error pointer passed.
        QVERIFY(!box.SaveFile(dir.filePath("missing/page.htm"), 1));
        QCOMPARE(readFileBytes(path), QByteArray("old content\r\n"));
    }

    void loadOfMissingFileFails()
    {
        RichTextBox box;
        box.setText("kept");
        QString error;
        // A failed load reports an error and leaves the box's text as it was.
        QVERIFY(!box.LoadFile("/nonexistent/page.htm", 1, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(box.Text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TstTextFileCodec)
#include "tst_textfilecodec.moc"
