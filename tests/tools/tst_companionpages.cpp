/*
 * Checks the program's plain text generators without a window: the built-in lesson and contact
 * pages, the VRML orbiter world and its colour text, the credits read from DTD comments, and the
 * system report with its parsers for the Linux proc files. The helpers in the anonymous namespace
 * turn generated text back into pieces a test can compare: crlfLines checks and splits on CR LF,
 * visibleText strips markup, creditSections cuts the credits into titled groups, and planets
 * builds a scene from captions alone. Golden files come from the folder named by QX_TEST_DATA, and
 * the shipped DTDs from the Dtd folder beside the test executable.
 */
#include "tools/dtdcredits.h"
#include "tools/lessonpages.h"
#include "tools/systemreport.h"
#include "tools/vrmlscene.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every generator here ends its lines with CR LF, so every split and comparison in this file uses
// this pair and not a bare LF.
const QString NL = QStringLiteral("\r\n");

QString testData(const QString &name)
{
    // qEnvironmentVariable gives an empty string when the variable is unset, so the path then
    // becomes "/name" and the file open in the test fails instead of reading from the working
    // folder.
    return qEnvironmentVariable("QX_TEST_DATA") + u'/' + name;
}

// The lines of a page whose every line must end in CR LF, except the last when lastOpen.
QStringList crlfLines(const QString &page, bool lastOpen)
{
    // A failure comes back as a one-element list holding a bracketed reason, so the QCOMPARE on
    // the result prints that reason. Example: "a\r\nb\r\n" with lastOpen false loses its final CR
    // LF and splits to {"a", "b"}; "a\r\nb" with lastOpen true gives the same list.
    QString body = page;
    if (!lastOpen) {
        if (!body.endsWith(NL))
            return {QStringLiteral("<last line not ended>")};
        // Chopping the closing CR LF first keeps split from producing an empty last element.
        body.chop(2);
    } else if (body.endsWith(u'\n') || body.endsWith(u'\r')) {
        return {QStringLiteral("<last line ended>")};
    }
    const QStringList lines = body.split(NL);
    // A CR or LF left after splitting on CR LF is a line break of the wrong kind.
    for (const QString &line : lines)
        if (line.contains(u'\r') || line.contains(u'\n'))
            return {QStringLiteral("<lone line break>")};
    return lines;
}

// The text a reader sees of a piece of page markup: tags and comments left out, entities
// read, and every run of blanks and line breaks counted as one blank.
QString visibleText(QString markup)
{
    // Comments go before tags because a comment may hold a '>' that the tag pattern would stop at,
    // leaving comment text behind; the lazy .*? stops each match at the first "-->".
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    markup.remove(comments).remove(tags);
    markup.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&nbsp;", " ");
    // &amp; is read last so that "&amp;lt;" becomes the text "&lt;" and not "<".
    markup.replace("&amp;", "&");
    // simplified trims the ends and turns each run of whitespace, including the blanks from
    // &nbsp;, into one blank.
    return markup.simplified();
}

// The sections of the DTD credits: each title with the lines under its rule.
QList<std::pair<QString, QStringList>> creditSections(const QString &credits)
{
    // A section is found by its rule of 33 dashes: the line just above is the title, and the lines
    // below up to the first empty line are its names.
    const QStringList lines = credits.split(NL);
    QList<std::pair<QString, QStringList>> sections;
    // Starting at 1 keeps lines[i - 1] in range when the very first line is a rule.
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i] != QString(33, u'-'))
            continue;
        QStringList named;
        for (int j = i + 1; j < lines.size() && !lines[j].isEmpty(); ++j)
            named << lines[j];
        sections.append({lines[i - 1], named});
    }
    return sections;
}

// The X3D title ends in a blank, and the expected title keeps it.
const QStringList CreditTitles{"XHTML 1.0 DTD", "OpenEBook Document DTD", "OpenEBook Package DTD", "SMIL 1.0 DTD",
                               "SVG 1.0 DTD",   "WML 1.3",                "X3D Compromise 0.79 DTD "};

// Planets built here have empty URLs, which planetPlaces relies on when it checks that no Anchor
// node is written.
OrbiterScene planets(const QStringList &captions)
{
    OrbiterScene scene;
    for (const QString &caption : captions)
        scene.planets.append({caption, QString()});
    return scene;
}

} // namespace

