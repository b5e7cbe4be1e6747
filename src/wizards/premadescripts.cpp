/*
 * Keeps the catalogue of ready-made JavaScript and VBScript snippets and turns a chosen entry into
 * text to insert. Each language has its own list of entries, built once on first use. entries()
 * picks the list, premadeScriptNames reads its names in stored order, and premadeScript finds an
 * entry by exact name. A script's lines each end with CR LF and are wrapped in its language's
 * script element, while a link entry comes back as its single element.
 */
#include "premadescripts.h"

#include <QList>

namespace {

const QString NL = QStringLiteral("\r\n");

// One catalogue entry: the name shown in the list, and either the script's lines or, for a link,
// the one element.
struct PremadeEntry
{
    QString name;
    // A link is inserted as it stands, without a wrapper or a line break.
    bool isLink = false;
    QStringList lines;
};

PremadeEntry script(const char *name, const QStringList &lines)
{
    return {QString::fromLatin1(name), false, lines};
}

// Stores the element as the entry's only line, which premadeScript hands back alone.
PremadeEntry link(const char *name, const char *element)
{
    return {QString::fromLatin1(name), true, {QString::fromLatin1(element)}};
}

// Fourteen entries in alphabetical order of name; the catalogue lists them in exactly this order,
// since names are read as stored.
const QList<PremadeEntry> &javaScriptEntries()
{
    static const QList<PremadeEntry> entries = {
        script("Autoscroll",
               {"function Scroller() {", "window.scrollBy(0,1)", "setTimeout('Scroller()',50)", "}", "Scroller()"}),
        link("Back to Previous Page Link", R"~(<a href="javascript:window.history.go(-1)">Back to Previous Page</a>)~"),
        link("Back to Top of Page Link", R"~(<a href="javascript:window.scrollTo(0,0)">Back to Top of Page</a>)~"),
        script("Browser Name Script", {"document.write('You are running ' + navigator.appName)"}),
        script("CPU Type Script", {"document.write('Your processor is a ' + navigator.cpuClass)"}),
        script("Current Color-Depth Script", {"document.write('Your color depth is ' + screen.colorDepth+ ' bit')"}),
        script("Current Date Script",
               {"var Now = new Date", "var CurMonth", "CurMonth = Now.getMonth() + 1",
                R"(document.write("Today is " + CurMonth + "/" + Now.getDate() + "/" + Now.getFullYear()))"}),
        script("Current Platform Script", {"document.write('Your platform is ' + navigator.platform)"}),
        script("Current Resolution Script",
               {"document.write('Your resolution is ' + screen.width + ' by ' + screen.height)"}),
        // A twelve-hour clock: 12 PM at noon, 12 AM at midnight.
        script("Current Time Script",
               {"var Now = new Date", "var CurSeconds", "var CurHour", "var PMAM",
                R"(CurSeconds = "" + Now.getSeconds())", "if (Now.getSeconds() < 10) {",
                R"(CurSeconds = "0" + Now.getSeconds())", "}", "CurHour = Now.getHours()", R"(PMAM = "AM")",
                "if (Now.getHours() >= 12) {", R"(PMAM = "PM")", "}", "if (CurHour > 12) {",
                "CurHour = CurHour - 12", "}", "if (CurHour == 0) {", "CurHour = 12", "}",
                R"(document.write("The Time is " + CurHour + ":" + Now.getMinutes() + ":" + CurSeconds + " " + PMAM))"}),
        script("Current Weekday Script",
               {R"(var DayTitle = new Array ("Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"))",
                "var Now = new Date", R"(document.write("Today is " + DayTitle[Now.getDay()]))"}),
        script("Frame Buster", {"if (top.location != self.location) {", "top.location = self.location", "}"}),
        script("Last Modified Script", {"document.write('This document was last modified: ' + document.lastModified)"}),
        link("View Source Code Script",
             R"(<a href="javascript:window.location='view-source:'+window.location">View Source Code For this Page</a>)"),
    };
    return entries;
}

const QList<PremadeEntry> &vbScriptEntries()
{
    // Filled by a lambda that runs once, at the first call, so the weekday lines can be generated
    // before the list is put together.
    static const QList<PremadeEntry> entries = [] {
        QStringList weekday = {"Dim DayNum, Daytext", "DayNum = Weekday(Date, 0)"};
        const char *days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        // One line per day: i = 0 writes `If DayNum = 1 Then Daytext = "Sunday"`, and i = 6 writes
        // `If DayNum = 7 Then Daytext = "Saturday"`.
        for (int i = 0; i < 7; ++i)
            weekday << QStringLiteral("If DayNum = %1 Then Daytext = \"%2\"").arg(i + 1).arg(QLatin1String(days[i]));
        weekday << R"(Document.write("Today is " & Daytext))";
        return QList<PremadeEntry>{
            script("Browser Name Script", {R"(Document.write("You are using " & navigator.appname))"}),
            script("Current Date Script", {R"(Document.write("Today is " & Date))"}),
            script("Current Time Script", {R"(Document.write("The Time is " & Time))"}),
            script("Current Weekday Script", weekday),
            script("Good Morning, Afternoon, or Evening Script",
                   {"If Hour(Time) >= 17 And Hour(Time) < 24 Then", R"(Document.Write("Good Evening"))", "End If",
                    "If Hour(Time) >= 12 And Hour(Time) < 17 Then", R"(Document.Write("Good Afternoon"))", "End If",
                    "If Hour(Time) >= 0 And Hour(Time) < 12 Then", R"(Document.Write("Good Morning"))", "End If"}),
            script("Last Modified Script",
                   {R"(Document.write("This document was last modified: " & document.lastModified))"}),
        };
    }();
    return entries;
}

const QList<PremadeEntry> &entries(ScriptLanguage language)
{
    // Any language other than JavaScript gets the VBScript list.
    return language == ScriptLanguage::JavaScript ? javaScriptEntries() : vbScriptEntries();
}

// Ends every line with CR LF, the last one included: {"a", "b"} gives "a\r\nb\r\n", and an empty
// list gives an empty text.
QString linesOf(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + NL;
    return text;
}

} // namespace

QString ScriptHead()
{
    // The language attribute always reads "Javascript"; VBScript entries build their own head in
    // premadeScript instead.
    return QStringLiteral("<script language=\"Javascript\">\r\n<!--\r\n// <![CDATA[\r\n");
}

QString ScriptTail()
{
    return QStringLiteral("\r\n// ]]>\r\n// -->\r\n</script>");
}

QStringList premadeScriptNames(ScriptLanguage language)
{
    QStringList names;
    for (const PremadeEntry &entry : entries(language))
        names << entry.name;
    return names;
}

QString premadeScript(ScriptLanguage language, const QString &name)
{
    // A linear search by exact, case-sensitive name; the first entry with that name wins.
    for (const PremadeEntry &entry : entries(language)) {
        if (entry.name != name)
            continue;
        // A link goes in without a wrapper and without a trailing line break.
        if (entry.isLink)
            return entry.lines.first();
        if (language == ScriptLanguage::JavaScript)
            return ScriptHead() + linesOf(entry.lines) + ScriptTail();
        // The VBScript wrapper has no CDATA section and no empty line.
        return "<script language=\"VBScript\">" + NL + "<!--" + NL + linesOf(entry.lines) + "-->" + NL + "</script>";
    }
    // Reached when no entry of this language has the name.
    return {};
}
