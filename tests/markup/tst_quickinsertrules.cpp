/*
 * Checks the pure rules behind the quick-insert commands, each through data-driven rows that call
 * the functions directly. treeInsertion turns a double-clicked node and the current selection into
 * a kind, a text and an expand flag. readDtd and documentTypeDeclaration supply the declaration
 * that a document-type node inserts. dateTimeTexts and refreshDateTimeNode fill the seven
 * Date/Time children. ColourPalette maps a point in twips to a swatch colour, the background, or
 * nothing.
 */
#include "formats/dtdreader.h"
#include "formats/htmlcolor.h"
#include "markup/colourpalette.h"
#include "markup/dtdfiles.h"
#include "markup/referencecommands.h"
#include "markup/referencetree.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>

namespace {

using Kind = TreeInsertion::Kind;

// Builds the node view the way the tree presents it: its text, whether it is a top-level root (an
// empty parent name means it is), the parent's text, and whether that parent is a DTD root.
ReferenceNodeView node(const QString &text, const QString &parent, bool parentIsDtdRoot = false)
{
    return {text, parent.isEmpty(), parent, parentIsDtdRoot};
}

} // namespace

// QTest::addColumn and QFETCH can carry these two types in data rows only once they are declared
// as metatypes.
Q_DECLARE_METATYPE(ReferenceNodeView)
Q_DECLARE_METATYPE(TreeInsertion)

// The rules behind the quick-insert commands: what a double click on each kind of
// reference tree node inserts, the document type declarations of the program's DTDs, the
// date and time texts and the colour bar's palette.
class TstQuickInsertRules : public QObject
{
    Q_OBJECT

private slots:
    // --- the reference tree's double click ----------------------------------------------------

