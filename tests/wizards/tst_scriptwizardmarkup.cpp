/*
 * Checks the script wizard's premade catalogue and generators against exact expected text, using
 * Qt Test data-driven slots. Small helpers build the CRLF-joined lines and the JavaScript wrapper
 * that nearly every expected string is made of. runAt executes a catalogue script inside a
 * QJSEngine with a stubbed document and a frozen Date, so clock and calendar output can be
 * compared as plain text. Each private slot calls one generator or validator and compares the
 * whole string, including wrappers and blank lines.
 */
#include "wizards/premadescripts.h"
#include "wizards/scriptgenerators.h"

#include <QJSEngine>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Every generated line ends in CRLF, so all expected text is built from this separator rather than
// a bare newline.
const QString NL = QStringLiteral("\r\n");

// Joins and also terminates the last line, e.g. lines({"a","b"}) gives "a\r\nb\r\n"; an empty list
// still yields one NL.
QString lines(const QStringList &list)
{
    // The trailing NL matters because JsTail itself starts with NL, so a lines() body followed by
    // JsTail leaves one blank line before the CDATA close, which catalogueWrappers checks for.
    return list.join(NL) + NL;
}

// Expected opening of every JavaScript block: script tag, HTML comment opener, then a CDATA opener
// hidden behind a JS line comment.
const QString JsHead = "<script language=\"Javascript\">" + NL + "<!--" + NL + "// <![CDATA[" + NL;
// Starts with NL so the closing markers always sit on their own lines after the body.
const QString JsTail = NL + "// ]]>" + NL + "// -->" + NL + "</script>";

// Runs a catalogue script's body in a page whose clock stands at the given time and
// returns what it wrote.
QString runAt(const QString &script, int year, int month, int day, int hour, int minute, int second)
{
    // Only the body between the wrappers is evaluated; the HTML comment and script tags would not
    // parse as JavaScript.
    QString body = script;
    body.remove(JsHead).remove(JsTail);
    // A fresh engine per call keeps globals such as written and the replaced Date from leaking
    // between test rows.
    QJSEngine engine;
    // The page stub collects every document.write into written and swaps Date for a function that
    // always returns the fixed moment, so new Date() inside the script sees the frozen clock.
    const QString page = QStringLiteral("var written = '';"
                                        "var document = { write: function (s) { written += s; } };"
                                        "var RealDate = Date;"
                                        "Date = function () { return new RealDate(%1, %2, %3, %4, %5, %6); };")
                             .arg(year)
                             .arg(month - 1)
                             .arg(day)
                             .arg(hour)
                             .arg(minute)
                             .arg(second);
    // The trailing expression makes evaluate return the collected text as the result of the whole
    // program.
    const QJSValue result = engine.evaluate(page + body + "\nwritten");
    // Returning the error text instead of failing keeps the mismatch visible in the QCOMPARE
    // output.
    if (result.isError())
        return "error: " + result.toString();
    return result.toString();
}

} // namespace

// The premade script catalogue and the script generators: fields in, exact text out.
class TstScriptWizardMarkup : public QObject
{
    Q_OBJECT

private slots:
    void wrappers()
    {
        // The public wrapper helpers must produce exactly the strings this file builds its
        // expectations from.
        QCOMPARE(ScriptHead(), JsHead);
        QCOMPARE(ScriptTail(), JsTail);
    }

