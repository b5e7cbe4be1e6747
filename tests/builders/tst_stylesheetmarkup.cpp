/*
 * Tests the non-dialog side of the style sheet editor. It covers the fixed list of property names
 * with their categories and offered values, and the StyleSheetModel that holds one rule per
 * element. It also covers the three writers that turn values into a full sheet, an inline element
 * or an in-tag style attribute. PropertyValues is indexed by a property's position in
 * styleProperties(), and the values helper fills it by name, so rows read as name-value pairs
 * while the code under test sees indices. Expected text is built with lines, which joins with CR
 * LF as the writers do.
 */
#include "builders/stylesheetmarkup.h"
#include "builders/stylesheetmodel.h"

#include <QTest>

#include <initializer_list>
#include <utility>

namespace {

using Setting = std::pair<const char *, const char *>; // property, value

// Looks each name up in styleProperties(); the assert catches a misspelled name before it becomes
// an index.
PropertyValues values(std::initializer_list<Setting> settings)
{
    PropertyValues v;
    for (const auto &[property, value] : settings) {
        const int p = int(styleProperties().indexOf(QLatin1String(property)));
        Q_ASSERT(p >= 0);
        v[size_t(p)] = QString::fromUtf8(value);
    }
    return v;
}

// Joins with CR LF and adds no break after the last line, so a trailing "" adds one final break.
QString lines(std::initializer_list<const char *> lines)
{
    QStringList all;
    for (const char *line : lines)
        all << QString::fromUtf8(line);
    return all.join(QStringLiteral("\r\n"));
}

} // namespace

// Registers PropertyValues so it can serve as a QTest data column.
Q_DECLARE_METATYPE(PropertyValues)

// What the style sheet editor writes in each of its shapes, and the rules it keeps per element.
class TstStyleSheetMarkup : public QObject
{
    Q_OBJECT

private slots:
    // Pins down the vocabulary: index 13 is background-color and 17 is color, which other tests
    // use as raw numbers.
    void vocabulary()
    {
        const QStringList &names = styleProperties();
        QCOMPARE(names.size(), StylePropertyCount);
        QCOMPARE(names.first(), QStringLiteral("font-family"));
        QCOMPARE(names[13], QStringLiteral("background-color"));
        QCOMPARE(names[17], QStringLiteral("color"));
        QCOMPARE(names[45], QStringLiteral("table-layout"));
        QCOMPARE(names.last(), QStringLiteral("cursor"));
        QCOMPARE(styleCategories().size(), 6);
        // 11 and 12 fall on either side of the first category boundary. Categories do not follow
        // index order, since 61 is in category 2 and 46 in category 3.
        QCOMPARE(styleCategory(11), 0);
        QCOMPARE(styleCategory(12), 1);
        QCOMPARE(styleCategory(61), 2);
        QCOMPARE(styleCategory(46), 3);
        QCOMPARE(styleCategory(58), 4);
        QCOMPARE(styleCategory(59), 5);
        QCOMPARE(offeredStyleValues(1).size(), 16);
        QCOMPARE(offeredStyleValues(4).mid(3, 3), (QStringList{"lighter", "100", "200"}));
        QCOMPARE(offeredStyleValues(41), (QStringList{"2px", "4px", "8px", "10px", "12px", "14px", "16px", "18px",
                                                      "20px", "22px", "24px"}));
        QCOMPARE(offeredStyleValues(37).first(), QStringLiteral("auto"));
        QCOMPARE(offeredStyleValues(6).last(), QStringLiteral("24pt"));
        QCOMPARE(offeredStyleValues(13).size(), 17);
        QCOMPARE(offeredStyleValues(51).last(), QStringLiteral("500px"));
        QCOMPARE(offeredStyleValues(61).size(), 16);
    }

