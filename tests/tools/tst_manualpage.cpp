#include "tools/manualpage.h"

#include <QRegularExpression>
#include <QTest>

namespace {

QStringList captures(const QString &text, const QString &pattern)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

const QStringList ToolAnchors = {"T1", "ASP", "T3", "T4", "T5", "T7", "T8", "HorRule", "T9", "T10",
                                 "T11", "InTag", "InStyle", "T14", "T15", "T16", "TObject", "T17", "T18",
                                 "T19", "T20", "TScript", "T25", "T22", "T23", "Style", "T24", "TVisualQV",
                                 "T26"};
const QStringList FeatureAnchors = {"O1", "O2", "O3", "O4"};

} // namespace

// The built-in manual page: its fixed frame, its contents and the anchors they reach.
class TstManualPage : public QObject
{
    Q_OBJECT

private slots:
    void isTheSamePageEveryTime()
    {
        const QString page = manualPage();
        QCOMPARE(manualPage(), page);
        QCOMPARE(captures(page, "<title>(.*?)</title>"), QStringList{"Quorvane X Manual"});
        // Every line ends in CR LF, the last one included.
        QVERIFY(page.endsWith("<br /><br /><br />\r\n\r\n</div>\r\n</body></html>\r\n"));
        QCOMPARE(page.count('\n'), page.count("\r\n"));
        QCOMPARE(page.count('\r'), page.count("\r\n"));
        QVERIFY(page.startsWith("<html>\r\n<head>\r\n<title>Quorvane X Manual</title>\r\n"
                                "<style type=\"text/css\">\r\n<!--\r\nA:hover {color: #F08C30}\r\n"));
        QVERIFY(page.contains("\r\n<body bgcolor=\"#FFFFFF\" link=\"#0000B0\" vlink=\"#0000B0\" alink=\"#FF0000\" "
                              "text=\"#000000\">\r\n<div style=\"width: 400px\">\r\n<center>\r\n"
                              "<!-- Begin Gradient Divider -->\r\n"));
        QCOMPARE(page.count("<td width=\"20%\" bgcolor=\"#990066\">\r\n<font color=\"#990066\">.</font></td>\r\n"), 2);
        QVERIFY(page.contains("<!-- End Gradient Divider-->\r\n\r\n\r\n\r\n"
                              "<font size=\"4\">XHTML Authoring System (R2)</font></center><br />\r\n<br />\r\n"));
        QVERIFY(!page.contains("<!DOCTYPE"));
    }

    // Every contents entry names an anchor that exists exactly once, in the contents' order.
    void contentsReachEverySection()
    {
        const QString page = manualPage();
        const QStringList expected = QStringList{"1", "2", "3", "4"} + ToolAnchors + QStringList{"5"} + FeatureAnchors;
        QCOMPARE(captures(page, "<a href=\"#([^\"]*)\" ?>"), expected);

        QStringList sectionOrder = {"1", "2", "3", "4"};
        sectionOrder << ToolAnchors << "5" << FeatureAnchors;
        QCOMPARE(captures(page, "<a name=\"([^\"]*)\">"), sectionOrder);

        QVERIFY(page.contains("<a href=\"#4\" >4. The Tools</a><br />\r\n"));
        QVERIFY(page.contains("<font class=\"header\"><a name=\"4\">4. Tools</a></font><br />\r\n<br />\r\n"));
        QVERIFY(page.contains("<a href=\"#T15\">List Builder / List</a><br />\r\n"));
        QVERIFY(page.contains("<b><a name=\"T15\">List Builder</a></b><br />\r\n<br />\r\n"));
        QVERIFY(page.contains("<b><a name=\"O1\">Importation Features</a></b><br />\r\n<br />\r\n"));
        QVERIFY(page.contains("<b><a name=\"O3\">Tessel PIM (Personal Information Manager)</a></b><br /><br />\r\n"));
    }

    void scriptListsNameEveryScript()
    {
        const QString page = manualPage();
        const QStringList names = captures(page, "<dt><b>(.*?)</b>\r\n<dd>[^\r]+\r\n");
        QCOMPARE(names.size(), 14 + 6 + 7);
        QCOMPARE(names.first(), QStringLiteral("Autoscroll"));
        QCOMPARE(names[13], QStringLiteral("View Source Code Script"));
        QCOMPARE(names[17], QStringLiteral("Good Morning, Afternoon, and Evening Script"));
        QCOMPARE(names.last(), QStringLiteral("Scrolling Status Bar Message"));
        QCOMPARE(page.count("<!--Beginning of List-->\r\n<dl>\r\n"), 3);
        QCOMPARE(page.count("</dl>\r\n<!--End Of List-->\r\n"), 3);
        QVERIFY(page.contains("<font size=\"4\"><i>Premade Scripts</i></font>\r\n<b><i>Javascripts</i></b><br />\r\n"
                              "<!--Beginning of List-->"));
        QVERIFY(page.indexOf("<b><i>VB Scripts</i></b><br />") < page.indexOf("<i>Scripting Tools</i>"));
    }
};

QTEST_GUILESS_MAIN(TstManualPage)

#include "tst_manualpage.moc"
