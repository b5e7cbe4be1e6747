/*
 * Checks, as data-driven QTest cases, the functions behind the special effects, image map, table
 * import and paragraph builders, without opening their forms. Each *_data slot declares named
 * columns and adds rows. QTest then runs the matching slot once per row, and that slot calls the
 * builder and compares its text or message with QTEST. The helpers threeD and divider rebuild the
 * expected markup from a few values, so each row only states what it varies. Rows in effects_data
 * share one EffectsFields value and change a field or two at a time, so each row inherits every
 * field set before it until the value is reset.
 */
#include "support/files.h"

#include "builders/effectsmarkup.h"
#include "builders/imagemapmarkup.h"
#include "builders/paragraphtext.h"
#include "formats/delimitedtable.h"
#include "formats/rtfreader.h"
#include "formats/rtfwriter.h"
#include "formats/textconverters.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// Registers EffectsFields with Qt's meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(EffectsFields)

namespace {

// Line break used in all expected markup: the builders join their lines with CR LF, not a bare LF.
const QString NL = QStringLiteral("\r\n");

// Expected 3D text block: the text appears twice in stacked divs. The back copy sits at zero
// offset, and the front copy is shifted 2px right and moved by the given margin. The default
// colours are the ones the builder writes when the colour fields are left alone, and both the
// font-size and fontsize properties carry the size.
QString threeD(const QString &font, const QString &size, const QString &margin, const QString &text,
               const QString &back = "#C0C0C0", const QString &front = "#0000C0")
{
    // Builds one copy of the text; position holds the margin declarations and color picks the back
    // or front colour.
    const auto copy = [&](const QString &position, const QString &color) {
        return "<div style=\"" + position + "font-family: " + font + "; font-size: " + size + "pt; fontsize: " + size +
               "pt; font-weight: medium; font-style: normal; color: " + color + ";\">" + NL + text + NL + "</div>" + NL;
    };
    return "<!-- Begin 3D Text -->" + NL + copy("margin-left: 0px; margin-top: 0px; ", back) +
           copy("margin-left: 2px; margin-top: " + margin + "px ; ", front) + "<!-- End 3D Text -->";
}

// Expected gradient divider: a one-row table with one cell per colour, each cell width percent
// wide. The height goes into the font-size exactly as given, with no unit added.
QString divider(const QString &height, const QString &width, const QStringList &colors)
{
    QString out = "<!-- Begin Gradient Divider -->" + NL + "<table style=\"font-size: " + height + "; fontsize: " + height +
                  "\" cellspacing=\"0\" border=\"0\" width=\"100%\">" + NL + "<tr>" + NL;
    for (const QString &color : colors)
        out += "<td width=\"" + width + "%\" bgcolor=\"" + color + "\">&nbsp;</td>" + NL;
    return out + "</tr>" + NL + "</table>" + NL + "<!-- End Gradient Divider-->";
}

// A table as rows of cells joined by "|", every row as wide as the table.
QStringList describe(const DelimitedTable &table)
{
    QStringList rows;
    // Reads every cell up to table.columns, so a short row shows its padding as empty cells after
    // the last bar, e.g. "a|b|".
    for (int r = 0; r < table.rows; ++r) {
        QStringList cells;
        for (int c = 0; c < table.columns; ++c)
            cells << table.cell(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Message for a step count outside 1 to 32767 or one that does not parse; several divider rows
// share it.
const QString Steps = QStringLiteral("Steps must be a number from 1 to 32767");

} // namespace

// What the special effects, image map, table importer and paragraph builders make of their
// fields, without their forms.
class TstBuilderMarkup : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the fields, the expected markup and the expected message. Every row that
    // expects a message also expects empty markup.
    void effects_data()
    {
        QTest::addColumn<EffectsFields>("fields");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        EffectsFields f;
        f.text3D = "Hi";
        // At the default size 30, the front copy's top margin is -48. The next rows give the
        // margins the builder yields for sizes 20, 21 and 15.
        QTest::newRow("3D text, defaults") << f << threeD("Arial", "30", "-48", "Hi") << "";
        f.fontSize = "20";
        QTest::newRow("3D text at 20: one more pixel") << f << threeD("Arial", "20", "-32", "Hi") << "";
        f.fontSize = "21";
        QTest::newRow("3D text at 21") << f << threeD("Arial", "21", "-34.5", "Hi") << "";
        f.fontSize = "15";
        QTest::newRow("3D text at 15") << f << threeD("Arial", "15", "-24.5", "Hi") << "";
        // A trailing unit is dropped, so "30pt" writes size 30. Colours are stored with red in the
        // low byte, so 0xFF becomes #FF0000 and 0 becomes #000000.
        f.fontSize = "30pt";
        f.font = "Times";
        f.text3D = "";
        f.backColor = 0xFF;
        f.frontColor = 0;
        QTest::newRow("3D text: size read to its number, empty text, colours")
            << f << threeD("Times", "30", "-48", "", "#FF0000", "#000000") << "";
        // Each failing row breaks a single field and leaves the rest valid, so that field alone
        // causes the message.
        f.font = "";
        QTest::newRow("3D text without a font") << f << "" << "All Textboxes must be filled";
        f.font = "Arial";
        f.fontSize = "";
        QTest::newRow("3D text without a size") << f << "" << "All Textboxes must be filled";
        f.fontSize = "big";
        QTest::newRow("3D text, size not a number") << f << "" << "The font size must be a number";
        // The size is parsed as a floating-point number, so "2e1" reads as 20, while "1e999"
        // overflows and is refused as not a number.
        f.fontSize = "2e1";
        QTest::newRow("3D text, size with an exponent")
            << f << threeD("Arial", "20", "-32", "", "#FF0000", "#000000") << "";
        f.fontSize = "1e999";
        QTest::newRow("3D text, size past any number") << f << "" << "The font size must be a number";

        // Resets the fields so no 3D setting carries over into the sloped text rows.
        f = EffectsFields();
        f.panel = EffectsFields::SlopedText;
        f.smallest = "1";
        f.largest = "3";
        f.slopedText = "Hello";
        // For "Hello" with sizes 1 to 3, the sizes run 1, 2, 3, 2, 1, with one font tag per
        // character.
        QTest::newRow("sloped text rises and falls")
            << f
            << "<font size=\"1\">H</font><font size=\"2\">e</font><font size=\"3\">l</font><font size=\"2\">l</font>"
               "<font size=\"1\">o</font>"
            << "";
        // These four UTF-8 bytes decode to a surrogate pair in QString. The pair takes a single
        // size, so the second tag holds both code units.
        f.slopedText = QString::fromUtf8("a\xf0\x9f\x98\x80");
        QTest::newRow("sloped text keeps a surrogate pair whole")
            << f << QString::fromUtf8("<font size=\"1\">a</font><font size=\"2\">\xf0\x9f\x98\x80</font>") << "";
        f.slopedText = "";
        // Empty text is not an error: the builder writes no markup and no message.
        QTest::newRow("sloped text of nothing") << f << "" << "";
        // smallest is now 4 against a largest of 3, so the sizes are refused before any text is
        // built.
        f.smallest = "4";
        QTest::newRow("smallest above largest") << f << "" << "Small Font is larger Than Large Font";
        f.smallest = "x";
        QTest::newRow("size not a number") << f << "" << "The font sizes must be whole numbers";
        f.smallest = "1";
        f.largest = "";
        QTest::newRow("size empty") << f << "" << "The font sizes must be whole numbers";

        f = EffectsFields();
        f.panel = EffectsFields::GradientDivider;
        // Defaults are 10 steps of 10% each, starting at black and rising by 0x19 (25) per step to
        // #E1E1E1.
        QTest::newRow("divider, defaults")
            << f
            << divider("5", "10", {"#000000", "#191919", "#323232", "#4B4B4B", "#646464", "#7D7D7D", "#969696", "#AFAFAF",
                                   "#C8C8C8", "#E1E1E1"})
            << "";
        f.dividerSteps = "1";
        QTest::newRow("divider of one step") << f << divider("5", "100", {"#000000"}) << "";
        // Three steps from 0xFF (red, low byte) down to black: the red part falls by 0x55, which
        // is 255/3, giving FF, AA and 55. Each cell is 100/3 percent, written to 15 significant
        // digits.
        f.dividerSteps = "3";
        f.dividerHeight = "8px";
        f.dividerColor1 = 0xFF;
        f.dividerColor2 = 0;
        QTest::newRow("divider falling, height as typed")
            << f << divider("8px", "33.3333333333333", {"#FF0000", "#AA0000", "#550000"}) << "";
        // 2.5 rounds to 2, giving two cells of 50%. The second colour is 255 - 127.5, rounded to
        // 128, which is 0x80.
        f.dividerSteps = "2.5";
        QTest::newRow("steps rounded half to even") << f << divider("8px", "50", {"#FF0000", "#800000"}) << "";
        f.dividerSteps = "0.2E1";
        QTest::newRow("steps with an exponent") << f << divider("8px", "50", {"#FF0000", "#800000"}) << "";
        // Each of these fails: 0.4 rounds to 0, -3 is below 1, 40000 and 4e4 exceed 32767, and x
        // does not parse.
        for (const char *steps : {"0.4", "-3", "40000", "4e4", "x"}) {
            f.dividerSteps = steps;
            QTest::addRow("steps %s", steps) << f << "" << Steps;
        }
        // An empty field gets the fill-in message rather than the range message, for the steps and
        // the height alike.
        f.dividerSteps = "";
        QTest::newRow("steps empty") << f << "" << "All textboxes must be filled with a value";
        f.dividerSteps = "2";
        f.dividerHeight = "";
        QTest::newRow("height empty") << f << "" << "All textboxes must be filled with a value";

        f = EffectsFields();
        f.panel = EffectsFields::GradientText;
        f.gradientText = "Hi";
        const QString textStart = "<!-- Begin Gradient Text -->" + NL;
        const QString textEnd = "<!-- End Gradient Text -->";
        // Each character gets its own colour span; with two characters the colours run from black
        // to #7F7F7F.
        const QString hi = "<span style=\"color: #000000\">H</span><span style=\"color: #7F7F7F\">i</span>";
        QTest::newRow("gradient text, defaults")
            << f << textStart + "<span style=\"font-size: 12pt\">" + NL + hi + "</span>" + NL + textEnd << "";
        // A size that already has a unit is written as typed, case included; a bare number gets
        // "pt" appended.
        f.gradientFontSize = "14PT";
        QTest::newRow("size with PT kept")
            << f << textStart + "<span style=\"font-size: 14PT\">" + NL + hi + "</span>" + NL + textEnd << "";
        f.gradientFontSize = "14";
        QTest::newRow("pt added") << f << textStart + "<span style=\"font-size: 14pt\">" + NL + hi + "</span>" + NL + textEnd
                                  << "";
        f.gradientFontSize = "";
        // With no size, the outer span and its two line breaks are left out entirely.
        QTest::newRow("no size, no span") << f << textStart + hi + textEnd << "";
        f.gradientText = "A";
        f.gradientColor1 = 0xFF0000;
        // A single character takes only the first colour: 0xFF0000, with red in the low byte, is
        // written as #0000FF.
        QTest::newRow("one character in the first colour")
            << f << textStart + "<span style=\"color: #0000FF\">A</span>" + textEnd << "";
        f.gradientText = "";
        QTest::newRow("no text") << f << "" << "A string of text must be specified";
    }

    // Runs effectMarkup on each row's fields and checks the text and the message separately, so a
    // row can fail on either one.
    void effects()
    {
        QFETCH(EffectsFields, fields);
        const EffectMarkup effect = effectMarkup(fields);
        QTEST(effect.text, "text");
        QTEST(effect.message, "message");
    }

    // Expected size sequences: the sizes climb by 1 from smallest to a peak, fall back to
    // smallest, and repeat, cut off at count.
    void slopedWaves_data()
    {
        QTest::addColumn<int>("smallest");
        QTest::addColumn<int>("largest");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("flat") << 3 << 3 << 4 << QList<int>{3, 3, 3, 3};
        // Rising 1 to 7 takes 7 values and falling back takes 5 more, a period of 12. The 13th and
        // 14th values therefore start a new wave with 1, 2.
        QTest::newRow("1 to 7 over 14") << 1 << 7 << 14 << QList<int>{1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 2};
        // Here the peak is 8, six above the smallest, and not the largest of 20.
        QTest::newRow("peak six above the smallest") << 2 << 20 << 13
                                                     << QList<int>{2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2};
        // With only one step between the sizes, the wave is just 1, 2 repeated, cut after five
        // values.
        QTest::newRow("ends inside a wave") << 1 << 2 << 5 << QList<int>{1, 2, 1, 2, 1};
    }

    void slopedWaves()
    {
        QFETCH(int, smallest);
        QFETCH(int, largest);
        QFETCH(int, count);
        QTEST(slopedSizes(smallest, largest, count), "sizes");
    }

    // Rows hold the polygon points, the link, the title and the expected area tag.
    void imageMap_data()
    {
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("area");
        // coordinateEntry writes each point followed by ", ", and hotspotArea joins the entries
        // without keeping the last separator.
        const QStringList three{coordinateEntry({10, 10}), coordinateEntry({50, 10}), coordinateEntry({30, 40})};
        // href= keeps a space before its quote. The href and title attributes are each written
        // only when non-empty.
        QTest::newRow("link, no title") << three << "a.htm" << "" << R"(<area shape="POLY" coords="10, 10, 50, 10, 30, 40" href= "a.htm">)";
        QTest::newRow("title, no link") << three << "" << "Go" << R"(<area shape="POLY" coords="10, 10, 50, 10, 30, 40" title="Go">)";
        // A quote in the link is copied into the attribute unchanged.
        QTest::newRow("both, unescaped") << three << "a\"b" << "T" << "<area shape=\"POLY\" coords=\"10, 10, 50, 10, 30, 40\" href= \"a\"b\" title=\"T\">";
        // With fewer than three points there is no polygon, so the area is an empty string.
        QTest::newRow("two points make none") << three.mid(0, 2) << "a.htm" << "" << "";
    }

    void imageMap()
    {
        QFETCH(QStringList, points);
        QFETCH(QString, url);
        QFETCH(QString, title);
        QTEST(hotspotArea(points, url, title), "area");
    }

    // imageMapMarkup places the image tag, then the map with each area on its own line, between
    // begin and end comments.
    void imageMapBlock()
    {
        QCOMPARE(coordinateEntry({120, 7}), QStringLiteral("120, 7, "));
        const QString area = R"(<area shape="POLY" coords="1, 1, 5, 1, 3, 4">)";
        QCOMPARE(imageMapMarkup({"logo.gif", "nav", {area, area}}),
                 "<!-- Begin Image Map -->" + NL + R"(<img src="logo.gif" usemap="#nav" border="0" />)" + NL +
                     R"(<map name="nav">)" + NL + area + NL + area + NL + "</map>" + NL + "<!-- End Image Map -->");
        // Nothing is checked: no picture, no name, no hotspot.
        QCOMPARE(imageMapMarkup({}), "<!-- Begin Image Map -->" + NL + R"(<img src="" usemap="#" border="0" />)" + NL +
                                         R"(<map name="">)" + NL + "</map>" + NL + "<!-- End Image Map -->");
    }

    // Rows hold the text, the separator's name as passed to cellSeparator, and the rows describe
    // should produce.
    void delimited_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("rows");

        // The table is as wide as its widest row, so the first row gets an empty third cell.
        QTest::newRow("comma, short line padded") << "a,b\nc,d,e" << "Comma" << QStringList{"a|b|", "c|d|e"};
        // Whatever follows the last line break forms a row, even if nothing does; that row is
        // padded to two columns.
        QTest::newRow("final line break: an empty last row") << "a,b\n" << "Comma" << QStringList{"a|b", "|"};
        QTest::newRow("CR LF as LF") << "a\tb\r\nc\td" << "Tab" << QStringList{"a|b", "c|d"};
        // A lone CR does not end a line. It is removed, which joins a and b into one cell.
        QTest::newRow("CR anywhere is dropped") << "a\rb\tc" << "Tab" << QStringList{"ab|c"};
        QTest::newRow("adjacent separators") << "a,,b" << "Comma" << QStringList{"a||b"};
        // Every space is a separator, so two spaces leave an empty cell between them.
        QTest::newRow("space: every blank a border") << "one two  three" << "Space" << QStringList{"one|two||three"};
        QTest::newRow("semicolon splits at ;") << "a,b;c\nd" << "Semicolon" << QStringList{"a,b|c", "d|"};
        QTest::newRow("tab leaves commas") << "a,b\tc" << "Tab" << QStringList{"a,b|c"};
        // Empty text still gives a table of one row and one column.
        QTest::newRow("empty text: one empty cell") << "" << "Tab" << QStringList{""};
        QTest::newRow("empty lines are rows") << "a\n\nb\n" << "Comma" << QStringList{"a", "", "b", ""};
    }

    // Every row here must import without error; the separator name is turned into a character
    // first.
    void delimited()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        const DelimitedRead read = splitDelimitedText(text, cellSeparator(separator));
        QVERIFY(read.ok());
        QTEST(describe(read.table), "rows");
    }