    void treeInsertionByNodeKind_data()
    {
        QTest::addColumn<ReferenceNodeView>("view");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<TreeInsertion>("expected");

        // A document-type node as the tree shows it: the root name is left out, two blanks
        // separate the identifiers, and the EMPTY marker trails after more blanks.
        const QString doctype = "!DOCTYPE PUBLIC \"-//X//DTD Y//EN\"  \"y.dtd\"      EMPTY";
        // A top-level root inserts nothing, even with a selection, so the expected value is a
        // default TreeInsertion.
        QTest::newRow("root") << node("XHTML1 Transitional", {}) << "word" << TreeInsertion{};
        // A child of Methods or Functions becomes a call with "()" appended, and the selected word
        // is not used.
        QTest::newRow("method") << node("abs", "Methods") << "word" << TreeInsertion{Kind::Call, "abs()"};
        QTest::newRow("function") << node("GetObject", "Functions") << "" << TreeInsertion{Kind::Call, "GetObject()"};
        QTest::newRow("emoticon") << node(": - )", "Emoticons") << "" << TreeInsertion{Kind::Markup, ": - )"};
        QTest::newRow("date") << node("3/5/24", "Date/Time") << "" << TreeInsertion{Kind::Markup, "3/5/24"};
        // A snippet holding "=" is a snippet, not an attribute.
        QTest::newRow("custom snippet") << node("<a href=\"x\">", "Custom List") << ""
                                        << TreeInsertion{Kind::Markup, "<a href=\"x\">"};
        // A child of an element node whose text ends in "=" becomes an Attribute insertion with an
        // empty quoted value: align= gives align="".
        QTest::newRow("attribute") << node("align=", "p") << "word" << TreeInsertion{Kind::Attribute, "align=\"\""};
        // The parent flag, not the parent's name, marks a DTD element; such an element wraps the
        // selection, so "word" becomes <b>word</b>.
        QTest::newRow("element wraps") << node("b", "XHTML1 Transitional", true) << "word"
                                       << TreeInsertion{Kind::Markup, "<b>word</b>", true};
        QTest::newRow("element, nothing selected") << node("b", "XHTML1 Transitional", true) << ""
                                                   << TreeInsertion{Kind::Markup, "<b></b>", true};
        // An element shown with the EMPTY marker replaces the selection with a self-closing tag,
        // and "word" is dropped.
        QTest::newRow("empty element replaces") << node("br      EMPTY", "XHTML1 Transitional", true) << "word"
                                                << TreeInsertion{Kind::Markup, "<br />", true};
        // Traced: the root "html" comes from the third argument of treeInsertion, the two blanks
        // between the identifiers become one, the blanks and EMPTY at the end go, and the result
        // is wrapped in angle brackets.
        QTest::newRow("document type") << node(doctype, "XHTML1 Transitional", true) << "word"
                                       << TreeInsertion{Kind::Markup, "<!DOCTYPE html PUBLIC \"-//X//DTD Y//EN\" \"y.dtd\">", true};
        // A set under Character Sets is a grouping node and inserts nothing.
        QTest::newRow("entity set") << node("Latin Characters", "Character Sets") << "" << TreeInsertion{};
        // Only the reference before the blanks is inserted; the character shown after it is not.
        QTest::newRow("entity") << node(QString::fromUtf8("&nbsp;     \u00A0"), "Latin Characters") << ""
                                << TreeInsertion{Kind::Markup, "&nbsp;"};
        QTest::newRow("entity lt") << node("&lt;       <", "Latin Characters") << "" << TreeInsertion{Kind::Markup, "&lt;"};
        // The shown part may itself be a numeric reference, but only the named reference before
        // the blanks is inserted.
        QTest::newRow("entity shown as reference") << node("&euro;     &#8364;", "Special Characters") << ""
                                                   << TreeInsertion{Kind::Markup, "&euro;"};
        // A name of nine letters or more has no blank before the character it shows.
        QTest::newRow("entity with a long name") << node(QString::fromUtf8("&abcdefghij;\u00E9"), "Latin Characters")
                                                 << "" << TreeInsertion{Kind::Markup, "&abcdefghij;"};
        // A category under a language root inserts its own text.
        QTest::newRow("category") << node("Objects", "JScript 5.0 Language") << "" << TreeInsertion{Kind::Markup, "Objects"};
        // The blanks inside a statement are kept, unlike those that separate an entity's reference
        // from its character.
        QTest::newRow("statement") << node("for ... in", "Statements") << "" << TreeInsertion{Kind::Markup, "for ... in"};
        // An element whose name merely contains the word keeps it.
        QTest::newRow("element named with EMPTY") << node("EMPTYcell", "Any", true) << ""
                                                  << TreeInsertion{Kind::Markup, "<EMPTYcell></EMPTYcell>", true};
    }

    // Every row uses "html" as the root element, which is what the document-type row expects to
    // see filled in.
    void treeInsertionByNodeKind()
    {
        QFETCH(ReferenceNodeView, view);
        QFETCH(QString, selection);
        QFETCH(TreeInsertion, expected);
        const TreeInsertion actual = treeInsertion(view, selection, u"html");
        // The kind is compared as an int so that QCOMPARE can print both sides when the row fails.
        QCOMPARE(int(actual.kind), int(expected.kind));
        QCOMPARE(actual.text, expected.text);
        QCOMPARE(actual.expand, expected.expand);
    }

    // Each DTD the program offers, read as the tree reads it, gives a complete declaration.
    void documentTypeOfEachDtd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("declaration");

