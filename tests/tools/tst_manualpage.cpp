#include "files/previewfile.h"
#include "tools/builtinpage.h"
#include "tools/lessonpages.h"
#include "tools/manualpage.h"

#include <QRegularExpression>
#include <QSet>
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

// The built-in pages of the Help menu, as the program holds them: each one is there and
// loads, its links reach something that exists, and what the program fills in is filled.
class TstManualPage : public QObject
{
    Q_OBJECT

private slots:
    void everyPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("manual") << manualPage() << ManualTitle;
        for (int lesson = 1; lesson <= 6; ++lesson)
            QTest::newRow(qPrintable(lessonCaption(lesson)))
                << lessonPage(lesson) << (lesson == 6 ? QStringLiteral("Lesson6 (Tables)") : lessonCaption(lesson));
        QTest::newRow("contact") << contactPage() << "Contact Us";
    }
    void everyPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        QVERIFY(page.size() > 500);
        QCOMPARE(captures(page, "<title>(.*?)</title>"), QStringList{title});
        QVERIFY(page.trimmed().endsWith("</html>"));

        // Nothing is left for the program to fill in.
        QVERIFY2(!page.contains("{{") && !page.contains("}}"), qPrintable(page.mid(page.indexOf("{{"), 40)));

        // Lines end in CR LF only, whatever the line ends of the files in the source tree.
        QCOMPARE(page.count('\n'), page.count("\r\n"));
        QCOMPARE(page.count('\r'), page.count("\r\n"));

        // The pages are shown from a folder of their own: a link must reach a named place
        // of the page itself, or a whole address elsewhere, never a file beside the page.
        const QStringList names = captures(page, "<a name=\"([^\"]*)\"");
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        static const QRegularExpression outside(QStringLiteral("^(https?://|mailto:)"));
        for (const QString &target : captures(page, "(?:href|src|action)=\"([^\"]*)\"")) {
            if (target.startsWith(u'#'))
                QVERIFY2(names.contains(target.mid(1)), qPrintable(target));
            else
                QVERIFY2(outside.match(target).hasMatch(), qPrintable(target));
        }
    }

    void fillIns()
    {
        // The contact form writes to the maker's mailbox.
        QVERIFY(contactPage().contains(
            R"(<form name="MailForm" action="mailto:support@example.com?subject=Posted Comments" )"));
        // Every lesson carries its caption from the Help menu as its heading.
        for (int lesson = 1; lesson <= 6; ++lesson)
            QVERIFY(lessonPage(lesson).contains("\r\n<span>" + lessonCaption(lesson) + "&nbsp;</span></div>\r\n"));
        QVERIFY(builtInPage("no-such-page.html").isEmpty());
    }

    void manualFrame()
    {
        const QString page = manualPage();
        QCOMPARE(manualPage(), page); // the same page at every call
        QVERIFY(page.startsWith("<html>\r\n<head>\r\n"));
        QVERIFY(page.endsWith("<br /><br /><br />\r\n\r\n</div>\r\n</body></html>\r\n"));
        QVERIFY(!page.contains("<!DOCTYPE"));
    }

    // The contents name every chapter and section, in the order the page has them.
    void contentsReachEverySection()
    {
        const QString page = manualPage();
        const QStringList expected = QStringList{"1", "2", "3", "4"} + ToolAnchors + QStringList{"5"} + FeatureAnchors;
        QCOMPARE(captures(page, "<a href=\"#([^\"]*)\" ?>"), expected);
        QCOMPARE(captures(page, "<a name=\"([^\"]*)\">"), expected);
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
        QVERIFY(page.indexOf("<b><i>VB Scripts</i></b><br />") < page.indexOf("<i>Scripting Tools</i>"));
    }
};

QTEST_GUILESS_MAIN(TstManualPage)

#include "tst_manualpage.moc"