    // Pins three entries byte for byte: a wrapped JavaScript script, a VBScript script with its
    // shorter wrapper, and a bare link.
    void catalogueGolden()
    {
        QCOMPARE(premadeScript(ScriptLanguage::JavaScript, "Autoscroll"),
                 JsHead +
                     lines({"function Scroller() {", "window.scrollBy(0,1)", "setTimeout('Scroller()',50)", "}",
                            "Scroller()"}) +
                     JsTail);
        // The VBScript wrapper has no CDATA lines and its body runs straight into the closing
        // comment with no blank line.
        QCOMPARE(premadeScript(ScriptLanguage::VBScript, "Current Weekday Script"),
                 "<script language=\"VBScript\">" + NL + "<!--" + NL +
                     lines({"Dim DayNum, Daytext", "DayNum = Weekday(Date, 0)",
                            "If DayNum = 1 Then Daytext = \"Sunday\"", "If DayNum = 2 Then Daytext = \"Monday\"",
                            "If DayNum = 3 Then Daytext = \"Tuesday\"", "If DayNum = 4 Then Daytext = \"Wednesday\"",
                            "If DayNum = 5 Then Daytext = \"Thursday\"", "If DayNum = 6 Then Daytext = \"Friday\"",
                            "If DayNum = 7 Then Daytext = \"Saturday\"", "Document.write(\"Today is \" & Daytext)"}) +
                     "-->" + NL + "</script>");
        // Link entries carry no wrapper and no line breaks at all.
        QCOMPARE(premadeScript(ScriptLanguage::JavaScript, "Back to Top of Page Link"),
                 QStringLiteral("<a href=\"javascript:window.scrollTo(0,0)\">Back to Top of Page</a>"));
    }