// The built-in pages, the VRML world and the system report: plain text generators.
class TstCompanionPages : public QObject
{
    Q_OBJECT

private slots:
    void lessonSkeleton_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("htmlLineEnded");
        // Checked only as a substring of the last div's style line; an empty value means the body
        // text style, matched by "Arial".
        QTest::addColumn<QString>("lastParagraph"); // style of the last div, "" for the body text style
        // Only lesson 1 ends with CR LF after its last line, so htmlLineEnded is passed inverted
        // as crlfLines' lastOpen.
        QTest::newRow("1") << 1 << "Lesson 1 (The Structure)" << "Lesson 1 (The Structure)" << true << "";
        QTest::newRow("2") << 2 << "Lesson 2 (The Basic Tags)" << "Lesson 2 (The Basic Tags)" << false
                           << "Times New Roman";
        QTest::newRow("3") << 3 << "Lesson 3 (Formatting Tags)" << "Lesson 3 (Formatting Tags)" << false << "";
        QTest::newRow("4") << 4 << "Lesson 4 (Anchors)" << "Lesson 4 (Anchors)" << false << "Times New Roman";
        QTest::newRow("5") << 5 << "Lesson 5 (Images and Sound)" << "Lesson 5 (Images and Sound)" << false << "";
        // The title of lesson 6 lacks the blank before the number while its heading has it, so
        // title and heading are separate columns.
        QTest::newRow("6, its title without a blank") << 6 << "Lesson6 (Tables)" << "Lesson 6 (Tables)" << false << "";
    }
    void lessonSkeleton()
    {
        QFETCH(int, lesson);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(bool, htmlLineEnded);
        QFETCH(QString, lastParagraph);

        const QString page = lessonPage(lesson);
        // Calling twice checks that the page comes out the same each time and depends on no state
        // changed by the first call.
        QCOMPARE(lessonPage(lesson), page); // the same page at every call
        const QStringList lines = crlfLines(page, !htmlLineEnded);
        QVERIFY(lines.size() > 30);

        const QStringList head{
            R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "DTD/xhtml1-transitional.dtd">)",
            R"(<html xmlns="http://www.w3.org/1999/xhtml">)",
            "<head>",
            "<title>" + title + "</title>",
            "</head>",
            "<body>",
            "",
            "<!-- Begin Paragraph -->",
            "<p>",
            R"(<span style="font-weight: normal; font-style: normal; text-decoration: normal;">)",
            R"(<div style="text-align: left; font-size: 18pt; font-family: Arial; color: #0000FF;">)",
            "<span>" + heading + "&nbsp;</span></div>",
        };
        // The head is matched line for line, from the doctype down to the heading in 18pt blue
        // Arial.
        QCOMPARE(lines.mid(0, head.size()), head);
        const QStringList tail{"</div>", "</span>", "</p>", "<!-- End Paragraph -->", "", "", "</body>", "</html>"};
        QCOMPARE(lines.mid(lines.size() - tail.size()), tail);

        // Between them, paragraphs of two lines: a div in one of the lessons' styles and its text.
        static const QStringList styles{
            R"(<div style="text-align: left; font-size: 12pt; font-family: Arial; color: #000000;">)",
            R"(<div style="text-align: left; font-style: italic; font-size: 12pt; font-family: Arial; color: #000000;">)",
            R"(<div style="text-align: left; font-weight: bold; font-size: 12pt; font-family: Arial; color: #000000;">)",
            R"(<div style="text-align: left; font-size: 14pt; font-family: Arial; color: #000000;">)",
            R"(<div style="text-align: left; text-decoration: underline; font-size: 12pt; font-family: Arial; color: #000000;">)",
            R"(<div style="text-align: left; font-size: 12pt; font-family: Times New Roman; color: #000000;">)",
        };
        static const QRegularExpression switches(
            QStringLiteral(R"(</span><span style=" font-(weight: (bold|normal)|style: (italic|normal));">)"));
        const QStringList paragraphs = lines.mid(head.size(), lines.size() - head.size() - tail.size());
        // After the head and before the tail, lines come in pairs of a div style line and one text
        // line, so an odd count means a stray line.
        QVERIFY(paragraphs.size() % 2 == 0);
        qsizetype bodyTextLength = 0;
        for (int i = 0; i < paragraphs.size(); i += 2) {
            // Each style line must be one of the six known ones exactly, so a changed attribute
            // order fails here.
            QVERIFY2(styles.contains(paragraphs[i]), qPrintable(paragraphs[i]));
            const QString &text = paragraphs[i + 1];
            // Only paragraphs in the first style, 12pt plain Arial, count as body text for the
            // share check below.
            if (paragraphs[i] == styles.first())
                bodyTextLength += visibleText(text).size();
            const bool last = i + 2 == paragraphs.size();
            // Every text line but the last closes its div itself; the last leaves "</div>" to the
            // tail.
            QVERIFY2(text.startsWith("<span>") && text.endsWith(last ? "</span>" : "&nbsp;</span></div>"),
                     qPrintable(text));
            // Markup shown in a lesson reads as text: nothing but the style switches is markup.
            QString visible = text.mid(6, text.size() - 6 - (last ? 7 : 19));
            // The only markup allowed inside a text line is the span switch for bold, italic or
            // their return to normal; after removing those, any '<', '>' or '"' is markup leaking
            // through.
            visible.remove(switches);
            QVERIFY2(!visible.contains(u'<') && !visible.contains(u'>') && !visible.contains(u'"'),
                     qPrintable(visible));
            // An ampersand must start one of the five entities that visibleText reads, or the page
            // would show it differently.
            QVERIFY2(!visible.contains(QRegularExpression(QStringLiteral("&(?!(lt|gt|quot|nbsp|amp);)"))),
                     qPrintable(visible));
        }
        // A lesson is some 3,000 to 7,000 characters of text, not markup, most of it in the
        // body text paragraphs.
        const qsizetype pageText = visibleText(page.mid(page.indexOf("<body>"))).size();
        QVERIFY2(pageText >= 3000 && pageText <= 7000, qPrintable(QString::number(pageText)));
        // More than half of the page text must sit in body text paragraphs.
        QVERIFY2(bodyTextLength * 2 > pageText, qPrintable(QString::number(bodyTextLength)));
        qInfo("%s: %lld characters of text, %lld in body text", qPrintable(title), qlonglong(pageText),
              qlonglong(bodyTextLength));

        // The last pair is a style line and its text, so the style sits second from the end.
        const QString lastStyle = paragraphs.at(paragraphs.size() - 2);
        QVERIFY(lastStyle.contains(lastParagraph.isEmpty() ? QStringLiteral("Arial") : lastParagraph));
        // Lessons 1 to 4 end with an empty paragraph, 5 and 6 with text.
        QCOMPARE(paragraphs.last() == "<span></span>", lesson <= 4);
    }

    // The topics and example lines of each lesson, in the order they come.
    void lessonContents_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QStringList>("inOrder");
        QTest::newRow("1") << 1 << QStringList{
            "<span>&lt;b&gt;&nbsp; &lt;center&gt;&nbsp; &lt;i&gt;&nbsp;</span></div>",
            R"(<span>&lt;b&gt;</span><span style=" font-weight: bold;">)",
            R"(<span>&lt;i&gt;</span><span style=" font-style: italic;">)",
            R"(<span>&lt;font</span><span style=" font-style: italic;"> size=&quot;4&quot; color=&quot;#FF0000&quot;</span><span style=" font-style: normal;">&gt;&nbsp;</span></div>)",
            "<span>&lt;body bgcolor=&quot;#FFFFFF&quot; text=&quot;#000000&quot;&gt;&nbsp;</span></div>",
            "<span>&lt;br /&gt;&nbsp;</span></div>",
            "<span>&lt;hr /&gt;&nbsp;</span></div>"};
        QTest::newRow("2") << 2 << QStringList{
            "<span>&lt;!DOCTYPE&gt;&nbsp;", "<span>&lt;html&gt;&nbsp;", "<span>&lt;head&gt;&nbsp;",
            "<span>&lt;title&gt;&nbsp;", "<span>&lt;body&gt;&nbsp;", "leftmargin=&quot;20&quot;",
            "How the tags are arranged:",
            "<span>&lt;!DOCTYPE html PUBLIC &quot;-//W3C//DTD XHTML 1.0 Transitional//EN&quot;",
            "<span>&lt;title&gt;My Page&lt;/title&gt;&nbsp;", "<span>&lt;/html&gt;&nbsp;",
            "Times New Roman", "Times New Roman"};
        QTest::newRow("3") << 3 << QStringList{
            "font-size: 14pt", "<span>&lt;b&gt; &lt;/b&gt;&nbsp;", "font-weight: bold; font-size: 12pt",
            "<span>&lt;i&gt; &lt;/i&gt;&nbsp;", "<span>&lt;u&gt; &lt;/u&gt;&nbsp;", "text-decoration: underline",
            "<span>&lt;s&gt; &lt;/s&gt;&nbsp;", "<span>&lt;center&gt; &lt;/center&gt;&nbsp;",
            "<span>&lt;p align=", "<span>&lt;font size=", R"(<span style=" font-style: italic;">Note: style sheets)"};
        QTest::newRow("4") << 4 << QStringList{
            "Example 1", "&lt;a href=&quot;http://www.example.com/&quot;&gt;", "Example 2",
            "&lt;a name=&quot;Part1&quot;&gt;", R"(<span style=" font-style: italic;">href)",
            R"(<span style=" font-style: italic;">name)", "&lt;a href=&quot;#Part1&quot;&gt;", "Times New Roman"};
        QTest::newRow("5") << 5 << QStringList{
            "&lt;img src=&quot;photo.jpg&quot; height=&quot;120&quot; width=&quot;160&quot; border=&quot;0&quot; /&gt;",
            "GIF", "&lt;bgsound src=&quot;theme.mid&quot; loop=&quot;INFINITE&quot; /&gt;", "MIDI"};
        QTest::newRow("6") << 6 << QStringList{
            "&lt;table&gt;", "&lt;tr&gt;", "&lt;td&gt;", "<span>This is the first row.&nbsp;",
            "<span>This is the second row.&nbsp;",
            "&lt;td&gt;Name&lt;/td&gt;&lt;td&gt;Phone&lt;/td&gt;&lt;td&gt;E-mail&lt;/td&gt;",
            "&lt;td colspan=&quot;2&quot;", "appearance"};
    }
    void lessonContents()
    {
        QFETCH(int, lesson);
        QFETCH(QStringList, inOrder);
        // Each needle is looked for after the end of the previous match, so the same needle listed
        // twice, such as "Times New Roman" in lesson 2, needs two occurrences in that order.
        const QString page = lessonPage(lesson);
        qsizetype from = 0;
        for (const QString &needle : inOrder) {
            const qsizetype at = page.indexOf(needle, from);
            QVERIFY2(at >= 0, qPrintable(needle));
            from = at + needle.size();
        }
    }

    void contactPage_whole()
    {
        const QStringList lines = crlfLines(contactPage(), false);
        // 26 lines: the 9 opening lines, two paragraphs of two lines each from index 9 to 12, and
        // the 13 lines of the form from index 13.
        QCOMPARE(lines.size(), 26);
        const QStringList start{
            R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "DTD/xhtml1-transitional.dtd">)",
            R"(<html xmlns="http://www.w3.org/1999/xhtml">)",
            "<head>", "<title>Contact Us</title>", "</head>", "<body>",
            R"(<basefont face="Arial" />)", "<big><b>Contact Us</b></big><br />", "<br />"};
        QCOMPARE(lines.mid(0, 9), start);
        // Two short paragraphs, each followed by a line break of its own.
        for (int i : {9, 11}) {
            // The paragraphs are only checked for length and ending, not for their words.
            QVERIFY(lines[i].size() > 40 && lines[i].endsWith("<br />"));
            QCOMPARE(lines[i + 1], "<br />");
        }
        const QStringList form{
            "<!-- Begin Form -->",
            R"(<form name="MailForm" action="mailto:support@example.com?subject=Posted Comments" method="POST" enctype="multipart/form-data">)",
            "Your Name<br />", R"(<input type="TEXT" name="TheName" size="30"><br />)", "<br />",
            "Your Comments<br />", R"(<textarea name="TheComments" cols="40" rows="10"></textarea><br />)", "<br />",
            R"(<input type="SUBMIT" name="Submit" value="Submit Comments">)",
            "</form>", "<!-- Form End -->", "</body>", "</html>"};
        QCOMPARE(lines.mid(13), form);
    }

    void lessonCaptions()
    {
        QCOMPARE(lessonCaption(1), "Lesson 1 (The Structure)");
        QCOMPARE(lessonCaption(6), "Lesson 6 (Tables)");
        // Lesson numbers run from 1 to 6; 0 and 7 give an empty caption, and 7 an empty page.
        QVERIFY(lessonCaption(0).isEmpty() && lessonCaption(7).isEmpty() && lessonPage(7).isEmpty());
    }

    // --- VRML ---------------------------------------------------------------------------------

    void threePlanetWorld()
    {
        OrbiterScene scene;
        scene.planets = {{"Home", ""}, {"News", "news.htm"}, {"Mail", "mailto:me@example.com"}};
        scene.target = "_blank";
        scene.centralText = "My Site";
        QFile golden(testData("threeplanets.wrl"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // The golden file is stored with LF endings and turned into CR LF here to match the
        // generator.
        const QString expected = QString::fromUtf8(golden.readAll()).replace("\n", NL);
        const QString world = vrmlScene(scene);
        // On a mismatch the lines are compared one by one so the report names the first line that
        // differs; the count is compared only after all common lines agree.
        if (world != expected) {
            const QStringList got = world.split(NL), want = expected.split(NL);
            for (int i = 0; i < qMin(got.size(), want.size()); ++i)
                QCOMPARE(got[i], want[i]);
            QCOMPARE(got.size(), want.size());
        }
    }

    void planetPlaces_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("planet");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<QString>("place"); // x, the height and z of the planet's label
        // The cycle grows by 3 per planet: 1 planet gives 3, 4 give 12, 10 give 30. The single
        // planet sits at radius 3 on the x axis.
        QTest::newRow("one planet") << 1 << 0 << "cycleInterval 3" << "3.000000 0.4 0.000000";
        // The step is built from 3.14: the second of four planets is a hair off the axis.
        QTest::newRow("second of four") << 4 << 1 << "cycleInterval 12" << "0.002389 0.4 2.999999";
        QTest::newRow("third of four") << 4 << 2 << "cycleInterval 12" << "-2.999996 0.4 0.004778";
        QTest::newRow("last of four") << 4 << 3 << "cycleInterval 12" << "-0.007167 0.4 -2.999991";
        QTest::newRow("ten planets") << 10 << 5 << "cycleInterval 30" << "-2.999996 0.4 0.004778";
    }
    void planetPlaces()
    {
        QFETCH(int, count);
        QFETCH(int, planet);
        QFETCH(QString, cycle);
        QFETCH(QString, place);
        QStringList captions;
        for (int i = 0; i < count; ++i)
            captions << QStringLiteral("P%1").arg(i);
        const QStringList lines = vrmlScene(planets(captions)).split(NL);
        // The cycle line is matched whole, so the format of the number is checked as well as its
        // value.
        QVERIFY(lines.contains(cycle));
        const QString label = "translation " + place;
        // indexOf needs the whole line, so x and z must match to six decimals.
        const qsizetype at = lines.indexOf(label);
        QVERIFY2(at > 0, qPrintable(label));
        const QString caption = QStringLiteral("string \"P%1 \"").arg(planet);
        // The caption comes six lines below the label's translation and is written with a trailing
        // blank inside the quotes.
        QCOMPARE(lines.at(at + 6), caption);
        // Eleven lines above the label, the planet's own translation uses the same x and z at
        // height 0 instead of 0.4.
        QCOMPARE(lines.at(at - 11), "translation " + QString(place).replace(" 0.4 ", " 0 "));
        QVERIFY(!lines.contains("Anchor {"));
    }

    void vrmlColors_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("text");
        // The low byte is written first: 0xFFFF80 gives 128/255 = 0.501961 for the low byte 0x80,
        // then 1 and 1.
        QTest::newRow("default planet") << 0xFFFF80u << "0.501961 1.000000 1.000000";
        QTest::newRow("default sun") << 0x00FFFFu << "1.000000 1.000000 0.000000";
        QTest::newRow("white") << 0xFFFFFFu << "1.000000 1.000000 1.000000";
        QTest::newRow("black") << 0u << "0.000000 0.000000 0.000000";
        // 0x33 = 51 and 51/255 = 0.2, 0x66 gives 0.4 and 0x99 gives 0.6, each to six decimals.
        QTest::newRow("red in the low byte") << 0x996633u << "0.200000 0.400000 0.600000";
    }
    void vrmlColors()
    {
        QFETCH(uint, color);
        QFETCH(QString, text);
        QCOMPARE(VRMLColor(color), text);
    }

    // Texts go into the world as VRML strings: a quote or a backslash cannot end one early.
    void quotedTexts()
    {
        OrbiterScene scene;
        // Both a quote and a backslash in every text field, so each must be escaped with a
        // backslash, and the backslash itself first.
        scene.planets = {{"Say \"hi\" \\ bye", "a\"b\\c.htm"}};
        scene.target = "_\"top";
        scene.centralText = "\"Welcome\"";
        const QStringList lines = vrmlScene(scene).split(NL);
        // The caption keeps its trailing blank inside the string even after escaping.
        const QStringList escaped{"string \"Say \\\"hi\\\" \\\\ bye \"", "url [ \"a\\\"b\\\\c.htm\" ]",
                                  "parameter [ \"target=_\\\"top\" ]", "string \"\\\"Welcome\\\"\""};
        for (const QString &line : escaped)
            QVERIFY2(lines.contains(line), qPrintable(line));
    }

    // A scene with no planets gives an empty world text.
    void worldNeedsAPlanet() { QVERIFY(vrmlScene(OrbiterScene()).isEmpty()); }

    // --- DTD credits --------------------------------------------------------------------------

    void holderLines_data()
    {
        QTest::addColumn<QString>("dtd");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a copyright paragraph")
            << "<!--\n  A DTD\n\n  Copyright (c) 2001 Example Org,\n  All Rights Reserved.\n\n  More about it\n-->\n"
               "<!ELEMENT a EMPTY>"
            << QStringList{"Copyright (c) 2001 Example Org,", "All Rights Reserved."};
        QTest::newRow("copyright inside a paragraph")
            << "<!--\r\n Written in 2000.\r\n Copyright 2000 Example\r\n All rights reserved.\r\n-->"
            << QStringList{"Copyright 2000 Example", "All rights reserved."};
        // The heading is trimmed of its trailing blank and the names of their indent; the email
        // stays as written.
        QTest::newRow("authors named under their heading")
            << "<!--\n Date: 1999\n\n Authors: \n   Ann Example <ann@example.org>\n   Bo Example\n\n See also\n-->"
            << QStringList{"Authors:", "Ann Example <ann@example.org>", "Bo Example"};
        QTest::newRow("copyright sign") << "<!-- \u00a9 2003 Example -->" << QStringList{"\u00a9 2003 Example"};
        // Several comments before the first declaration are all searched, and the XML declaration
        // does not end the header.
        QTest::newRow("editor in a second header comment, after the XML declaration")
            << "<?xml version=\"1.0\"?>\n<!-- A DTD -->\n<!-- Editor: Cy Example -->\n<!ELEMENT a EMPTY>"
            << QStringList{"Editor: Cy Example"};
        // A line of equals signs closes the paragraph as a blank line would.
        QTest::newRow("a rule ends the paragraph")
            << "<!-- =====\n Copyright 2000 Example\n =====\n Other text -->" << QStringList{"Copyright 2000 Example"};
        QTest::newRow("words that only begin like a credit")
            << "<!-- Authority: none\n Written for the\n editor's own use\n Copyrighted examples\n Author of nothing -->"
            << QStringList{};
        // Only comments before the first declaration are read as the header.
        QTest::newRow("a comment after the first declaration")
            << "<!ENTITY % a \"b\">\n<!-- Copyright 2000 Example -->" << QStringList{};
        // A comment without its closing "-->" gives no lines.
        QTest::newRow("an unclosed comment") << "<!-- Copyright 2000 Example" << QStringList{};
    }
    void holderLines()
    {
        QFETCH(QString, dtd);
        QFETCH(QStringList, lines);
        QCOMPARE(dtdHolderLines(dtd), lines);
    }

    // What the about box shows for the DTDs the program reads: each one's own words.
    void creditsOfTheShippedDtds()
    {
        // The DTDs are found in the Dtd folder beside the test executable, where the program reads
        // them.
        const QDir folder(QCoreApplication::applicationDirPath() + "/Dtd");
        const QString credits = dtdCredits(folder.path());
        // The credits open with a heading between two rules of 40 underscores.
        QCOMPARE(credits.split(NL).mid(0, 3),
                 (QStringList{QString(40, u'_'), "Credits for the DTDs included with Quorvane X", QString(40, u'_')}));
        QVERIFY(credits.endsWith(NL + NL));
        const auto sections = creditSections(credits);
        QStringList titles;
        for (const auto &[title, lines] : sections)
            titles << title;
        // Titles are compared before the loop below, which keeps sections.size() within the seven
        // entries of files.
        QCOMPARE(titles, CreditTitles);

        // Section i draws on the files in files[i]; the XHTML section draws on three files, whose
        // texts are joined before searching.
        const QStringList files[] = {{"xhtml1-transitional.dtd", "xhtml1-strict.dtd", "xhtml1-frameset.dtd"},
                                     {"oebdoc1.dtd"}, {"oebpkg1.dtd"}, {"smil.dtd"}, {"svg.dtd"}, {"wml13.dtd"},
                                     {"x3d-compromise.dtd"}};
        for (int i = 0; i < sections.size(); ++i) {
            QString text;
            for (const QString &file : files[i]) {
                QFile dtd(folder.filePath(file));
                QVERIFY2(dtd.open(QIODevice::ReadOnly), qPrintable(file));
                text += QString::fromUtf8(dtd.readAll());
            }
            const QStringList &lines = sections[i].second;
            QVERIFY2(!lines.isEmpty(), qPrintable(titles[i]));
            // Each credit line must appear in its DTDs word for word, trimmed of its indent.
            for (const QString &line : lines)
                QVERIFY2(text.contains(line), qPrintable(line));
        }
        QCOMPARE(sections[0].second, (QStringList{"Copyright (c) 1998-2002 W3C (MIT, INRIA, Keio),", "All Rights Reserved."}));
        // SMIL is credited through its authors, so the list starts with the "Authors:" heading.
        QCOMPARE(sections[3].second.size(), 3); // the heading "Authors:" and two names
        QCOMPARE(sections[3].second.first(), "Authors:");
        QCOMPARE(sections[4].second, QStringList{"Copyright (c) 2000 W3C (MIT, INRIA, Keio), All Rights Reserved."});
        // Sections 1, 2, 5 and 6 carry the same fixed author line instead of lines read from their
        // files.
        for (int own : {1, 2, 5, 6})
            QCOMPARE(sections[own].second, QStringList{"Author: Belmora, the maker of Quorvane X."});
    }

    // A folder holding only some of the files: each DTD is credited from what is there.
    void creditsOfAPartialFolder()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // The first XHTML file cannot be read (a folder has its name); the next one is read.
        QVERIFY(folder.mkdir("xhtml1-transitional.dtd"));
        QVERIFY(QFile::copy(testData("holders.dtd"), folder.filePath("xhtml1-strict.dtd")));
        QFile bare(folder.filePath("smil.dtd"));
        QVERIFY(bare.open(QIODevice::WriteOnly));
        bare.write("<!-- A DTD without holders -->\n<!ELEMENT smil EMPTY>\n");
        bare.close();

        const auto sections = creditSections(dtdCredits(dir.path()));
        QCOMPARE(sections.size(), CreditTitles.size());
        QCOMPARE(sections[0].second, (QStringList{"Copyright (c) 2024 Example Standards Group,", "All Rights Reserved.",
                                                  "Authors:", "Ann Example <ann@example.org>", "Bo Example"}));
        // A DTD that is present but names no holder or author gets a fixed line instead of an
        // empty section.
        QCOMPARE(sections[3].second, QStringList{"This DTD names no holder or author."});
        // A DTD missing from the folder is named with the folder in native separators; 5 is the
        // WML section.
        QCOMPARE(sections[5].second,
                 QStringList{"Not found in " + QDir::toNativeSeparators(dir.path()) + ": wml13.dtd"});
    }

    // --- system report ------------------------------------------------------------------------

    void report()
    {
        SystemFacts facts;
        facts.processorType = "x86_64, Example CPU";
        facts.processors = 4;
        facts.operatingSystem = "Example Linux 1";
        facts.kernel = "linux 6.1.0";
        facts.totalPhysicalBytes = 128LL * 1024 * 1024;
        // 133681152 / 1048576 = 127.48828125, shown with all its decimals, while uptime is rounded
        // to two.
        facts.availablePhysicalBytes = 133681152; // 127.48828125 megabytes
        // 4096 GiB plus 512 KiB is 4194304 + 0.5 megabytes.
        facts.totalVirtualBytes = 4096LL * 1024 * 1024 * 1024 + 512 * 1024;
        facts.availableVirtualBytes = 0;
        // 90 minutes gives the "1.50 Hours" line below.
        facts.uptimeMilliseconds = 90 * 60 * 1000;
        // The processor line has two blanks after its colon, the others one; the text must match
        // exactly.
        QCOMPARE(systemReport(facts, QLocale::c()),
                 "--About Your System--\r\n"
                 "Processor Type:  x86_64, Example CPU\r\n"
                 "# Of Processors: 4\r\n"
                 "Operating System: Example Linux 1\r\n"
                 "Kernel: linux 6.1.0\r\n"
                 "Total Physical Memory: 128 Megabytes\r\n"
                 "Physical Memory Available: 127.48828125 Megabytes\r\n"
                 "Total Virtual Memory: 4194304.5 Megabytes\r\n"
                 "Virtual Memory Available: 0 Megabytes\r\n"
                 "System has been running for: 1.50 Hours\r\n");

        // Long uptimes get the thousands separator.
        facts.uptimeMilliseconds = qint64(1234.567 * 3600000);
        QVERIFY(systemReport(facts, QLocale::c()).endsWith("running for: 1,234.57 Hours\r\n"));
        // The German locale swaps the separators, giving 1.234,57.
        QVERIFY(systemReport(facts, QLocale(QLocale::German)).endsWith("running for: 1.234,57 Hours\r\n"));
    }

    void procFiles()
    {
        // Every value is in kB and becomes bytes by multiplying by 1024; available memory comes
        // from MemAvailable, not MemFree.
        const MemoryFacts memory = parseMeminfo("MemTotal:        8049132 kB\n"
                                                "MemFree:          300000 kB\n"
                                                "MemAvailable:    5000000 kB\n"
                                                "SwapTotal:       2097148 kB\n"
                                                "SwapFree:              0 kB\n");
        QCOMPARE(memory.totalBytes, 8049132LL * 1024);
        QCOMPARE(memory.availableBytes, 5000000LL * 1024);
        QCOMPARE(memory.swapTotalBytes, 2097148LL * 1024);
        QCOMPARE(memory.swapFreeBytes, 0);
        // The model name is read after its tab and colon, with the run of two blanks inside it
        // collapsed to one.
        QCOMPARE(parseCpuModel("processor\t: 0\nvendor_id\t: Example\nmodel name\t: Example  CPU @ 2.00GHz\n"),
                 "Example CPU @ 2.00GHz");
        // Without a model name line the result is empty.
        QVERIFY(parseCpuModel("processor\t: 0\n").isEmpty());
    }

    // On the machine the tests run on, every field has a value.
    void reportOfThisSystem()
    {
        // Reads the real machine, so only ranges and relations are checked, not values.
        const SystemFacts facts = readSystemFacts();
        QVERIFY(!facts.processorType.isEmpty());
        QVERIFY(facts.processors >= 1);
        QVERIFY(!facts.operatingSystem.isEmpty());
        QVERIFY(facts.kernel.size() > 2);
        QVERIFY(facts.totalPhysicalBytes > 0);
        QVERIFY(facts.availablePhysicalBytes > 0 && facts.availablePhysicalBytes <= facts.totalPhysicalBytes);
        // Virtual memory includes physical memory, so it can be no smaller.
        QVERIFY(facts.totalVirtualBytes >= facts.totalPhysicalBytes);
        QVERIFY(facts.availableVirtualBytes >= facts.availablePhysicalBytes);
        QVERIFY(facts.uptimeMilliseconds > 0);
        // The heading line has no colon and is skipped; each other line must have text after its
        // first colon.
        for (const QString &line : systemReport(facts).split(NL, Qt::SkipEmptyParts).mid(1))
            QVERIFY2(!line.section(u':', 1).trimmed().isEmpty(), qPrintable(line));
    }
};

// Everything tested here is text, so no GUI application is created.
QTEST_GUILESS_MAIN(TstCompanionPages)
#include "tst_companionpages.moc"
