/*
 * Tests readRtf on hand-written snippets, on real files and on malformed input, then runs
 * writeRtf's output back through the reader, and finally feeds the reader randomly damaged and
 * deliberately costly inputs. Expected results are compared as describe() strings. In these
 * strings, each paragraph is an alignment letter (L, C, R or J), then "*" if it is bulleted, then
 * each run as {flags font size colour} followed by its text, where the flags are b, i, u and s.
 * randomDocument and mutated both draw from a seeded QRandomGenerator, so the same inputs come up
 * on every run.
 */
#include "formats/rtfdescription.h"
#include "formats/rtfreader.h"
#include "formats/rtfwriter.h"
#include "formats/textconverters.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Every hand-written case starts with this header: two fonts, three colours (the first
// "automatic").
QByteArray rtf(const QByteArray &body)
{
    // \deff0 makes font 0 (Arial) the default, and font 1 is Times. The colour table's empty first
    // entry is index 0, so \cf1 is red and \cf2 is black. With no \fs, the expected runs show size
    // 12.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\n"
           + body + "}";
}

RichCharFormat format(const QString &font, double size, ColorValue color = 0, bool bold = false,
                      bool italic = false, bool underline = false, bool strike = false)
{
    // The arguments go in aggregate order: font, size in points, colour, then bold, italic,
    // underline and strike.
    return RichCharFormat{font, size, color, bold, italic, underline, strike};
}

// A document of random paragraphs, runs and formats, as the reader would give it back.
RichDocument randomDocument(QRandomGenerator &random)
{
    // Each name tests the writer's escaping: a non-ASCII letter, and a ';', which ends a font
    // table entry in RTF.
    static const QStringList fonts{"Arial", "Times New Roman", QString::fromUtf8("Schrift \xc3\xa9"), "Odd;Name"};
    // Each piece is something RTF must escape or encode: braces, a backslash, tab, newline, a
    // control character, non-ASCII text and a character outside the 16-bit range.
    static const QStringList pieces{
        "plain", " ", "  ", "\t", "\n", "{", "}", "\\", ";", "\"<>&", QString::fromUtf8("caf\xc3\xa9"),
        QString::fromUtf8("\xe2\x82\xac"), QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac"),
        QString::fromUtf8("\xf0\x9f\x98\x80"), QString(QChar(0x01)), QString::fromUtf8("\xc2\xa0"),
    };
    const auto randomFormat = [&] {
        // bounded(2, 145) gives 2 to 144, so sizes run from 1.0 to 72.0 in half-point steps. One
        // time in three the colour is 0; otherwise it is any 24-bit value. Each flag is 0 or 1.
        return format(fonts[random.bounded(fonts.size())], random.bounded(2, 145) / 2.0,
                      random.bounded(3) == 0 ? 0 : random.bounded(0x1000000), random.bounded(2), random.bounded(2),
                      random.bounded(2), random.bounded(2));
    };
    RichDocument document;
    document.defaultFormat = format(fonts[random.bounded(fonts.size())], 12);
    // Zero to seven paragraphs, so an empty document is one of the cases.
    const int paragraphs = random.bounded(0, 8);
    for (int p = 0; p < paragraphs; ++p) {
        RichParagraph paragraph;
        // Picks one of the first four values of RichAlignment by casting 0 to 3.
        paragraph.alignment = RichAlignment(random.bounded(4));
        paragraph.bullet = random.bounded(3) == 0;
        paragraph.markFormat = randomFormat();
        // Zero runs is allowed, which gives an empty paragraph that still has a random mark
        // format.
        const int runs = random.bounded(0, 6);
        for (int r = 0; r < runs; ++r) {
            QString text;
            for (int k = random.bounded(1, 5); k > 0; --k)
                text += pieces[random.bounded(pieces.size())];
            appendRun(paragraph, text, randomFormat());
        }
        document.paragraphs << paragraph;
    }
    return document;
}