    // Every entry in its language's wrapper; the three links bare.
    void catalogueWrappers_data()
    {
        // The language is stored as int so the enum can travel through QFETCH.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        for (const ScriptLanguage language : {ScriptLanguage::JavaScript, ScriptLanguage::VBScript}) {
            for (const QString &name : premadeScriptNames(language)) {
                // Row tags read like "js Autoscroll", built from each language's live name list so
                // every catalogue entry is covered.
                QTest::addRow("%s %s", language == ScriptLanguage::JavaScript ? "js" : "vb", qPrintable(name))
                    << int(language) << name;
            }
        }
    }
    void catalogueWrappers()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        const QString text = premadeScript(ScriptLanguage(language), name);
        // Text after the first CRLF; for a single-line link indexOf returns -1 and mid(1) is used,
        // so the later non-empty check still applies.
        const QString body = text.mid(text.indexOf(NL) + 2);
        // Links are recognised by name: anything ending in Link, plus the view-source entry.
        if (name.endsWith("Link") || name == "View Source Code Script") {
            QVERIFY(text.startsWith("<a href=\"javascript:") && text.endsWith("</a>"));
            QVERIFY(!text.contains(NL));
        } else if (language == int(ScriptLanguage::JavaScript)) {
            QVERIFY(text.startsWith(JsHead));
            // The JavaScript body must end with its own NL, giving the blank line before JsTail.
            QVERIFY(text.endsWith(NL + NL + "// ]]>" + NL + "// -->" + NL + "</script>"));
            // Cuts away head, tail and the NL just before the tail, then requires no blank line
            // inside the body itself.
            QVERIFY(!text.mid(JsHead.size(), text.size() - JsHead.size() - JsTail.size() - 2).contains(NL + NL));
        } else {
            QVERIFY(text.startsWith("<script language=\"VBScript\">" + NL + "<!--" + NL));
            QVERIFY(text.endsWith(NL + "-->" + NL + "</script>"));
            // VBScript entries must carry neither CDATA markers nor blank lines anywhere.
            QVERIFY(!text.contains("CDATA") && !text.contains(NL + NL));
        }
        QVERIFY(!body.isEmpty());
    }

    void catalogueLists()
    {
        // The lists' sizes, ends and one interior entry are fixed, so reordering or adding entries
        // breaks this slot.
        const QStringList js = premadeScriptNames(ScriptLanguage::JavaScript);
        const QStringList vb = premadeScriptNames(ScriptLanguage::VBScript);
        QCOMPARE(js.size(), 14);
        QCOMPARE(vb.size(), 6);
        QCOMPARE(js.first(), QStringLiteral("Autoscroll"));
        QCOMPARE(js.last(), QStringLiteral("View Source Code Script"));
        QCOMPARE(vb.at(4), QStringLiteral("Good Morning, Afternoon, or Evening Script"));
        // An empty name and a name that exists only in the JavaScript list both yield an empty
        // string rather than another language's script.
        QCOMPARE(premadeScript(ScriptLanguage::JavaScript, QString()), QString());
        QCOMPARE(premadeScript(ScriptLanguage::VBScript, "Autoscroll"), QString());
    }

    // The list an entry comes from decides its language.
    void sameNameEachLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vbLine");
        // Each row names an entry present in both lists, with a line found only in its VBScript
        // version.
        QTest::newRow("browser") << "Browser Name Script" << "Document.write(\"You are using \" & navigator.appname)";
        QTest::newRow("date") << "Current Date Script" << "Document.write(\"Today is \" & Date)";
        QTest::newRow("time") << "Current Time Script" << "Document.write(\"The Time is \" & Time)";
        QTest::newRow("weekday") << "Current Weekday Script" << "Document.write(\"Today is \" & Daytext)";
        QTest::newRow("modified") << "Last Modified Script"
                                  << "Document.write(\"This document was last modified: \" & document.lastModified)";
    }
    void sameNameEachLanguage()
    {
        QFETCH(QString, name);
        QFETCH(QString, vbLine);
        const QString js = premadeScript(ScriptLanguage::JavaScript, name);
        const QString vb = premadeScript(ScriptLanguage::VBScript, name);
        // Asking in JavaScript must give the JavaScript script, never the VBScript line.
        QVERIFY(js.startsWith(JsHead) && !js.contains(vbLine));
        // The VBScript line must appear as a complete line, followed by CRLF.
        QVERIFY(vb.startsWith("<script language=\"VBScript\">") && vb.contains(vbLine + NL));
    }

    // The clock and calendar scripts run in a page at a given time.
    void clockAndDate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("written");
        // Hours run on a 12-hour clock with 0 shown as 12; minutes are unpadded while seconds are
        // padded, as in 12:0:30 and 1:5:07.
        QTest::newRow("noon") << "Current Time Script" << 12 << 0 << 30 << "The Time is 12:0:30 PM";
        QTest::newRow("midnight") << "Current Time Script" << 0 << 15 << 0 << "The Time is 12:15:00 AM";
        QTest::newRow("afternoon") << "Current Time Script" << 13 << 5 << 7 << "The Time is 1:5:07 PM";
        QTest::newRow("morning") << "Current Time Script" << 11 << 59 << 59 << "The Time is 11:59:59 AM";
        QTest::newRow("late") << "Current Time Script" << 23 << 1 << 10 << "The Time is 11:1:10 PM";
        // Every row runs on 7 March 2031; the date prints month first with a four-digit year.
        QTest::newRow("date, full year") << "Current Date Script" << 9 << 0 << 0 << "Today is 3/7/2031";
        QTest::newRow("weekday") << "Current Weekday Script" << 9 << 0 << 0 << "Today is Friday";
    }
    void clockAndDate()
    {
        QFETCH(QString, name);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        // QTEST compares against the written column of the current row.
        QTEST(runAt(premadeScript(ScriptLanguage::JavaScript, name), 2031, 3, 7, hour, minute, second), "written");
    }

    void popupImage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("refused");
        // The four fields are element id, image source, starting width and target width.
        QTest::newRow("filled") << "Popup1" << "a.gif" << "2" << "120" << false;
        // Any empty field triggers the one shared message.
        QTest::newRow("no id") << "" << "a.gif" << "2" << "120" << true;
        QTest::newRow("no image") << "Popup1" << "" << "2" << "120" << true;
        QTest::newRow("no beginning") << "Popup1" << "a.gif" << "" << "120" << true;
        QTest::newRow("no end") << "Popup1" << "a.gif" << "2" << "" << true;
        // A single space counts as a value, so the emptiness test does not trim.
        QTest::newRow("a blank counts") << " " << "a.gif" << "2" << "120" << false;
    }
    void popupImage()
    {
        QFETCH(QString, id);
        QFETCH(QString, image);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(bool, refused);
        const PopupImageFields f{id, image, begin, end};
        // The validator returns an empty string when the fields are acceptable.
        QCOMPARE(popupImageProblem(f),
                 refused ? QStringLiteral("Please make sure all text boxes have a value.") : QString());
        // The full script is pinned only for the filled row; the blank-id row is accepted but not
        // rendered here.
        if (id == "Popup1" && !refused) {
            // The image starts at the begin width; the generated function grows it by 10 every 50
            // ms until it reaches the end width, named after the id plus Script.
            QCOMPARE(popupImageScript(f),
                     "<img width=\"2\" id=\"Popup1\" src=\"a.gif\" />" + NL + JsHead +
                         lines({"function Popup1Script() {", "if(Popup1.width < 120)", "{",
                                "Popup1.width = Popup1.width+10", "setTimeout('Popup1Script()',50)", "}", "}",
                                "Popup1Script()"}) +
                         JsTail);
        }
    }

    void randomPicks()
    {
        const QString vbOpen = "<script language=\"VBScript\">" + NL + "<!--" + NL;
        // Unlike catalogue scripts, these generators end with a trailing NL after the closing tag.
        const QString vbClose = "-->" + NL + "</script>" + NL;
        // With no colours the script multiplies Rnd by zero and emits no branches.
        QCOMPARE(randomBackgroundScript({}),
                 "<!-- Begin Random Background Color Script -->" + NL + vbOpen +
                     lines({"Dim Random", "Randomize", "Random = Rnd * 0"}) + vbClose +
                     "<!-- End Random Background Color Script -->" + NL);
        // For n entries Rnd is scaled by n and entry i gets the open range i to i+1, each branch
        // preceded by a blank line.
        QCOMPARE(randomBackgroundScript({"#FF0000", "#0000FF"}),
                 "<!-- Begin Random Background Color Script -->" + NL + vbOpen +
                     lines({"Dim Random", "Randomize", "Random = Rnd * 2", "", "If Random < 1 AND Random > 0 Then",
                            "window.document.bgColor = \"#FF0000\"", "End If", "", "If Random < 2 AND Random > 1 Then",
                            "window.document.bgColor = \"#0000FF\"", "End If"}) +
                     vbClose + "<!-- End Random Background Color Script -->" + NL);
        // An empty text entry still gets its own branch, writing an empty string.
        QCOMPARE(randomTextScript({"Hello", ""}),
                 "<!-- Begin Random Text Script -->" + NL + vbOpen +
                     lines({"Dim RandomText", "Randomize", "RandomText = Rnd * 2", "",
                            "If RandomText < 1 AND Randomtext > 0 Then", "window.document.write(\"Hello\")", "End If",
                            "", "If RandomText < 2 AND Randomtext > 1 Then", "window.document.write(\"\")", "End If"}) +
                     vbClose + "<!-- End Random Text Script -->" + NL);
    }

    void linkBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Rows are flattened into listing, address pairs so QStringList can be a test column.
        QTest::addColumn<QStringList>("rows"); // listing and address, by turns
        QTest::addColumn<QString>("expected");
        // The name feeds the form name with Form appended, the select name and the handler
        // function name.
        QTest::newRow("loaded values, one empty row")
            << "LinkBox" << "" << QStringList{"", ""}
            << "<!--Begin LinkBox -->" + NL + "<form name=\"LinkBoxForm\">" + NL +
                   "<select name=\"LinkBox\" size=\"1\" onchange=\"LinkBoxScript(LinkBoxForm)\">" + NL +
                   lines({"<option></option>", "<option></option>", "</select>", "</form>"}) + JsHead +
                   lines({"function LinkBoxScript(form)", "{", "if(form.LinkBox.selectedIndex==1) location.href=\"\"",
                          "}"}) +
                   JsTail + "<!-- End LinkBox -->";
        // Two rows produce branches 1 and 2; the caption sits at index 0.
        QTest::newRow("two rows") << "Go" << "Pick one" << QStringList{"Home", "index.htm", "News", "news.htm"}
                                  << "<!--Begin LinkBox -->" + NL + "<form name=\"GoForm\">" + NL +
                                         "<select name=\"Go\" size=\"1\" onchange=\"GoScript(GoForm)\">" + NL +
                                         lines({"<option>Pick one</option>", "<option>Home</option>",
                                                "<option>News</option>", "</select>", "</form>"}) +
                                         JsHead +
                                         lines({"function GoScript(form)", "{",
                                                "if(form.Go.selectedIndex==1) location.href=\"index.htm\"",
                                                "if(form.Go.selectedIndex==2) location.href=\"news.htm\"", "}"}) +
                                         JsTail + "<!-- End LinkBox -->";
    }
    void linkBox()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        LinkBoxFields f{name, caption, {}};
        // Pairs are taken two at a time; a trailing odd item would be dropped by the i + 1 bound.
        for (qsizetype i = 0; i + 1 < rows.size(); i += 2)
            f.rows.append({rows.at(i), rows.at(i + 1)});
        QTEST(linkBoxScript(f), "expected");
    }

    void statusBar()
    {
        // The message is padded with six spaces so the scrolled text has a gap, and the whole
        // script is preceded by a bare NL.
        QCOMPARE(statusBarScript("Hi \"there\""),
                 NL + JsHead +
                     lines({"TheMessage = \"Hi \"there\"      \"", "placer = 0", "Scrollbar()", "function Scrollbar() {",
                            "fronter = TheMessage.substring(placer,TheMessage.length)",
                            "backer = TheMessage.substring(0,placer)", "window.status = fronter + backer",
                            "if (placer < TheMessage.length) {", "placer++", "}", "else {", "placer = 0", "}",
                            "setTimeout(\"Scrollbar()\",100)", "}"}) +
                     JsTail);
    }

    void rolloverNames_data()
    {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<QString>("name");
        // Expected names are imgroll plus r1 * r2 * 100000 rounded half to even, e.g. 0.5 * 0.25 *
        // 100000 = 12500.
        QTest::newRow("zero") << 0.0 << 0.7 << "imgroll0";
        QTest::newRow("plain") << 0.5 << 0.25 << "imgroll12500";
        // 0.125 * 0.125 * 100000 = 1562.5, which rounds to the even 1562.
        QTest::newRow("half rounds down to even") << 0.125 << 0.125 << "imgroll1562";
        // 0.375 * 0.125 * 100000 = 4687.5, which rounds to the even 4688.
        QTest::newRow("half rounds up to even") << 0.375 << 0.125 << "imgroll4688";
        // 0.999 * 0.999 * 100000 = 99800.1, giving 99800.
        QTest::newRow("near the top") << 0.999 << 0.999 << "imgroll99800";
    }
    void rolloverNames()
    {
        QFETCH(double, r1);
        QFETCH(double, r2);
        QTEST(rolloverName(r1, r2), "name");
    }

    void rolloverSeeded()
    {
        // Three generators share one seed, so they yield the same sequence of doubles.
        QRandomGenerator a(7), b(7), check(7);
        const double r1 = check.generateDouble(), r2 = check.generateDouble();
        const QString first = rolloverName(a);
        // The generator overload must draw two doubles in order and match the two-value overload.
        QCOMPARE(first, rolloverName(r1, r2));
        QCOMPARE(rolloverName(b), first);
        // The first call consumed two draws, so a second call on the same generator names a
        // different rollover.
        QVERIFY(rolloverName(a) != first); // the next draw names the next rollover
    }

    void rollover()
    {
        // Fields are normal image, hover image and link target; two preloaded Image objects take
        // the name plus a and b, and the mouse handlers swap the src between them.
        QCOMPARE(rolloverScript({"a.gif", "b.gif", "next.htm"}, "imgroll42"),
                 JsHead +
                     lines({"imgroll42a = new Image", "imgroll42b = new Image", "imgroll42a.src = \"a.gif\"",
                            "imgroll42b.src = \"b.gif\""}) +
                     JsTail +
                     "<a href=\"next.htm\" onmouseover=\"imgroll42.src=imgroll42b.src\" onmouseout=\"imgroll42.src=imgroll42a.src\">" +
                     NL + "<img border=\"0\" name=\"imgroll42\" src=\"a.gif\" /></a>");
    }

    void backgroundSteps_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("problem");
        const QString low = "The Steps box must be filled with a numberic value above 0.";
        const QString high = "The Steps box must be filled with a numeric value of 1000 or less.";
        // Values that are not a positive finite number give the low-range message.
        QTest::newRow("0") << "0" << low;
        QTest::newRow("-3") << "-3" << low;
        QTest::newRow("abc") << "abc" << low;
        QTest::newRow("empty") << "" << low;
        // 0.4 rounds to 0 and so counts as too low.
        QTest::newRow("below one") << "0.4" << low;
        QTest::newRow("infinite") << "inf" << low;
        QTest::newRow("1001") << "1001" << high;
        // Large finite values, even in exponent form, give the high-range message instead.
        QTest::newRow("huge") << "1e300" << high;
        QTest::newRow("1") << "1" << "";
        QTest::newRow("1000") << "1000" << "";
        // Surrounding blanks are tolerated when the steps text is parsed.
        QTest::newRow("blanks around") << " 20 " << "";
    }
    void backgroundSteps()
    {
        QFETCH(QString, steps);
        QFETCH(QString, problem);
        const ChangingBackgroundFields f{0x000000, 0xFFFFFF, steps};
        QCOMPARE(changingBackgroundProblem(f), problem);
        // The script is empty exactly when the validator reports a problem.
        QCOMPARE(changingBackgroundScript(f).isEmpty(), !problem.isEmpty());
    }

    void backgroundColors_data()
    {
        QTest::addColumn<uint>("color1");
        QTest::addColumn<uint>("color2");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("colors");
        QStringList grey;
        // Black to white in 20 steps: each channel rises by 255 / 20 = 12.75 truncated to 12,
        // giving 00, 0C and so on up to E4.
        for (int i = 0; i < 20; ++i)
            grey << QStringLiteral("#%1%1%1").arg(i * 12, 2, 16, QChar(u'0')).toUpper();
        QTest::newRow("20 steps black to white") << 0x000000u << 0xFFFFFFu << "20" << grey;
        // One step emits only the starting colour.
        QTest::newRow("one step") << 0x000000u << 0xFFFFFFu << "1" << QStringList{"#000000"};
        // Red in the low byte: red to blue, each falling or rising by 85.
        QTest::newRow("red to blue") << 0x0000FFu << 0xFF0000u << "3" << QStringList{"#FF0000", "#AA0055", "#5500AA"};
        // -255 / 2 = -127.5 truncates toward zero to -127, so the second colour is 255 - 127 =
        // 128, i.e. #808080.
        QTest::newRow("white to black, truncated toward zero")
            << 0xFFFFFFu << 0x000000u << "2" << QStringList{"#FFFFFF", "#808080"};
        // 2.5 steps round half to even to 2, so red climbs by 255 / 2 = 127 per step, giving
        // #7F0000.
        QTest::newRow("halves to even in the divisor") << 0x000000u << 0x0000FFu << "2.5"
                                                      << QStringList{"#000000", "#7F0000"};
    }
    void backgroundColors()
    {
        QFETCH(uint, color1);
        QFETCH(uint, color2);
        QFETCH(QString, steps);
        QFETCH(QStringList, colors);
        // The script saves the page colour, writes each step colour in turn, then restores the
        // saved colour.
        QStringList body = {"var oldcolor = document.bgColor"};
        for (const QString &color : colors)
            body << "document.bgColor=\"" + color + "\"";
        body << "document.bgColor=oldcolor";
        // The generated script is always prefixed by a placement-hint comment line.
        QCOMPARE(changingBackgroundScript({color1, color2, steps}),
                 "<!-- Place this script right after the BODY tag -->" + NL + JsHead + lines(body) + JsTail);
    }
};

// Runs the slots under a non-GUI application, which is enough for QJSEngine and plain string
// checks.
QTEST_GUILESS_MAIN(TstScriptWizardMarkup)
#include "tst_scriptwizardmarkup.moc"