        // Builds the three XHTML declarations, which differ only in the variant word and the file
        // name, e.g. xhtml("Strict", "xhtml1-strict.dtd").
        const auto xhtml = [](const char *kind, const char *file) {
            return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 %1//EN\" "
                                  "\"http://www.w3.org/TR/xhtml1/DTD/%2\">")
                .arg(QLatin1String(kind), QLatin1String(file));
        };
        QTest::newRow("transitional") << "xhtml1-transitional.dtd" << "html"
                                      << xhtml("Transitional", "xhtml1-transitional.dtd");
        QTest::newRow("strict") << "xhtml1-strict.dtd" << "html" << xhtml("Strict", "xhtml1-strict.dtd");
        QTest::newRow("frameset") << "xhtml1-frameset.dtd" << "html" << xhtml("Frameset", "xhtml1-frameset.dtd");
        // The SVG declaration has a public identifier and no system identifier.
        QTest::newRow("svg") << "svg.dtd" << "svg" << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\">";
        // The SMIL file declares no identifiers, so the reader yields an empty doctype and the row
        // expects no declaration.
        QTest::newRow("smil, no identifiers") << "smil.dtd" << "smil" << "";
        QTest::newRow("oeb document") << "oebdoc1.dtd" << "html"
                                      << "<!DOCTYPE html PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 Document//EN\" "
                                         "\"http://openebook.org/dtds/oeb-1.0/oebdoc1.dtd\">";
        QTest::newRow("oeb package") << "oebpkg1.dtd" << "package"
                                     << "<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 Package//EN\" "
                                        "\"http://openebook.org/dtds/oeb-1.0/oebpkg1.dtd\">";
        QTest::newRow("wml") << "wml13.dtd" << "wml"
                             << "<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.3//EN\" "
                                "\"http://www.wapforum.org/DTD/wml13.dtd\">";
        // The root keeps its upper case, X3D, in the declaration.
        QTest::newRow("x3d") << "x3d-compromise.dtd" << "X3D"
                             << "<!DOCTYPE X3D PUBLIC \"-//Web3D//DTD X3D 3.0 Compromise//EN\" "
                                "\"http://www.web3d.org/specifications/x3d-compromise.dtd\">";
    }

    void documentTypeOfEachDtd()
    {
        QFETCH(QString, file);
        QFETCH(QString, root);
        QFETCH(QString, declaration);
        // An empty text means the named file was not found among the program's DTDs, so the test
        // stops there.
        const QString text = dtdFileText(file);
        QVERIFY(!text.isEmpty());
        const DtdContent content = readDtd(text);
        QCOMPARE(content.rootElement, root);
        // A DTD with no identifiers must leave doctype empty; there is no node to insert from.
        if (declaration.isEmpty()) {
            QVERIFY(content.doctype.isEmpty());
            return;
        }
        // Recreates the node the tree shows for the declaration, marker appended and flagged as a
        // child of a DTD root, so that treeInsertion takes the document-type path and its result
        // can be compared whole.
        const ReferenceNodeView view{content.doctype + ReferenceText::EmptyMarker, false, "Any", true};
        // The selection "selected" is absent from every expected declaration, so the declaration
        // replaces the selection instead of wrapping it.
        QCOMPARE(treeInsertion(view, u"selected", content.rootElement).text, declaration);
    }

    void documentTypeDeclarationForms_data()
    {
        QTest::addColumn<QString>("nodeText");
        QTest::addColumn<QString>("declaration");

        // With only a system identifier, the root "r" passed at the call is filled in before
        // SYSTEM.
        QTest::newRow("system only") << "!DOCTYPE SYSTEM \"a.dtd\"      EMPTY" << "<!DOCTYPE r SYSTEM \"a.dtd\">";
        // A node that already names its root keeps that name, q, instead of the given root r.
        QTest::newRow("names its root") << "!DOCTYPE q PUBLIC \"p\" \"s\"      EMPTY" << "<!DOCTYPE q PUBLIC \"p\" \"s\">";
        // With no identifiers at all, only the root is left: <!DOCTYPE r>.
        QTest::newRow("bare") << "!DOCTYPE      EMPTY" << "<!DOCTYPE r>";
    }

    void documentTypeDeclarationForms()
    {
        QFETCH(QString, nodeText);
        QFETCH(QString, declaration);
        QCOMPARE(documentTypeDeclaration(nodeText, u"r"), declaration);
    }

    // --- Date/Time ------------------------------------------------------------------------------

    void dateTimeTextsInTheirOrder()
    {
        // A fixed locale and a fixed moment make every expected text predictable: 5 March 2024 at
        // 14:07:09.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QStringList texts = dateTimeTexts(at, english);
        // Seven texts, one for each child of the Date/Time root, in the order the children show
        // them.
        QCOMPARE(texts.size(), 7);
        const QString shortDate = english.toString(at.date(), QLocale::ShortFormat);
        // The first text is the short date, a blank, then the long time, which is checked
        // separately as the fifth text.
        QVERIFY(texts[0].startsWith(shortDate + u' '));
        QVERIFY(texts[0].endsWith(texts[4]));
        QCOMPARE(texts[1], english.toString(at.date(), QLocale::LongFormat));
        // Day, abbreviated month and two-digit year, separated by hyphens.
        QCOMPARE(texts[2], QStringLiteral("05-Mar-24"));
        QCOMPARE(texts[3], shortDate);
        // The long time carries the seconds and no time zone.
        QVERIFY2(texts[4].startsWith(QStringLiteral("2:07:09")) && texts[4].endsWith(QStringLiteral("PM")),
                 qPrintable(texts[4]));
        // Twelve-hour clock with a zero-padded hour and no seconds.
        QCOMPARE(texts[5], QStringLiteral("02:07 PM"));
        // Twenty-four-hour clock, hours and minutes.
        QCOMPARE(texts[6], QStringLiteral("14:07"));
    }

    void expandingDateTimeRefreshesItsChildren()
    {
        QTreeWidget tree;
        auto *dateTime = new QTreeWidgetItem(&tree, QStringList("Date/Time"));
        // Seven placeholder children, as the reference tree builds them before the node is first
        // expanded.
        for (int i = 1; i <= 7; ++i)
            new QTreeWidgetItem(dateTime, QStringList(QString::number(i)));
        auto *other = new QTreeWidgetItem(&tree, QStringList("Emoticons"));
        new QTreeWidgetItem(other, QStringList(": - )"));

        const QLocale c = QLocale::c();
        const QDateTime first(QDate(2024, 3, 5), QTime(14, 7, 9));
        // Refreshing the Date/Time node reports true and rewrites its children in the order
        // dateTimeTexts returns.
        QVERIFY(refreshDateTimeNode(*dateTime, first, c));
        const QStringList texts = dateTimeTexts(first, c);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(dateTime->child(i)->text(0), texts[i]);
        // One minute later the long time, child 4, changes from 2:07:09 to 2:08:09, which shows
        // that the children are rewritten on each refresh.
        QVERIFY(refreshDateTimeNode(*dateTime, first.addSecs(60), c));
        QVERIFY(dateTime->child(4)->text(0) != texts[4]);

        // Any other node reports false and keeps its children as they were.
        QVERIFY(!refreshDateTimeNode(*other, first, c));
        QCOMPARE(other->child(0)->text(0), QStringLiteral(": - )"));
    }

    // --- the colour bar's palette ---------------------------------------------------------------

    void swatchesByPosition_data()
    {
        QTest::addColumn<double>("x"); // twips
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("picked"); // "" for nothing, "bg" for the background

        // Swatch s starts at pixel 14 + 7s; at 15 twips a pixel, (s + 2) * 105 twips is that left
        // edge, and 52 more twips puts the point about three and a half pixels inside.
        const auto middle = [](int swatch) { return (swatch + 2) * 105.0 + 52; };
        QTest::newRow("band 1, third") << middle(2) << 100.0 << "#870000";
        QTest::newRow("band 1, first") << middle(0) << 100.0 << "#2D0000";
        QTest::newRow("band 2, fifth") << middle(9) << 100.0 << "#FFE1E1";
        QTest::newRow("band 8, first") << middle(35) << 100.0 << "#FFFF2D";
        // Halves round to the even neighbour: 22.5 to 22, 67.5 to 68, 112.5 to 112.
        QTest::newRow("band 9, first") << middle(40) << 100.0 << "#2D1600";
        QTest::newRow("band 9, third") << middle(42) << 100.0 << "#874400";
        QTest::newRow("band 9, fourth") << middle(43) << 100.0 << "#B45A00";
        QTest::newRow("band 9, fifth") << middle(44) << 100.0 << "#E17000";
        // 147.5 to 148, 192.5 to 192, 237.5 to 238.
        QTest::newRow("band 10, first") << middle(45) << 100.0 << "#FF942D";
        QTest::newRow("band 10, third") << middle(47) << 100.0 << "#FFC087";
        QTest::newRow("band 10, fifth") << middle(49) << 100.0 << "#FFEEE1";
        QTest::newRow("band 14, fifth") << middle(69) << 100.0 << "#E1FFFF";
        QTest::newRow("band 15, first") << middle(70) << 100.0 << "#000000";
        QTest::newRow("band 15, last") << middle(75) << 100.0 << "#E1E1E1";
        QTest::newRow("last swatch") << middle(76) << 100.0 << "#FFFFFF";
        // Whole pixels: the shared column belongs to the swatch painted later.
        QTest::newRow("shared column") << 21 * 15.0 << 100.0 << "#5A0000";
        // 8300 twips falls in pixel 553, the right edge of swatch 76.
        QTest::newRow("last pixel of the last swatch") << 8300.0 << 100.0 << "#FFFFFF";
        QTest::newRow("between palette and limit") << 8320.0 << 100.0 << "bg";
        // 8370 and 8371 twips lie in the same whole pixel, 558, yet only the first gives the
        // background, so the limit is measured in twips.
        QTest::newRow("at the limit") << 8370.0 << 100.0 << "bg";
        QTest::newRow("past the limit") << 8371.0 << 100.0 << "";
        QTest::newRow("far right") << 20000.0 << 100.0 << "";
        // 100 twips is under 7 pixels, left of swatch 0 at pixel 14, but still inside the bar.
        QTest::newRow("left of the palette") << 100.0 << 100.0 << "bg";
        QTest::newRow("above the swatches") << middle(2) << 20.0 << "bg";
        // 250 twips falls in pixel row 16, the last row of the swatches; 260 twips falls in row
        // 17, below them.
        QTest::newRow("bottom row") << middle(2) << 250.0 << "#870000";
        QTest::newRow("below the swatches") << middle(2) << 260.0 << "bg";
    }

    void swatchesByPosition()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, picked);
        // An arbitrary background makes a background pick distinguishable from any swatch colour.
        const ColorValue background = 0x123456;
        // An empty optional means the point lies outside the bar; the background means it lies
        // inside the bar but off the swatches.
        const std::optional<ColorValue> colour = ColourPalette::pickAt(x, y, background);
        if (picked.isEmpty()) {
            QVERIFY(!colour);
            return;
        }
        QVERIFY(colour);
        // Both sides go through HtmlColor, so the rows can name colours in that text form.
        QCOMPARE(HtmlColor(*colour), picked == "bg" ? HtmlColor(background) : picked);
    }

    void paletteHasSeventySevenSwatchesSideBySide()
    {
        // 77 swatches, each 7 columns wide, run from pixel 14 to 14 + 7 * 77 = 553, each sharing
        // its edge column with the next.
        QCOMPARE(ColourPalette::swatchPixels(0).left(), 14);
        QCOMPARE(ColourPalette::swatchPixels(76).right(), 553);
        for (int i = 0; i + 1 < ColourPalette::SwatchCount; ++i)
            QCOMPARE(ColourPalette::swatchPixels(i).right(), ColourPalette::swatchPixels(i + 1).left());
        // Swatch 10 starts at 14 + 7 * 10 = 84, and every swatch spans rows 2 to 16.
        QCOMPARE(ColourPalette::swatchPixels(10), QRect(QPoint(84, 2), QPoint(91, 16)));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class sits in this
// .cpp file.
QTEST_MAIN(TstQuickInsertRules)
#include "tst_quickinsertrules.moc"