    // Rows hold the element list, the values for the first rule only, whether to wrap the output
    // in style tags, and the expected text.
    void fullSheet_data()
    {
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<PropertyValues>("firstValues");
        QTest::addColumn<bool>("withStyleTags");
        QTest::addColumn<QString>("expected");

        QTest::newRow("body, wrapped") << QStringList{"body"} << values({{"font-size", "12pt"}, {"color", "RED"}}) << true
                                       << lines({"<style type=\"text/css\">", "<!--", "/* <![CDATA[ */", "",
                                                 "body {", " font-size: 12pt;", " color: RED;", "}", "",
                                                 "/* ]]> */", "-->", "</style>"});
        // The property order is fixed, whatever order the values were set in.
        QTest::newRow("property order") << QStringList{"p"} << values({{"cursor", "help"}, {"font-family", "Arial"}})
                                        << false << lines({"p {", " font-family: Arial;", " cursor: help;", "}", "", ""});
        // A rule with no values still writes its braces.
        QTest::newRow("entries with no values") << QStringList{"body", "h1"} << PropertyValues{} << true
                                                << lines({"<style type=\"text/css\">", "<!--", "/* <![CDATA[ */", "",
                                                          "body {", "}", "", "h1 {", "}", "", "/* ]]> */", "-->",
                                                          "</style>"});
        // Bare mode ends every rule with a blank line, so the text ends with two CR LF pairs.
        QTest::newRow("bare rules") << QStringList{"body", "h1"} << PropertyValues{} << false
                                    << lines({"body {", "}", "", "h1 {", "}", "", ""});
        QTest::newRow("no elements, wrapped") << QStringList{} << PropertyValues{} << true
                                              << lines({"<style type=\"text/css\">", "<!--", "/* <![CDATA[ */", "",
                                                        "/* ]]> */", "-->", "</style>"});
        // Bare mode with no rules gives an empty string, while wrapped mode still writes the tags.
        QTest::newRow("no elements, bare") << QStringList{} << PropertyValues{} << false << QString();
        // Selectors and values are copied untouched, spaces and quotes included.
        QTest::newRow("selectors and values as typed")
            << QStringList{"a:hover, .x"} << values({{"font-family", "\"Times New Roman\", serif"}, {"width", " 50% "}})
            << false << lines({"a:hover, .x {", " font-family: \"Times New Roman\", serif;", " width:  50% ;", "}", "", ""});
    }

    void fullSheet()
    {
        QFETCH(QStringList, elements);
        QFETCH(PropertyValues, firstValues);
        QFETCH(bool, withStyleTags);
        StyleSheetModel sheet;
        for (const QString &element : elements)
            QVERIFY(sheet.append(element));
        // Values go only to rule 0; the count check keeps the loop off a model that has no rules.
        for (int p = 0; p < StylePropertyCount && sheet.count() > 0; ++p)
            sheet.setValue(0, p, firstValues[size_t(p)]);
        QTEST(fullStyleSheetMarkup(sheet, withStyleTags), "expected");
    }

    void inlineElement_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<PropertyValues>("values");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("expected");