// Damage for the fuzzing: pieces that steer the reader into its less travelled paths.
const QList<QByteArray> Tokens{
    "{", "}", "\\", "\\'", "\\'8", "\\'e9", "\\u", "\\u-", "\\u8364?", "\\uc2", "\\uc99999 ", "\\bin",
    "\\bin5 ", "\\bin-1 ", "\\*", "\\par", "\\pard", "\\plain", "\\f", "\\f99", "\\fs", "\\fs0", "\\cf77",
    "{\\*\\x ", "{\\fonttbl", "{\\colortbl;", "{\\listtable{\\list{\\listlevel\\levelnfc23}\\listid1}}",
    "{\\listoverridetable{\\listoverride\\listid1\\ls1}}", "\\ls1", "\\ilvl9", "{\\*\\pn\\pnlvlblt}",
    "{\\listtext x\\tab}", "\\ansicpg932", "\\ansicpg0", "\\fcharset128", "\\'82", "1234567890", "-", " ",
    "\r\n", "\t", ";", "\x80", "\xff",
};

QByteArray mutated(const QByteArray &base, QRandomGenerator &random)
{
    QByteArray bytes = base;
    // Applies one to five edits, each to the result of the previous one.
    for (int edits = random.bounded(1, 6); edits > 0; --edits) {
        // The position can equal the size, so an insertion can land at the very end.
        const qsizetype at = random.bounded(bytes.size() + 1);
        // The length is clamped to the bytes left after the position. For example, with 100 bytes
        // and the position at 90, at most 10 bytes are taken; at the end the length is 0.
        const qsizetype length = std::min<qsizetype>(random.bounded(1, 200), bytes.size() - at);
        // The five edits are: remove a span, copy a span from a random offset, insert a token,
        // overwrite one byte with any value, or cut the data off at the position.
        switch (random.bounded(5)) {
        case 0: bytes.remove(at, length); break;
        case 1: bytes.insert(at, bytes.mid(random.bounded(bytes.size() + 1), length)); break;
        case 2: bytes.insert(at, Tokens[random.bounded(Tokens.size())]); break;
        case 3:
            // Overwriting needs a byte to exist at the position, so an edit at the very end does
            // nothing.
            if (at < bytes.size())
                bytes[at] = char(random.bounded(256));
            break;
        default: bytes.truncate(at); break;
        }
    }
    return bytes;
}

} // namespace

