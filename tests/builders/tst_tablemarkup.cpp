/*
 * Tests tableMarkup, the function that turns a TableModel and TableSettings into the
 * CRLF-separated block the builder inserts, with no widgets involved. Helpers build one-row tables
 * with given column widths in twips, split the output into lines, and pick out either the cell
 * opening lines or the first cell's content, so each test can check a single line. Data-driven
 * cases cover table attributes and their order, alignment, percentage and pixel sizes, background
 * colours, escaping of content, font spans, the title row, and numbers written the same way under
 * any locale.
 */
#include "builders/tablemarkup.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <clocale>

// Needed so std::optional<ColorValue> can be a QTest data column in backgrounds_data.
Q_DECLARE_METATYPE(std::optional<ColorValue>)

namespace {

// The block begins with CRLF, so splitting on it always gives an empty first line, and the "Begin
// Table" comment sits at index 1.
const QString CRLF = QStringLiteral("\r\n");

// A table with the given column widths in twips, one row.
TableModel tableOfWidths(const QList<int> &widths)
{
    // The second constructor argument is the column count, as titleRow's colspan of 3 shows.
    TableModel table(1, int(widths.size()));
    for (int c = 0; c < widths.size(); ++c)
        table.setColumnWidth(c, widths[c]);
    return table;
}

QStringList linesOf(const QString &markup)
{
    return markup.split(CRLF);
}

// The "<td ...>" lines, in order.
QStringList cellLines(const QString &markup)
{
    QStringList cells;
    for (const QString &line : linesOf(markup)) {
        if (line.startsWith(QLatin1String("<td ")))
            cells << line;
    }
    return cells;
}

// What the first cell holds between its span's opening and closing lines.
QString firstContent(const QString &markup)
{
    // Every span's style ends with a size in pt, so the first match is the first cell's span line.
    // The content runs to the next CRLF followed by "</span>", so CRLFs inside the content stay in
    // it, as in "one<br />\r\ntwo".
    const QString open = QStringLiteral("pt\">") + CRLF;
    const qsizetype from = markup.indexOf(open) + open.size();
    return markup.mid(from, markup.indexOf(CRLF + QStringLiteral("</span>"), from) - from);
}

} // namespace

// The table block the builder inserts, from its cells and settings.
class TstTableMarkup : public QObject
{
    Q_OBJECT

private slots:
    // A default TableModel is 2×2: one empty line, two opening lines, two rows of 12 lines each
    // and two closing lines give 1 + 2 + 24 + 2 = 29.
    void newBuilderGivesTheKnownBlock()
    {
        const QStringList cell = {
            "<td width=\"126.666666666667\" align=\"LEFT\" valign=\"TOP\">",
            "<span style=\"font-size: 12pt\">",
            "",
            "</span>",
            "</td>",
        };
        const QStringList row = QStringList{"<tr>"} + cell + cell + QStringList{"</tr>"};
        const QStringList lines = QStringList{"", "<!-- Begin Table -->", "<table cellpadding=\"3\" cellspacing=\"2\">"}
                                  + row + row + QStringList{"</table>", "<!-- End Table -->"};
        QCOMPARE(lines.size(), 29);
        QCOMPARE(tableMarkup(TableModel(), TableSettings()), lines.join(CRLF));
    }

    void tableAttributesInOrder()
    {
        TableSettings s;
        s.alignment = "LEFT";
        s.borderSize = "1";
        s.borderColor = "RED";
        s.frame = "BOX";
        s.rules = "ALL";
        s.gradientAngle = "-10";
        s.gradientColor = "#00FF00";
        s.transparency = "50";
        // tableWidth is written only while percentageWidth is Checked; the second half shows that
        // PartiallyChecked leaves it out.
        s.percentageWidth = Qt::Checked;
        s.tableWidth = "80%";
        QCOMPARE(linesOf(tableMarkup(TableModel(), s)).at(2),
                 "<table align=LEFT border=\"1\" bordercolor=\"RED\" cellpadding=\"3\" cellspacing=\"2\" frame=\"BOX\" "
                 "rules=\"ALL\" gradangle=\"-10\" gradcolor=\"#00FF00\" transparency=\"50\" width=\"80%\">");

        // Emptied boxes leave their attributes out, also on the cells; a greyed box counts as clear.
        s = TableSettings();
        s.cellPadding.clear();
        s.cellSpacing.clear();
        s.textAlignment.clear();
        // A single blank is not empty, so valign=" " is still written, while the cleared
        // textAlignment drops align from the cell.
        s.verticalAlignment = " ";
        s.percentageWidth = Qt::PartiallyChecked;
        const QString markup = tableMarkup(TableModel(1, 1), s);
        QCOMPARE(linesOf(markup).at(2), QStringLiteral("<table>"));
        QCOMPARE(cellLines(markup), QStringList{"<td width=\"126.666666666667\" valign=\" \">"});
    }