    // The limits apply to counts after splitting: n line breaks make n + 1 rows, and n separators
    // make n + 1 columns.
    void delimitedLimits()
    {
        const QString tooLarge = QStringLiteral("Cannot import file.  Tables of up to 32766 rows and 32766 columns, "
                                                "and 250000 cells in all, can be imported.");
        // MaxImportRows - 1 breaks give exactly MaxImportRows rows, which is allowed. One more
        // break is refused.
        QVERIFY(splitDelimitedText(QString(MaxImportRows - 1, u'\n'), u',').ok());
        QCOMPARE(splitDelimitedText(QString(MaxImportRows, u'\n'), u',').error, tooLarge);
        QCOMPARE(splitDelimitedText(QString(MaxImportColumns, u','), u',').error, tooLarge);
        // 501 by 500 cells: each count allowed, their product not.
        QString wide = QString(499, u',') + u'\n';
        // Each copy of wide is a line of 500 cells. 499 copies, plus the empty row after the last
        // break, give 500 rows and exactly 250000 cells. 501 copies give 502 rows and 251000
        // cells.
        QVERIFY(splitDelimitedText(wide.repeated(499), u',').ok());
        QCOMPARE(splitDelimitedText(wide.repeated(501), u',').error, tooLarge);
    }

    // Reads real files placed in a temporary folder, which QTemporaryDir removes when it goes out
    // of scope.
    void delimitedFiles()
    {
        QTemporaryDir dir;
        const QString utf8 = dir.filePath("utf8.txt");
        // UTF-8 bytes followed by CR LF: the text is decoded as UTF-8, and the final break adds an
        // empty row.
        QVERIFY(writeFileBytes(utf8, "caf\xc3\xa9;\xe2\x82\xac\r\n"));
        DelimitedRead read = readDelimitedFile(utf8, cellSeparator("Semicolon"));
        QVERIFY(read.ok());
        QCOMPARE(describe(read.table), (QStringList{QString::fromUtf8("caf\xc3\xa9|\xe2\x82\xac"), "|"}));

        const QString ansi = dir.filePath("ansi.txt");
        // These bytes are not valid UTF-8, yet they read to the same two strings as the UTF-8
        // file.
        QVERIFY(writeFileBytes(ansi, "caf\xe9 \x80"));
        read = readDelimitedFile(ansi, cellSeparator("Space"));
        QCOMPARE(describe(read.table), QStringList{QString::fromUtf8("caf\xc3\xa9|\xe2\x82\xac")});

        // A missing path and a folder give different messages; the folder case is made by creating
        // a directory with a .txt name.
        QCOMPARE(readDelimitedFile(dir.filePath("missing.txt"), u'\t').error,
                 QStringLiteral("Cannot import file.  It may be missing or locked."));
        QVERIFY(QDir(dir.path()).mkdir("folder.txt"));
        QCOMPARE(readDelimitedFile(dir.filePath("folder.txt"), u'\t').error,
                 QStringLiteral("Cannot import file.  It is a folder, a named pipe or a device, not a file."));
    }

