/*
 * Checks what linkMarkup writes for each of its four panels and how HtmlColor spells colour
 * values. The link rows fill one panel's fields while other panels' fields are set too, so only
 * the chosen panel may show in the output. The colour rows show that the low byte becomes the
 * first pair of hex digits, and htmlColorNames is checked for its size and ends.
 */
#include "dialogs/linkmarkup.h"
#include "dialogs/tagmarkup.h"
#include "formats/htmlcolor.h"

#include <QTest>

// What the link dialog writes for each panel, and the shared assembly rules.
class TstLinkMarkup : public QObject
{
    Q_OBJECT

private slots:
    void links_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("tv"); // the box as the program's check boxes count: 0, 1 ticked, 2 greyed
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain link") << 0 << "index.htm" << "Home" << "" << "" << 0 << "<a href=\"index.htm\">Home</a>";
        // Attributes follow href in this order: target, title from the tool tip, then selected.
        QTest::newRow("every attribute, in order") << 0 << "a.htm" << "Go" << "Start" << "_blank" << 1
                                                   << "<a href=\"a.htm\" target=\"_blank\" title=\"Start\" selected=\"selected\">Go</a>";
        QTest::newRow("empty url and caption") << 0 << "" << "" << "" << "" << 0 << "<a href=\"\"></a>";
        // A target of one space is written, since only an empty string is left out.
        QTest::newRow("blank counts as filled") << 0 << "a" << "b" << "" << " " << 0 << "<a href=\"a\" target=\" \">b</a>";
        QTest::newRow("greyed box adds nothing") << 0 << "a" << "b" << "" << "" << 2 << "<a href=\"a\">b</a>";
        QTest::newRow("quote is not escaped") << 0 << "a\"b" << "<i>" << "" << "" << 0 << "<a href=\"a\"b\"><i></a>";
        QTest::newRow("two-line caption keeps CR LF") << 0 << "x" << "one\r\ntwo" << "" << "" << 0 << "<a href=\"x\">one\r\ntwo</a>";
    }

    void links()
    {
        QFETCH(int, panel);
        LinkFields f;
        f.panel = panel;
        QFETCH(QString, url);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        QFETCH(QString, target);
        QFETCH(int, tv);
        f.url = url;
        f.caption = caption;
        f.toolTip = tip;
        f.target = target;
        // Turns the column's number into a check state; only Qt::Checked writes selected, as the
        // greyed row shows.
        f.tvSelected = tv == 1 ? Qt::Checked : (tv == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        // Other panels' fields never leak into the link.
        f.referenceName = "ref";
        f.email = "me@example.org";
        QTEST(linkMarkup(f), "expected");
    }

    // Panels 1, 2 and 3 are the named reference, e-mail and newsgroup; the url and caption set to
    // "ignored" must not appear in any of them.
    void otherPanels_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("expected");
        QTest::newRow("named reference") << 1 << "<a name=\"top\">Top of page</a>";
        // The e-mail address gets a mailto: prefix and the newsgroup a news: prefix.
        QTest::newRow("e-mail") << 2 << "<a href=\"mailto:me@example.org\">Write</a>";
        QTest::newRow("newsgroup") << 3 << "<a href=\"news:comp.lang\">News</a>";
    }

    void otherPanels()
    {
        QFETCH(int, panel);
        LinkFields f;
        f.panel = panel;
        f.url = "ignored.htm";
        f.caption = "ignored";
        f.referenceName = "top";
        f.referenceText = "Top of page";
        f.email = "me@example.org";
        f.emailCaption = "Write";
        f.newsgroup = "comp.lang";
        f.newsCaption = "News";
        QTEST(linkMarkup(f), "expected");
    }

    void htmlColors_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("black") << 0u << "#000000";
        // The low byte is red, the middle green and the high byte blue, so 255 gives #FF0000 and
        // 0xFF0000 gives #0000FF.
        QTest::newRow("red") << 255u << "#FF0000";
        // Each byte becomes two upper-case hex digits, padded with a zero, as 10 gives 0A.
        QTest::newRow("10") << 10u << "#0A0000";
        QTest::newRow("1") << 1u << "#010000";
        QTest::newRow("green") << 0xFF00u << "#00FF00";
        QTest::newRow("blue") << 0xFF0000u << "#0000FF";
        // 8388736 is 0x800080, red and blue 0x80 each, with no green.
        QTest::newRow("purple") << 8388736u << "#800080";
        QTest::newRow("white") << 0xFFFFFFu << "#FFFFFF";
    }

    void htmlColors()
    {
        QFETCH(uint, color);
        QTEST(HtmlColor(color), "text");
    }

    void colourNames()
    {
        QCOMPARE(htmlColorNames().size(), 16);
        QCOMPARE(htmlColorNames().first(), QStringLiteral("AQUA"));
        QCOMPARE(htmlColorNames().last(), QStringLiteral("YELLOW"));
    }
};

// No widgets are built here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TstLinkMarkup)
#include "tst_linkmarkup.moc"