    // Only "center" exactly as typed, in lower case, adds the wrapping center element; "CENTER"
    // and "Center" do not. The align value is written without quotes in every case.
    void alignment_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("tableLine");
        QTest::addColumn<bool>("wrapped");

        QTest::newRow("CENTER from the list") << "CENTER" << "<table align=CENTER cellpadding=\"3\" cellspacing=\"2\">" << false;
        QTest::newRow("center typed") << "center" << "<table align=center cellpadding=\"3\" cellspacing=\"2\">" << true;
        QTest::newRow("Center mixed case") << "Center" << "<table align=Center cellpadding=\"3\" cellspacing=\"2\">" << false;
        QTest::newRow("empty") << "" << "<table cellpadding=\"3\" cellspacing=\"2\">" << false;
    }

    void alignment()
    {
        QFETCH(QString, alignment);
        QFETCH(bool, wrapped);
        TableSettings s;
        s.alignment = alignment;
        const QStringList lines = linesOf(tableMarkup(TableModel(), s));
        QCOMPARE(lines.at(1), QStringLiteral("<!-- Begin Table -->"));
        QCOMPARE(lines.at(2) == QLatin1String("<center>"), wrapped);
        // With the wrapper, the table line moves down from index 2 to 3.
        QTEST(lines.at(wrapped ? 3 : 2), "tableLine");
        QCOMPARE(lines.at(lines.size() - 2) == QLatin1String("</center>"), wrapped);
        QCOMPARE(lines.last(), QStringLiteral("<!-- End Table -->"));
    }

    // Each share is the column width times 100 divided by the total, with the fraction cut off:
    // 1500 of 4500 gives 33 and 3000 gives 66. With a zero total every column gets an equal share,
    // 100 / 3 = 33. Widths of 3 and 4 twips, both under one pixel, also give equal shares rather
    // than 42 and 57. An empty width box still writes width="".
    void percentageWidths_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QString>("tableWidth");
        QTest::addColumn<QString>("tableLine");
        QTest::addColumn<QStringList>("cellWidths");

        const QString line = "<table cellpadding=\"3\" cellspacing=\"2\" width=\"%1\">";
        QTest::newRow("two columns") << QList<int>{1900, 1900} << "100%" << line.arg("100%") << QStringList{"50%", "50%"};
        QTest::newRow("three columns") << QList<int>{1900, 1900, 1900} << "100%" << line.arg("100%")
                                       << QStringList{"33%", "33%", "33%"};
        QTest::newRow("shares are cut, not rounded") << QList<int>{1500, 3000} << "60%" << line.arg("60%")
                                                     << QStringList{"33%", "66%"};
        QTest::newRow("empty width box") << QList<int>{1900, 1900} << "" << line.arg("") << QStringList{"50%", "50%"};
        QTest::newRow("one column dragged to nothing") << QList<int>{1500, 0} << "100%" << line.arg("100%")
                                                        << QStringList{"100%", "0%"};
        QTest::newRow("all columns dragged to nothing") << QList<int>{0, 0, 0} << "100%" << line.arg("100%")
                                                         << QStringList{"33%", "33%", "33%"};
        QTest::newRow("less than a pixel in all") << QList<int>{3, 4} << "100%" << line.arg("100%")
                                                  << QStringList{"50%", "50%"};
        // 38,000 twips: more than a 16-bit sum holds.
        QTest::newRow("twenty columns") << QList<int>(20, 1900) << "100%" << line.arg("100%") << QStringList(20, "5%");
    }

    void percentageWidths()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QString, tableWidth);
        QFETCH(QStringList, cellWidths);
        TableSettings s;
        s.percentageWidth = Qt::Checked;
        s.tableWidth = tableWidth;
        const QString markup = tableMarkup(tableOfWidths(widths), s);
        QTEST(linesOf(markup).at(2), "tableLine");
        QStringList expected;
        for (const QString &width : cellWidths)
            expected << "<td width=\"" + width + "\" align=\"LEFT\" valign=\"TOP\">";
        QCOMPARE(cellLines(markup), expected);
    }

    // A width or height in pixels is twips divided by 15, written with up to 15 significant
    // digits: 1900 gives 126.666666666667, 400 gives 26.6666666666667, and 1500 gives a bare 100.
    // Heights are written only when includeHeights is Checked.
    void pixelWidthsAndHeights_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("withHeights");
        QTest::addColumn<QString>("cellLine");

        QTest::newRow("default sizes") << 1900 << 360 << true
                                       << "<td width=\"126.666666666667\" height=\"24\" align=\"LEFT\" valign=\"TOP\">";
        QTest::newRow("row of 300 twips") << 1500 << 300 << true
                                          << "<td width=\"100\" height=\"20\" align=\"LEFT\" valign=\"TOP\">";
        QTest::newRow("height written in full") << 1500 << 400 << true
                                                << "<td width=\"100\" height=\"26.6666666666667\" align=\"LEFT\" valign=\"TOP\">";
        QTest::newRow("heights not asked for") << 1500 << 300 << false << "<td width=\"100\" align=\"LEFT\" valign=\"TOP\">";
        QTest::newRow("column dragged to nothing") << 0 << 300 << false << "<td width=\"0\" align=\"LEFT\" valign=\"TOP\">";
    }

    void pixelWidthsAndHeights()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, withHeights);
        TableModel table = tableOfWidths({width});
        table.setRowHeight(0, height);
        TableSettings s;
        s.includeHeights = withHeights ? Qt::Checked : Qt::Unchecked;
        QTEST(cellLines(tableMarkup(table, s)).first(), "cellLine");
    }

    // A ColorValue keeps red in its lowest byte: 255 is #FF0000, 0xFF0000 is #0000FF and 1 is
    // #010000. A background never chosen is written as white. A checked transparentBackgrounds
    // drops bgcolor even for a chosen colour.
    void backgrounds_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<std::optional<ColorValue>>("color");
        QTest::addColumn<QString>("cellLine");

        const QString line = "<td width=\"126.666666666667\" bgcolor=\"%1\" align=\"LEFT\" valign=\"TOP\">";
        QTest::newRow("never chosen") << false << std::optional<ColorValue>() << line.arg("#FFFFFF");
        QTest::newRow("black") << false << std::optional<ColorValue>(0) << line.arg("#000000");
        QTest::newRow("red") << false << std::optional<ColorValue>(255) << line.arg("#FF0000");
        QTest::newRow("near black keeps its red") << false << std::optional<ColorValue>(1) << line.arg("#010000");
        QTest::newRow("blue") << false << std::optional<ColorValue>(0xFF0000) << line.arg("#0000FF");
        QTest::newRow("transparent hides a chosen colour")
            << true << std::optional<ColorValue>(255) << "<td width=\"126.666666666667\" align=\"LEFT\" valign=\"TOP\">";
    }

    void backgrounds()
    {
        QFETCH(bool, transparent);
        QFETCH(std::optional<ColorValue>, color);
        TableModel table(1, 1);
        table.cell(0, 0).backColor = color;
        TableSettings s;
        s.transparentBackgrounds = transparent ? Qt::Checked : Qt::Unchecked;
        QTEST(cellLines(tableMarkup(table, s)).first(), "cellLine");
    }

    // Any picture's img comes first, then the escaped text. < > and quotes are escaped, a pair of
    // blanks becomes a single &nbsp;, and & is left as it is. LF, CRLF and a lone CR each become
    // "<br />" followed by CRLF.
    void content_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("content");

        QTest::newRow("picture before the text") << "Home" << "logo.gif" << "<img src=\"logo.gif\">Home";
        QTest::newRow("picture alone") << "" << "logo.gif" << "<img src=\"logo.gif\">";
        QTest::newRow("less-than") << "a<b" << "" << "a&lt;b";
        QTest::newRow("quotes, blanks, ampersand") << "\"x\"  & y" << "" << "&quot;x&quot;&nbsp;& y";
        QTest::newRow("line break typed as LF") << "one\ntwo" << "" << "one<br />\r\ntwo";
        QTest::newRow("CR LF unchanged") << "one\r\ntwo" << "" << "one<br />\r\ntwo";
        QTest::newRow("lone CR") << "one\rtwo" << "" << "one<br />\r\ntwo";
        QTest::newRow("escaped text after the picture") << "<b>" << "a.jpg" << "<img src=\"a.jpg\">&lt;b&gt;";
    }

    void content()
    {
        QFETCH(QString, text);
        QFETCH(QString, picture);
        TableModel table(1, 1);
        table.cell(0, 0).text = text;
        table.cell(0, 0).picture = picture;
        QTEST(firstContent(tableMarkup(table, TableSettings())), "content");
    }

    // The colour is written only while textColor is Checked, and it comes before the font size; a
    // fractional size such as 9.75 keeps its digits.
    void spans_data()
    {
        QTest::addColumn<bool>("textColor");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("spanLine");

        QTest::newRow("size alone") << false << 18.0 << "<span style=\"font-size: 18pt\">";
        QTest::newRow("fractional size") << false << 9.75 << "<span style=\"font-size: 9.75pt\">";
        QTest::newRow("colour and size") << true << 12.0 << "<span style=\"color: #FF0000; font-size: 12pt\">";
    }

    void spans()
    {
        QFETCH(bool, textColor);
        QFETCH(double, size);
        TableModel table(1, 1);
        table.cell(0, 0).foreColor = 255;
        table.cell(0, 0).fontSize = size;
        TableSettings s;
        s.textColor = textColor ? Qt::Checked : Qt::Unchecked;
        const QStringList lines = linesOf(tableMarkup(table, s));
        // The span line is the one straight after the first cell's opening line.
        QTEST(lines.at(lines.indexOf(QRegularExpression("^<td .*")) + 1), "spanLine");
    }

    // A title adds a thead whose th spans every column, and a tbody around the rows. The title is
    // written as given, tags included. Without a title neither section appears.
    void titleRow()
    {
        TableSettings s;
        s.title = "<b>Sales</b>";
        TableModel table(1, 3);
        const QStringList lines = linesOf(tableMarkup(table, s));
        QCOMPARE(lines.mid(3, 7), (QStringList{"<thead>", "<tr>", "<th colspan=\"3\"><b>Sales</b></th>", "</tr>",
                                               "</thead>", "<tbody>", "<tr>"}));
        QCOMPARE(lines.mid(lines.size() - 4), (QStringList{"</tr>", "</tbody>", "</table>", "<!-- End Table -->"}));
        QVERIFY(!tableMarkup(table, TableSettings()).contains("body>"));
    }

    // Both the Qt default locale and the C library's LC_NUMERIC are switched to German, whose
    // decimal point is a comma; the first C locale name the system accepts is used.
    void numbersIgnoreTheLocale()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The C library's numbers too, where a German locale is installed.
        const std::string cNumeric = std::setlocale(LC_NUMERIC, nullptr);
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name))
                break;
        }
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));

        TableModel table(1, 1);
        table.cell(0, 0).fontSize = 9.75;
        table.setRowHeight(0, 400);
        TableSettings s;
        s.includeHeights = Qt::Checked;
        const QString markup = tableMarkup(table, s);

        // Both locales are restored before the final comparisons, since a failing QCOMPARE returns
        // at once and would otherwise leave the German settings in place.
        std::setlocale(LC_NUMERIC, cNumeric.c_str());
        QLocale::setDefault(before);
        QCOMPARE(cellLines(markup).first(),
                 "<td width=\"126.666666666667\" height=\"26.6666666666667\" align=\"LEFT\" valign=\"TOP\">");
        QVERIFY(markup.contains("font-size: 9.75pt"));
    }
};

// tableMarkup needs no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TstTableMarkup)
#include "tst_tablemarkup.moc"