    // A formatted paragraph made in the editor's document, as the builder keeps it, through
    // RTF and back.
    void paragraphRoundTrip()
    {
        // Sets a default font so that unformatted runs have a known family and size to compare.
        QTextDocument document;
        document.setDefaultFont(QFont("Times New Roman", 12));
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat styled;
        styled.setFontFamilies({"Arial"});
        styled.setFontPointSize(18);
        styled.setForeground(QColor(255, 0, 0));
        styled.setFontItalic(true);
        styled.setFontUnderline(true);
        styled.setFontStrikeOut(true);
        cursor.insertText("Plain ");
        cursor.insertText("bold", bold);
        // QChar::LineSeparator is a break inside a paragraph. It must come back as "\n" within the
        // run, not as a new paragraph.
        cursor.insertText(QStringLiteral(" and") + QChar::LineSeparator + "more", styled);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // Passes an empty char format so the new paragraph does not inherit the styled run's
        // format.
        cursor.insertBlock(centred, QTextCharFormat());
        cursor.insertText("<two>");
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // Turns the third paragraph into a bulleted list item, which is checked below as its
        // bullet flag.
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText("item");

        const RichDocument rich = richDocumentFrom(document);
        QCOMPARE(rich.paragraphs.size(), 3);
        const RichParagraph &first = rich.paragraphs[0];
        QCOMPARE(first.runs.size(), 3);
        QCOMPARE(first.runs[0].text, QStringLiteral("Plain "));
        QCOMPARE(first.runs[0].format, (RichCharFormat{"Times New Roman", 12, 0, false, false, false, false}));
        QCOMPARE(first.runs[1].format, (RichCharFormat{"Times New Roman", 12, 0, true, false, false, false}));
        QCOMPARE(first.runs[2].text, QStringLiteral(" and\nmore"));
        // Colour is kept with red in the low byte, so QColor(255, 0, 0) becomes 0x0000FF.
        QCOMPARE(first.runs[2].format, (RichCharFormat{"Arial", 18, 0x0000FF, false, true, true, true}));
        QCOMPARE(rich.paragraphs[1].alignment, RichAlignment::Center);
        QVERIFY(!rich.paragraphs[1].bullet && rich.paragraphs[2].bullet);
        // plainText turns each paragraph end and each line break into CR LF, with none after the
        // last paragraph.
        QCOMPARE(rich.plainText(), QStringLiteral("Plain bold and\r\nmore\r\n<two>\r\nitem"));

        // Saved and loaded: the same document.
        const RtfReadResult loaded = readRtf(writeRtf(rich));
        QVERIFY(loaded.ok());
        QCOMPARE(loaded.document.paragraphs, rich.paragraphs);
        QTextDocument shown;
        shown.setDefaultFont(QFont("Times New Roman", 12));
        // Loading into a fresh document must rebuild three blocks with the list on the last one,
        // and leave no undo step behind.
        setRichDocument(shown, loaded.document);
        QCOMPARE(richDocumentFrom(shown).paragraphs, rich.paragraphs);
        QCOMPARE(shown.blockCount(), 3);
        QVERIFY(shown.lastBlock().textList());
        QVERIFY(!shown.isUndoAvailable());
        // What OK writes of it.
        QVERIFY(paragraphMarkup(rich).contains(
            R"(<div style="text-align: center; font-size: 12pt; font-family: Times New Roman; color: #000000;">)" + NL +
            "<span>&lt;two&gt;" + NL + "&nbsp;</span></div>"));
    }