        QTest::newRow("div around the selection") << "div" << values({{"color", "RED"}}) << "Hello"
                                                  << "<div style=\" color: RED;\">\r\nHello\r\n</div>";
        // Each declaration starts with a space, and all run on one line in property order.
        QTest::newRow("declarations run on, in order")
            << "span" << values({{"color", "#FF0000"}, {"font-weight", "bold"}}) << ""
            << "<span style=\" font-weight: bold; color: #FF0000;\">\r\n\r\n</span>";
        QTest::newRow("no property set") << "div" << PropertyValues{} << "x" << "<div style=\"\">\r\nx\r\n</div>";
        // img, br and the comment form are written self-closing, and any selection is dropped.
        QTest::newRow("img is empty, selection ignored") << "img" << values({{"width", "50px"}}) << "Hello"
                                                         << "<img style=\" width: 50px;\" />";
        // The element name is matched case-sensitively, so IMG gets a closing tag and keeps its
        // selection.
        QTest::newRow("IMG is compared as typed") << "IMG" << PropertyValues{} << "Hello"
                                                  << "<IMG style=\"\">\r\nHello\r\n</IMG>";
        QTest::newRow("comment form") << "!-- --" << PropertyValues{} << "" << "<!-- -- style=\"\" />";
        QTest::newRow("br") << "br" << values({{"clear", "both"}}) << "" << "<br style=\" clear: both;\" />";
        // A multi-line selection is copied as it is, between the opening and closing lines.
        QTest::newRow("two-line selection") << "p" << PropertyValues{} << "a\r\nb" << "<p style=\"\">\r\na\r\nb\r\n</p>";
    }

    void inlineElement()
    {
        QFETCH(QString, element);
        QFETCH(PropertyValues, values);
        QFETCH(QString, selection);
        QTEST(inlineStyleMarkup(element, values, selection), "expected");
    }

    void inTag_data()
    {
        QTest::addColumn<PropertyValues>("values");
        QTest::addColumn<QString>("expected");
        // In-tag output starts with a space so it can follow a tag name directly.
        QTest::newRow("weight before colour") << values({{"color", "RED"}, {"font-weight", "bold"}})
                                              << " style=\" font-weight: bold; color: RED;\"";
        QTest::newRow("nothing set") << PropertyValues{} << " style=\"\"";
        QTest::newRow("quote not escaped") << values({{"font-family", "a\"b"}}) << " style=\" font-family: a\"b;\"";
    }

    void inTag()
    {
        QFETCH(PropertyValues, values);
        QTEST(inTagStyleMarkup(values), "expected");
    }

    // append refuses an empty element. remove moves every later rule up by one, carrying its
    // values with it.
    void removingMovesLaterRulesUp()
    {
        StyleSheetModel sheet;
        QVERIFY(!sheet.append(QString()));
        for (const char *element : {"body", "h1", "p"})
            QVERIFY(sheet.append(QString::fromLatin1(element)));
        sheet.setValue(0, 17, "RED");
        sheet.setValue(1, 1, "12pt");
        sheet.setValue(2, 61, "wait");
        sheet.remove(0);
        QCOMPARE(sheet.count(), 2);
        QCOMPARE(sheet.rule(0).element, QStringLiteral("h1"));
        QCOMPARE(sheet.rule(0).values[1], QStringLiteral("12pt"));
        QCOMPARE(sheet.rule(0).values[17], QString());
        QCOMPARE(sheet.rule(1).element, QStringLiteral("p"));
        QCOMPARE(sheet.rule(1).values[61], QStringLiteral("wait"));
        // Out of range: nothing happens.
        sheet.remove(5);
        sheet.setValue(7, 0, "x");
        QCOMPARE(sheet.count(), 2);
    }

    void manyElements()
    {
        // Far more rules than a fixed table would hold, each keeping its own value.
        const int count = 250;
        StyleSheetModel sheet;
        for (int i = 0; i < count; ++i) {
            QVERIFY(sheet.append(QStringLiteral("e%1").arg(i)));
            // Property 57 writes width; each rule gets a value unique to it.
            sheet.setValue(i, 57, QStringLiteral("%1px").arg(i));
        }
        // After removing index 100, e101 takes its place and 249 rules remain.
        sheet.remove(100);
        QCOMPARE(sheet.count(), count - 1);
        QCOMPARE(sheet.rule(100).element, QStringLiteral("e101"));
        const QString text = fullStyleSheetMarkup(sheet, false);
        // Each remaining rule holds exactly one declaration, so counting the rule openings
        // followed by width counts the rules.
        QCOMPARE(text.count(QStringLiteral(" {\r\n width: ")), count - 1);
        QVERIFY(text.contains(QStringLiteral("e101 {\r\n width: 101px;\r\n}")));
        QVERIFY(text.endsWith(QStringLiteral("e249 {\r\n width: 249px;\r\n}\r\n\r\n")));
        QVERIFY(!text.contains(QStringLiteral("e100 ")));
    }
};

QTEST_MAIN(TstStyleSheetMarkup)
#include "tst_stylesheetmarkup.moc"