// The RTF reader on hand-written and real files, its refusals, the writer's round trip, and
// the reader under random damage.
class TstRtf : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("expected");

        // A trailing \par does not open an empty third paragraph. Together with the next row, this
        // means the text gives two paragraphs whether or not it ends in \par.
        QTest::newRow("paragraphs; the last \\par ends the document")
            << rtf("one\\par two\\par") << QStringList{"L {Arial 12}one", "L {Arial 12}two"};
        QTest::newRow("text after the last \\par is a paragraph")
            << rtf("one\\par two") << QStringList{"L {Arial 12}one", "L {Arial 12}two"};
        // A paragraph with no text is described by its alignment letter alone.
        QTest::newRow("empty paragraphs count") << rtf("\\par\\par x\\par")
                                                << QStringList{"L ", "L ", "L {Arial 12}x"};
        QTest::newRow("bold, italic, underline on and off")
            << rtf("a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone f\\uldb g\\ul0 h")
            << QStringList{"L {Arial 12}a{b Arial 12}b{Arial 12}c{i Arial 12}d{u Arial 12}e{Arial 12}f{u Arial 12}g{Arial 12}h"};
        // \striked1 counts as strike-through, and \plain clears it along with everything else.
        QTest::newRow("strike-through on and off; \\plain ends it")
            << rtf("a\\strike b\\strike0 c\\striked1 d\\plain e")
            << QStringList{"L {Arial 12}a{s Arial 12}b{Arial 12}c{s Arial 12}d{Arial 12}e"};
        // \fs40 is in half points, so 20; \cf1 is the red entry. Closing the group brings back
        // bold Arial 12 for "c".
        QTest::newRow("groups restore the format; \\plain resets it")
            << rtf("\\b a{\\i\\f1\\fs40\\cf1 b}c\\plain d")
            << QStringList{"L {b Arial 12}a{bi Times 20 #FF0000}b{b Arial 12}c{Arial 12}d"};
        QTest::newRow("underline colour is no underline") << rtf("\\ulc1 a") << QStringList{"L {Arial 12}a"};
        // \fs21 gives 10.5. Black (\cf2), automatic (\cf0) and an index past the table (\cf9) all
        // show as no colour, so the four letters merge into one run.
        QTest::newRow("half points; automatic, explicit and missing colours")
            << rtf("\\fs21 a\\cf2 b\\cf0 c\\cf9 d") << QStringList{"L {Arial 10.5}abcd"};
        QTest::newRow("alignment; \\pard resets it")
            << rtf("\\qc a\\par \\qr b\\par \\qj c\\par \\pard d\\par")
            << QStringList{"C {Arial 12}a", "R {Arial 12}b", "J {Arial 12}c", "L {Arial 12}d"};
        // The alignment in force when \par is reached applies to the whole paragraph, even if it
        // is set after the text.
        QTest::newRow("alignment in force at \\par counts") << rtf("a\\qc\\par") << QStringList{"C {Arial 12}a"};
        QTest::newRow("Windows-1252 escape") << rtf("caf\\'e9 \\'80") << QStringList{QString::fromUtf8("L {Arial 12}caf\xc3\xa9 \xe2\x82\xac")};
        // With no font table the font name is empty, and \ansicpg1251 decides how the raw bytes
        // are read.
        QTest::newRow("raw 8-bit byte in the document's code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}") << QStringList{QString::fromUtf8("L { 12}\xd0\x9f\xd1\x80\xd0\xb8")};
        // The same escape is read through two code pages, because \fcharset204 on font 1 chooses
        // that font's code page.
        QTest::newRow("code page of the font's character set")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\'cf{\\f1\\'cf}}")
            << QStringList{QString::fromUtf8("L {Arial 12}\xc3\x8f{Arial Cyr 12}\xd0\x9f")};
        // With \fcharset128, a lead byte and the byte after it make one character, whether the
        // second byte is escaped or a plain "A".
        QTest::newRow("two-byte code page, trail byte escaped or plain")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 Mincho;}}\\'93\\'fa\\'96\\'7b \\'83A}")
            << QStringList{QString::fromUtf8("L {Mincho 12}\xe6\x97\xa5\xe6\x9c\xac \xe3\x82\xa2")};
        QTest::newRow("\\u with \\uc1: the fallback is skipped")
            << rtf("\\uc1\\u8364?x\\u8364\\'80y") << QStringList{QString::fromUtf8("L {Arial 12}\xe2\x82\xacx\xe2\x82\xacy")};
        QTest::newRow("\\uc2 and \\uc0; a negative \\u")
            << rtf("\\uc2\\u8364\\'80\\'80a{\\uc0\\u8364 b}\\u-3913 ?")
            << QStringList{QString::fromUtf8("L {Arial 12}\xe2\x82\xac" "a\xe2\x82\xac" "b\xef\x82\xb7")};
        QTest::newRow("a group ends the fallback") << rtf("{\\uc3\\u8364}ab")
                                                   << QStringList{QString::fromUtf8("L {Arial 12}\xe2\x82\xac" "ab")};
        // 65536 - 10179 = 0xD83D and 65536 - 8704 = 0xDE00. These are a high and a low surrogate,
        // and together they make one character.
        QTest::newRow("surrogate pair") << rtf("\\u-10179?\\u-8704?")
                                        << QStringList{QString::fromUtf8("L {Arial 12}\xf0\x9f\x98\x80")};
        // \tab gives a Tab and \line a newline inside the paragraph. \- adds nothing, so "d"
        // follows directly.
        QTest::newRow("characters by word and symbol")
            << rtf("a\\tab b\\line c\\emdash\\~\\{\\}\\\\\\lquote\\rquote\\bullet\\-d")
            << QStringList{QString::fromUtf8("L {Arial 12}a\tb\nc\xe2\x80\x94\xc2\xa0{}\\\xe2\x80\x98\xe2\x80\x99\xe2\x80\xa2" "d")};
        // Style sheet, document info, starred unknown groups, headers, footnotes, pictures and
        // bookmarks all leave no text.
        QTest::newRow("skipped destinations")
            << rtf("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\unknown hidden}{\\header head}"
                   "a{\\footnote note}b{\\pict 0a0b}{\\*\\shppict{\\pict 01}}c{\\*\\bkmkstart x}")
            << QStringList{"L {Arial 12}abc"};
        // The field's instruction is skipped; its \fldrslt text is read as normal text.
        QTest::newRow("a field shows its result, not its instruction")
            << rtf("{\\field{\\*\\fldinst HYPERLINK \"http://example.invalid/\"}{\\fldrslt shown}}")
            << QStringList{"L {Arial 12}shown"};
        // \bin4 takes the next four bytes "{}\x" as data, so they neither open a group nor start a
        // control word.
        QTest::newRow("binary data is stepped over, braces and all")
            << rtf("a{\\*\\blob\\bin4 {}\\x}b") << QStringList{"L {Arial 12}ab"};
        // The \pntext group holds the bullet as drawn and is dropped. \pnlvlblt marks the
        // paragraph as bulleted, and \pard ends that for "two".
        QTest::newRow("old-style bullets drop their shown bullet")
            << rtf("{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}one\\par\\pard two\\par")
            << QStringList{"L* {Arial 12}one", "L {Arial 12}two"};
        // \ls3 leads through the override to list 7. Level 0 has \levelnfc23 and becomes a bullet,
        // with its \listtext dropped. Level 1, chosen by \ilvl1, is numbered, so it is not a
        // bullet and its "2." plus Tab stay as text.
        QTest::newRow("list table: bullet level and numbered level")
            << rtf("{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}"
                   "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid7}}"
                   "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls3}}"
                   "{\\listtext\\'95\\tab}\\ls3 dot\\par\\pard{\\listtext 2.\\tab}\\ls3\\ilvl1 two\\par")
            << QStringList{"L* {Arial 12}dot", "L {Arial 12}2.\ttwo"};
        // Each \cell becomes a Tab and \row ends a paragraph, so "C" starts a new one.
        QTest::newRow("table cells as Tabs, rows as paragraphs")
            << rtf("\\trowd\\intbl A\\cell B\\cell\\row C") << QStringList{"L {Arial 12}A\tB\t", "L {Arial 12}C"};
        // The nested \falt group is skipped and the name is joined from the text around it. The
        // escape inside the second name is decoded too.
        QTest::newRow("font table entry with a nested group before its end")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil Liberation{\\*\\falt Times} Serif;}{\\f1\\fnil\\'c9cole;}}\\f1 x\\f0 y}")
            << QStringList{QString::fromUtf8("L {\xc3\x89" "cole 12}x{Liberation Serif 12}y")};
        // Without braces around the entries, each \fN starts an entry and ';' ends it.
        QTest::newRow("font table without groups") << QByteArray("{\\rtf1{\\fonttbl\\f0 A;\\f1 B;}\\f1 x}")
                                                   << QStringList{"L {B 12}x"};
        // Reading stops at the brace that closes the outer group, so the bad escape and the open
        // braces after it are never looked at.
        QTest::newRow("what follows the document is not read")
            << QByteArray("{\\rtf1 x}\\'zz{{{") << QStringList{"L { 12}x"};
    }
    void reads()
    {
        QFETCH(QByteArray, source);
        const RtfReadResult result = readRtf(source);
        // If the read fails, the reader's error text becomes the failure message.
        QVERIFY2(result.ok(), qPrintable(result.error));
        QTEST(describe(result.document), "expected");
    }

    void paragraphMarksAndDefaults()
    {
        // Each paragraph keeps the format in force at its \par as its mark format. The first is
        // bold at 30 half points, which is 15; after \plain the second is back to Arial 12.
        const RtfReadResult result = readRtf(rtf("a\\b\\fs30\\par\\plain\\par"));
        QVERIFY(result.ok());
        QCOMPARE(result.document.paragraphs.size(), 2);
        QCOMPARE(result.document.paragraphs[0].markFormat, format("Arial", 15, 0, true));
        QCOMPARE(result.document.paragraphs[1].markFormat, format("Arial", 12));
        QCOMPARE(result.document.defaultFormat, format("Arial", 12));
        // A document with no text reads as no paragraphs at all, not as one empty paragraph.
        QVERIFY(readRtf("{\\rtf1}").document.paragraphs.isEmpty());
    }

    void refusesMalformed_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("reason");
        // The header must be at the very start, so text before "{\rtf1" is refused.
        QTest::newRow("not RTF") << QByteArray("Hello {\\rtf1 x}") << "not an RTF file";
        QTest::newRow("empty") << QByteArray() << "not an RTF file";
        // chopped(1) drops the last brace, which leaves the outer group open.
        QTest::newRow("truncated") << rtf("abc").chopped(1) << "cut short";
        QTest::newRow("ends in a control word") << QByteArray("{\\rtf1 a\\") << "middle of a control word";
        // "{\rtf1" opens one group and the repeated braces open RtfMaxGroupDepth more.
        QTest::newRow("nested too deep") << "{\\rtf1 " + QByteArray(RtfMaxGroupDepth, '{') << "nested more than";
        // Eleven digits are refused before any value is worked out.
        QTest::newRow("number of too many digits") << rtf("\\fs12345678901 a") << "more than 10 digits";
        // Ten digits fit the digit limit, but 9999999999 is above 2147483647.
        QTest::newRow("number beyond 32 bits") << rtf("\\fs9999999999 a") << "too large";
        QTest::newRow("binary data past the end") << rtf("\\bin100 ab") << "runs past the end";
        // A negative length is refused with the same reason as one that is too long.
        QTest::newRow("negative binary length") << rtf("\\bin-1 ab") << "runs past the end";
        QTest::newRow("broken \\' escape") << rtf("\\'zq") << "hexadecimal";
        QTest::newRow("\\' escape at the end") << QByteArray("{\\rtf1 \\'e") << "hexadecimal";
        // 40 letters are more than the 32 a control word may have.
        QTest::newRow("control word too long") << rtf("\\" + QByteArray(40, 'a')) << "longer than 32";
    }
    void refusesMalformed()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, reason);
        const RtfReadResult result = readRtf(source);
        QVERIFY2(result.error.contains(reason), qPrintable(result.error));
        // The offset of the error must lie between 0 and the input's length, inclusive.
        QVERIFY(result.errorOffset >= 0 && result.errorOffset <= source.size());
        // A refused input never comes back with a partial document.
        QVERIFY(result.document.paragraphs.isEmpty());
    }

    // Nesting up to the limit is fine; the limit is not a cost of depth.
    void deepButAllowedNesting()
    {
        // One less than the limit. For example, with a limit of 100, "{\rtf1" plus 98 braces opens
        // 99 groups, and 99 braces close them.
        const int depth = RtfMaxGroupDepth - 1;
        const QByteArray source = "{\\rtf1 " + QByteArray(depth - 1, '{') + "\\b x" + QByteArray(depth, '}');
        const RtfReadResult result = readRtf(source);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // There is no font table here, so the font name in the description is empty, which leaves
        // two blanks.
        QCOMPARE(describe(result.document), QStringList{"L {b  12}x"});
    }

    // Files written by another program: LibreOffice, from the HTML pages beside them.
    void writtenByAnotherProgram()
    {
        // testDataFile returns the raw bytes of a file kept with the tests.
        const RtfReadResult letter = readRtf(testDataFile("letter.rtf"));
        QVERIFY2(letter.ok(), qPrintable(letter.error));
        const QStringList expected{
            QString::fromUtf8("C {b DejaVu Sans 16}Caf\xc3\xa9 price list"),
            QString::fromUtf8("L {DejaVu Serif 12}Plain, {b DejaVu Serif 12}bold{DejaVu Serif 12}, {i DejaVu Serif 12}italic"
                              "{DejaVu Serif 12}, {u DejaVu Serif 12}underlined{DejaVu Serif 12} and {DejaVu Serif 12 #FF0000}red"
                              "{DejaVu Serif 12} words; 5 \xe2\x82\xac each."),
            "R {DejaVu Serif 10}Right <aligned> & \"quoted\"",
            "L* {DejaVu Serif 12}First point{Liberation Serif 12} ",
            "L* {DejaVu Serif 12}Second point{Liberation Serif 12} ",
            "L {Liberation Serif 12} 1.\t{DejaVu Serif 12}Numbered one{Liberation Serif 12} ",
            QString::fromUtf8("L {DejaVu Serif 12}See {u DejaVu Serif 12 #000080}the site{DejaVu Serif 12}. "
                              "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 {Liberation Serif 12}\xe6\x97\xa5\xe6\x9c\xac"),
        };
        QCOMPARE(describe(letter.document), expected);

        // The picture (twice over), its properties and the table layout leave no text.
        const RtfReadResult table = readRtf(testDataFile("table.rtf"));
        QVERIFY2(table.ok(), qPrintable(table.error));
        // The outer parentheses keep the commas in the braced list from splitting the QCOMPARE
        // macro's arguments.
        QCOMPARE(describe(table.document), (QStringList{"L {DejaVu Serif 10.5}Half point size  after picture.",
                                                        "L {Liberation Serif 12}Cell A\tCell B\t",
                                                        "L {Liberation Mono 10}Col1    Col2"}));
    }

    // A file cut anywhere is refused, never half read.
    void truncatedRealFile()
    {
        const QByteArray whole = testDataFile("letter.rtf");
        // If the file were empty, every length below would cut nothing and the loop would prove
        // nothing.
        QVERIFY(!whole.isEmpty());
        // The file is cut at 10 bytes, at a third, at a half and five bytes short of its end; each
        // cut must be refused.
        for (const qsizetype length : {qsizetype(10), whole.size() / 3, whole.size() / 2, whole.size() - 5}) {
            const RtfReadResult result = readRtf(whole.left(length));
            QVERIFY2(!result.ok(), qPrintable(QString::number(length)));
            QVERIFY(result.document.paragraphs.isEmpty());
        }
    }

    // Converted to markup, a real file keeps its text, its entities and its bullets.
    void realFileToXhtml()
    {
        const QString markup = RichToXhtml(readRtf(testDataFile("letter.rtf")).document);
        QVERIFY(markup.startsWith("<span style=\"font-weight: normal; font-style: normal; text-decoration: normal;\">\r\n"
                                  "<div style=\"text-align: center; font-weight: bold; font-size: 16pt; font-family: DejaVu Sans; color: #000000;\">\r\n"
                                  "<span>Caf\u00e9 price list</span>"));
        // '<', '>' and '"' are escaped, but the ampersand is left as it is, as TextToXhtml does.
        QVERIFY(markup.contains("<span>Right &lt;aligned&gt; & &quot;quoted&quot;</span>"));
        // The two bulleted paragraphs each open an <li>; the numbered one does not.
        QCOMPARE(markup.count("<li><span>"), 2);
        QVERIFY(markup.contains("<span style=\" color: #FF0000;\">red</span>"));
        QVERIFY(markup.endsWith("</span>\r\n</div>\r\n</span>"));
    }

    void writerRoundTrip()
    {
        // A fixed seed makes the 300 documents the same on every run.
        QRandomGenerator random(20250114u);
        for (int run = 0; run < 300; ++run) {
            const RichDocument document = randomDocument(random);
            const QByteArray written = writeRtf(document);
            // Every byte must be below 0x80, so all text beyond ASCII has to be written as
            // escapes.
            for (const char c : written)
                QVERIFY2(uchar(c) < 0x80, "the writer writes seven-bit text");
            const RtfReadResult back = readRtf(written);
            QVERIFY2(back.ok(), qPrintable(back.error));
            // On a mismatch, the written RTF is printed and the descriptions are compared first
            // for a readable difference. The full comparison then catches fields the descriptions
            // may leave out.
            if (back.document != document) {
                qWarning().noquote() << written;
                QCOMPARE(describe(back.document), describe(document));
                QCOMPARE(back.document, document);
            }
        }

        // A real file written again reads back the same.
        const RichDocument letter = readRtf(testDataFile("letter.rtf")).document;
        // Round-trips a real document as well, which holds font names and characters that the
        // random documents do not produce.
        QCOMPARE(readRtf(writeRtf(letter)).document, letter);
    }

    // Random damage to real files: the reader always returns in bounded time, either with a
    // document that converts or with a reason, and answers the same twice.
    void randomDamage()
    {
        const QList<QByteArray> bases{testDataFile("letter.rtf"), testDataFile("table.rtf"),
                                      rtf("{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid1}}"
                                          "{\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                                          "\\ls1{\\listtext\\'b7\\tab}x\\'e9\\u8364?\\par{\\f1\\fcharset128\\'93\\'fa}")};
        QRandomGenerator random(424242u);
        // The same inputs on every machine: a fixed seed and a fixed count.
        constexpr int Runs = 3000;
        int read = 0;
        for (int run = 0; run < Runs; ++run) {
            // Uses the three bases in turn.
            const QByteArray bytes = mutated(bases[run % bases.size()], random);
            const RtfReadResult result = readRtf(bytes);
            if (result.ok()) {
                ++read;
                const QString markup = RichToXhtml(result.document);
                // The markup must be complete: it ends with the wrapper's closing span.
                QVERIFY(markup.endsWith("</span>"));
                // Anything the reader accepts, the writer must write so that it reads back the
                // same.
                const RichDocument back = readRtf(writeRtf(result.document)).document;
                QCOMPARE(describe(back), describe(result.document));
                QCOMPARE(back, result.document);
            } else {
                QVERIFY(result.document.paragraphs.isEmpty());
            }
            // Every 25th input (runs 24, 49 and so on) is read a second time, and the two
            // descriptions must agree.
            if (run % 25 == 24)
                QCOMPARE(describe(readRtf(bytes).document), describe(result.document));
        }
        // At least one damaged input must read and at least one must fail; otherwise the damage
        // would test only one side.
        QVERIFY2(read > 0 && read < Runs, qPrintable(QString("%1 of %2 read").arg(read).arg(Runs)));
    }

    // Inputs made to cost a careless reader time or memory, each read to what it says and
    // turned into markup. There are a million of each piece, so that a reader whose work
    // grows with the square of its input overruns the test's time limit many times over;
    // how fast they are read is for the benchmarks to measure.
    void pathologicalInputs_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("expected");
        constexpr int Million = 1000000;
        const QString x = QStringLiteral("L {Arial 12}x");
        // A million empty groups, each opened and closed, before the text.
        QTest::newRow("empty groups") << rtf(QByteArray("{}").repeated(Million) + "x") << QStringList{x};
        // \b\i0 half a million times makes a million control words; only bold is left on at the
        // end.
        QTest::newRow("words") << rtf(QByteArray("\\b\\i0").repeated(Million / 2) + " x") << QStringList{"L {b Arial 12}x"};
        // A fallback is 255 characters at most.
        QTest::newRow("a huge fallback count") << rtf("\\uc2147483647\\u65 " + QByteArray(Million, 'x'))
                                               << QStringList{"L {Arial 12}A" + QString(Million - 255, u'x')};
        // Each ';' ends an empty entry, so index 800000 exists but is automatic and gives no
        // colour.
        QTest::newRow("colour entries")
            << rtf("{\\colortbl" + QByteArray(";").repeated(Million) + "}\\cf800000 x") << QStringList{x};
        // A million entries, all numbered 1, in a second font table. The text still shows Arial.
        QTest::newRow("fonts") << rtf("{\\fonttbl" + QByteArray("\\f1 A;").repeated(Million) + "}x") << QStringList{x};
        // Each of the million escapes gives one character, so the text is a million long.
        QTest::newRow("escapes") << rtf(QByteArray("\\'82").repeated(Million))
                                 << QStringList{"L {Arial 12}" + QString(Million, QChar(0x201A))};
    }
    void pathologicalInputs()
    {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, expected);
        const RtfReadResult result = readRtf(source);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QStringList read = describe(result.document);
        // Only the first 80 characters are printed on failure, since the text can be a million
        // long.
        QVERIFY2(read == expected, qPrintable(read.join(u'|').left(80)));
        // The markup must be complete: it ends with the wrapper's closing span.
        QVERIFY(RichToXhtml(result.document).endsWith(QLatin1String("</span>")));
    }
};

QTEST_GUILESS_MAIN(TstRtf)
#include "tst_rtf.moc"