    // A document with no text still gives a complete paragraph block, left-aligned and in the
    // default font.
    void emptyParagraph()
    {
        QTextDocument document;
        document.setDefaultFont(QFont("Times New Roman", 12));
        QCOMPARE(paragraphMarkup(richDocumentFrom(document)),
                 "<!-- Begin Paragraph -->" + NL + "<p>" + NL +
                     R"(<span style="font-weight: normal; font-style: normal; text-decoration: normal;">)" + NL +
                     R"(<div style="text-align: left; font-size: 12pt; font-family: Times New Roman; color: #000000;">)" +
                     NL + "<span></span>" + NL + "</div>" + NL + "</span>" + NL + "</p>" + NL +
                     "<!-- End Paragraph -->");
    }

    // sharedState gives true or false when every selected format agrees and nullopt when they
    // differ. toggled gives the state a button press should set from that.
    void selectionStates()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText("ab");
        cursor.insertText("cd", bold);
        const auto isBold = [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; };
        // Selects b and c, one plain and one bold, so the state is mixed; toggling a mixed state
        // turns bold on.
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        QCOMPARE(sharedState(selectionFormats(cursor), isBold), std::nullopt);
        QVERIFY(toggled(std::nullopt));
        // Selects only c and d, both bold, so toggling turns bold off.
        cursor.setPosition(2);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        QCOMPARE(sharedState(selectionFormats(cursor), isBold), true);
        QVERIFY(!toggled(true));
        // With no selection at position 1 the state is false, so toggling turns bold on.
        cursor.setPosition(1);
        QCOMPARE(sharedState(selectionFormats(cursor), isBold), false);
        QVERIFY(toggled(false));
    }
};

QTEST_MAIN(TstBuilderMarkup)
#include "tst_buildermarkup.moc"
