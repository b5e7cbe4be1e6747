/*
 * Checks the exact text each single-element tag builder writes from its field struct: font,
 * marquee, horizontal rule, applet, floating frame, form, script, ASP and in-tag event attributes.
 * It also checks the fixed search-engine forms and the name lists the dialogs offer. Most tests
 * are pairs, where a _data slot adds rows through the shared columns() helper and the matching
 * slot fetches the fields and compares the builder's output. Fields are built with designated
 * initialisers, so unnamed members keep their defaults, and the "defaults" rows show what those
 * defaults write.
 */
#include "dialogs/embedmarkup.h"
#include "dialogs/formmarkup.h"
#include "dialogs/scriptmarkup.h"
#include "dialogs/textstylemarkup.h"

#include <QRegularExpression>
#include <QTest>

// Registering each field struct lets it be held in a QTest data column.
Q_DECLARE_METATYPE(FontFields)
Q_DECLARE_METATYPE(MarqueeFields)
Q_DECLARE_METATYPE(RuleFields)
Q_DECLARE_METATYPE(AppletFields)
Q_DECLARE_METATYPE(FloatingFrameFields)
Q_DECLARE_METATYPE(FormFields)
Q_DECLARE_METATYPE(ScriptTagFields)
Q_DECLARE_METATYPE(AspFields)
Q_DECLARE_METATYPE(InTagScriptFields)

namespace {

// All multi-line output uses CR LF line ends.
const QString NL = QStringLiteral("\r\n");

} // namespace

// What each of the one-element tag dialogs writes for its fields: fields in, exact text out.
class TstTagDialogMarkup : public QObject
{
    Q_OBJECT

    template <class Fields>
    static void columns()
    {
        // Every markup test uses these two columns: the field struct and the exact text QTEST
        // compares against.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("expected");
    }

private slots:
    void font_data()
    {
        columns<FontFields>();
        // The two faces join with a comma and no space, primary first.
        QTest::newRow("both faces, size, no selection")
            << FontFields{.size = "3", .primaryFace = "Arial", .secondaryFace = "Helvetica"}
            << R"(<font face="Arial,Helvetica" size="3"></font>)";
        // The selection is placed between the opening and closing tags.
        QTest::newRow("secondary face alone") << FontFields{.secondaryFace = "Helvetica", .selection = "x"}
                                               << R"(<font face="Helvetica">x</font>)";
        QTest::newRow("primary face alone") << FontFields{.primaryFace = "Arial"} << R"(<font face="Arial"></font>)";
        // Attributes come out in a fixed order no matter which fields are set, and the selection's
        // CR LF is kept.
        QTest::newRow("every attribute, in order, wrapping the selection")
            << FontFields{.size = "7", .color = "#FF0000", .primaryFace = "A", .effect = "emboss", .transparency = "50",
                          .selection = "Hi\r\nthere"}
            << "<font face=\"A\" size=\"7\" color=\"#FF0000\" effect=\"emboss\" transparency=\"50\">Hi\r\nthere</font>";
        // With nothing set, the element is written with no attributes at all.
        QTest::newRow("nothing at all") << FontFields{} << "<font></font>";
    }
    void font()
    {
        QFETCH(FontFields, fields);
        QTEST(fontMarkup(fields), "expected");
    }

    void marquee_data()
    {
        columns<MarqueeFields>();
        const QString begin = "<!--Begin Marquee-->" + NL;
        const QString end = NL + "<!--End Marquee-->";
        // The default movement is SCROLL to the LEFT, and no span is written without a font field.
        QTest::newRow("message and the default movement, no span")
            << MarqueeFields{.message = "News"}
            << begin + R"(<marquee behavior="SCROLL" direction="LEFT">News</marquee>)" + end;
        // A font colour wraps the marquee in a span on lines of its own, with the style text
        // opening on a space.
        QTest::newRow("a font colour adds the span")
            << MarqueeFields{.message = "m", .fontColor = "#FF0000"}
            << begin + R"(<span style=" color: #FF0000;">)" + NL +
                   R"(<marquee behavior="SCROLL" direction="LEFT">m</marquee>)" + NL + "</span>" + end;
        // Span pieces follow the order family, colour, size, and "pt" is appended to a bare
        // number.
        QTest::newRow("span pieces in order, size gets pt")
            << MarqueeFields{.fontFace = "Arial", .fontColor = "RED", .fontSize = "12"}
            << begin + R"(<span style=" font-family: Arial; color: RED; font-size: 12pt;">)" + NL +
                   R"(<marquee behavior="SCROLL" direction="LEFT"></marquee>)" + NL + "</span>" + end;
        // No "pt" is added to "14PT". Emptied behaviour and direction fields leave those
        // attributes out.
        QTest::newRow("size with PT in capitals is left alone")
            << MarqueeFields{.fontSize = "14PT", .behavior = "", .direction = ""}
            << begin + R"(<span style=" font-size: 14PT;">)" + NL + "<marquee></marquee>" + NL + "</span>" + end;
        // Marquee attributes are written alphabetically, except transparency, which always comes
        // last.
        QTest::newRow("every marquee attribute, in order")
            << MarqueeFields{.message = "go", .backColor = "AQUA", .transparency = "10", .behavior = "SLIDE",
                             .direction = "UP", .loop = "INFINITE", .scrollAmount = "5", .scrollDelay = "100",
                             .align = "TOP", .width = "200", .height = "20", .hspace = "3", .vspace = "4"}
            << begin +
                   R"(<marquee align="TOP" behavior="SLIDE" bgcolor="AQUA" direction="UP" height="20" hspace="3" )"
                   R"(loop="INFINITE" scrollamount="5" scrolldelay="100" vspace="4" width="200" )"
                   R"(transparency="10">go</marquee>)" +
                   end;
        // The background colour belongs on the marquee itself, not on a span.
        QTest::newRow("background colour alone makes no span")
            << MarqueeFields{.backColor = "RED", .behavior = "", .direction = ""}
            << begin + R"(<marquee bgcolor="RED"></marquee>)" + end;
    }
    void marquee()
    {
        QFETCH(MarqueeFields, fields);
        QTEST(marqueeMarkup(fields), "expected");
    }

    void rule_data()
    {
        columns<RuleFields>();
        // The default rule has a height of 4 and a width of 100%, and the element closes itself.
        QTest::newRow("defaults") << RuleFields{} << R"(<hr size="4" width="100%" />)";
        QTest::newRow("both boxes, in order")
            << RuleFields{.color = "#000000", .noShade = Qt::Checked, .raised = Qt::Checked}
            << R"(<hr color="#000000" size="4" width="100%" noshade="noshade" invertborder="invertborder" />)";
        // A partially checked box counts as unchecked, and emptied fields drop their attributes.
        QTest::newRow("greyed boxes and empty fields add nothing")
            << RuleFields{.height = "", .width = "", .noShade = Qt::PartiallyChecked, .raised = Qt::PartiallyChecked}
            << "<hr />";
    }
    void rule()
    {
        QFETCH(RuleFields, fields);
        QTEST(ruleMarkup(fields), "expected");
    }

    void applet_data()
    {
        columns<AppletFields>();
        // Name, codebase and code are always written, even when empty. Each size defaults to 100.
        QTest::newRow("name and class file only")
            << AppletFields{.name = "clock", .code = "Clock.class"}
            << R"(<applet name="clock" codebase="" code="Clock.class" width="100" height="100" hspace="100" vspace="100"></applet>)";
        // Emptied size fields drop their attributes, but name, codebase and code stay.
        QTest::newRow("emptied sizes are dropped")
            << AppletFields{.width = "", .height = "", .hspace = "", .vspace = ""}
            << R"(<applet name="" codebase="" code=""></applet>)";
        QTest::newRow("every attribute, in order")
            << AppletFields{.name = "n", .align = "LEFT", .altText = "alt", .codeBase = "cls/", .code = "A.class",
                            .width = "1", .height = "2", .hspace = "3", .vspace = "4"}
            << R"(<applet name="n" align="LEFT" alt="alt" codebase="cls/" code="A.class" width="1" height="2" hspace="3" vspace="4"></applet>)";
    }
    void applet()
    {
        QFETCH(AppletFields, fields);
        QTEST(appletMarkup(fields), "expected");
    }

    void floatingFrame_data()
    {
        columns<FloatingFrameFields>();
        // Align defaults to TOP. The opening tag is written in capitals and the closing one in
        // lower case.
        QTest::newRow("page alone") << FloatingFrameFields{.source = "inner.htm"}
                                    << R"(<IFRAME align="TOP" src="inner.htm" frameborder="0" scrolling="no"></iframe>)";
        // src comes before id and height before width, whatever order the fields are declared in.
        QTest::newRow("every attribute, boxes after the margins")
            << FloatingFrameFields{.align = "LEFT", .name = "f", .id = "i", .source = "s.htm", .width = "300",
                                   .height = "200", .marginHeight = "5", .marginWidth = "6", .border = Qt::Checked,
                                   .scrollBars = Qt::Checked}
            << R"(<IFRAME align="LEFT" name="f" src="s.htm" id="i" height="200" width="300" marginheight="5" )"
               R"(marginwidth="6" frameborder="1" scrolling="yes"></iframe>)";
        // Frameborder and scrolling are always written, as "0" and "no" when their boxes are not
        // fully checked.
        QTest::newRow("greyed boxes count as clear")
            << FloatingFrameFields{.align = "", .border = Qt::PartiallyChecked, .scrollBars = Qt::PartiallyChecked}
            << R"(<IFRAME frameborder="0" scrolling="no"></iframe>)";
    }
    void floatingFrame()
    {
        QFETCH(FloatingFrameFields, fields);
        QTEST(floatingFrameMarkup(fields), "expected");
    }

    void form_data()
    {
        columns<FormFields>();
        // The form opening is followed by two empty lines, then the closing tag and the end
        // marker.
        const QString inside = ">" + NL + NL + NL + "</form>" + NL + "<!-- Form End -->";
        QTest::newRow("all empty") << FormFields{} << "<!-- Begin Form -->" + NL + "<form" + inside;
        // Positional initialisation follows member order: name, id, class, title, action, method,
        // target, enctype.
        QTest::newRow("every attribute, in order")
            << FormFields{"n", "i", "c", "t", "go.asp", "GET", "_top", "enc"}
            << "<!-- Begin Form -->" + NL +
                   R"(<form name="n" id="i" class="c" title="t" action="go.asp" method="GET" target="_top" enctype="enc")" +
                   inside;
        FormFields mailed{.title = "Orders", .target = "_self"};
        // useMailHandling sets the name, a mailto action with a subject, POST and a multipart
        // encoding, and keeps the title and target already given.
        useMailHandling(mailed, "me@example.org");
        QTest::newRow("mailed form: name first, encoding last")
            << mailed
            << "<!-- Begin Form -->" + NL +
                   R"(<form name="MailForm" title="Orders" action="mailto:me@example.org?subject=Posted Data" )"
                   R"(method="POST" target="_self" enctype="multipart/form-data")" +
                   inside;
    }
    void form()
    {
        QFETCH(FormFields, fields);
        QTEST(formMarkup(fields), "expected");
    }

    void searchForms_data()
    {
        QTest::addColumn<QString>("engine");
        // The line count leaves out the empty piece after the final CR LF.
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Altavista") << "Altavista" << 5
                                   << R"(<form method="get" action="https://www.altavista.com/cgi-bin/query">)"
                                   << R"(<input type="hidden" name="pg" value="q" />)";
        QTest::newRow("Excite") << "Excite" << 5
                                << R"(<form name="search" action="https://www.excite.com/search.gw" method="get">)"
                                << R"(<input type="hidden" name="trace" value="a" />)";
        QTest::newRow("Webcrawler")
            << "Webcrawler" << 4
            << R"(<form name="wcsearchform" action="https://www.webcrawler.com/cgi-bin/WebQuery" method="get">)"
            << R"(<input type="text" name="searchText" SIZE="25" />)";
        QTest::newRow("Yahoo") << "Yahoo" << 3 << R"(<form action="https://search.yahoo.com/bin/search">)"
                               << R"(<input size="30" name="p" /><input type="submit" value="Yahoo" />)";
        QTest::newRow("MSN Shortcut Bar") << "MSN Shortcut Bar" << 19 << "<form>"
                                          << R"(<select name="MSNBar" id="MSNBar">)";
        QTest::newRow("National Directory")
            << "National Directory" << 4
            << R"(<form method="get" action="https://www.nationaldirectory.com/cgi-bin/query">)"
            << R"(<input name="query" size="30" maxlength="100" wrap="virtual" value="" />)";
    }
    void searchForms()
    {
        QFETCH(QString, engine);
        const QString text = searchFormMarkup(engine);
        QVERIFY(searchEngineNames().contains(engine));
        // Every line ends with CR LF, the last one too, and no bare LF hides among them.
        QVERIFY(text.endsWith("</form>" + NL));
        // Chopping the final CR LF keeps split from producing an empty last element.
        const QStringList lines = text.chopped(2).split(NL);
        QTEST(int(lines.size()), "lines");
        // This pattern finds any LF that does not follow a CR.
        QVERIFY(!text.contains(QRegularExpression("[^\r]\n")));
        QTEST(lines[0], "first");
        QTEST(lines[1], "second");
        // Queries leave for the engines over encrypted connections only.
        QVERIFY(!text.contains("http:"));
    }

    void msnShortcutBar()
    {
        const QStringList lines = searchFormMarkup("MSN Shortcut Bar").chopped(2).split(NL);
        const QString firstOption = R"(<option value="https://www.msn.com/">- The Microsoft Network -</option>)";
        QCOMPARE(lines[2], firstOption);
        // Of the 19 lines, the 14 from index 2 to 15 are options, each with an https address and
        // some label text.
        const QStringList options = lines.filter(QRegularExpression("^<option value=\"https:[^\"]+\">[^<]+</option>$"));
        QCOMPARE(options.size(), 14);
        QCOMPARE(lines.mid(16), (QStringList{"</select>",
                                             R"(<button type="button" onclick="location.href=MSNBar.value">Go</button>)",
                                             "</form>"}));
    }

    void searchFormOfNoEngine()
    {
        // An unknown or empty engine name gives empty text.
        QCOMPARE(searchFormMarkup(QString()), QString());
        // The engine names are listed alphabetically.
        QCOMPARE(searchEngineNames(), (QStringList{"Altavista", "Excite", "MSN Shortcut Bar", "National Directory",
                                                   "Webcrawler", "Yahoo"}));
    }

    void scriptTag_data()
    {
        columns<ScriptTagFields>();
        const QString open = "<!--" + NL;
        // Slash-marked CDATA lines are used for JavaScript-like languages and quote-marked ones
        // for VB-like languages. Only the slash form puts // before the closing -->.
        const QString slashes = "// <![CDATA[" + NL + NL + NL + "// ]]>" + NL + "// -->" + NL + "</script>";
        const QString quote = "' <![CDATA[" + NL + NL + NL + "' ]]>" + NL + "-->" + NL + "</script>";
        // The default language is Javascript.
        QTest::newRow("defaults") << ScriptTagFields{} << R"(<script language="Javascript">)" + NL + open + slashes;
        QTest::newRow("VBScript") << ScriptTagFields{"VBScript"} << R"(<script language="VBScript">)" + NL + open + quote;
        // The VB match ignores letter case.
        QTest::newRow("vbs in any case") << ScriptTagFields{"vBs"} << R"(<script language="vBs">)" + NL + open + quote;
        QTest::newRow("JScript") << ScriptTagFields{"JScript"} << R"(<script language="JScript">)" + NL + open + slashes;
        QTest::newRow("j alone") << ScriptTagFields{"j"} << R"(<script language="j">)" + NL + open + slashes;
        // An empty language drops the language attribute, writes src, and keeps the slash markers.
        QTest::newRow("no language, with a source")
            << ScriptTagFields{"", "lib.js"} << R"(<script src="lib.js">)" + NL + open + slashes;
        // Languages matched as neither kind get blank lines and a plain --> with no CDATA markers.
        QTest::newRow("v alone is no vb language")
            << ScriptTagFields{"v"} << R"(<script language="v">)" + NL + open + NL + NL + "-->" + NL + "</script>";
        QTest::newRow("other language still closes its comment")
            << ScriptTagFields{"PerlScript"}
            << R"(<script language="PerlScript">)" + NL + open + NL + NL + "-->" + NL + "</script>";
    }
    void scriptTag()
    {
        QFETCH(ScriptTagFields, fields);
        QTEST(scriptTagMarkup(fields), "expected");
    }

    void asp_data()
    {
        columns<AspFields>();
        // The server-variable kind writes the chosen variable inside an HTML-encoded output
        // expression and ignores the third field.
        QTest::newRow("server variable, encoded")
            << AspFields{AspFields::ServerVariable, "QUERY_STRING", "If"}
            << R"(<%= Server.HTMLEncode(Request.ServerVariables("QUERY_STRING")) %>)";
        // The conditional kind writes the third field as a statement and ignores the variable.
        QTest::newRow("conditional") << AspFields{AspFields::Conditional, "QUERY_STRING", "End If"} << "<% End If %>";
    }
    void asp()
    {
        QFETCH(AspFields, fields);
        QTEST(aspMarkup(fields), "expected");
    }

    void inTagScript_data()
    {
        columns<InTagScriptFields>();
        // The text starts with a space so it can be placed inside an existing tag.
        QTest::newRow("with language") << InTagScriptFields{"Javascript", "onclick", "go()"}
                                       << R"x( language="Javascript" onclick="go()")x";
        // An emptied language still leaves its separating space, so two blanks come before the
        // event.
        QTest::newRow("language emptied: two blanks") << InTagScriptFields{"", "onclick", "go()"}
                                                      << R"x(  onclick="go()")x";
        // The event name is used as typed, and quotes in the code are not escaped.
        QTest::newRow("typed event and quote as typed") << InTagScriptFields{"VBS", "onfoo", "a\"b"}
                                                        << " language=\"VBS\" onfoo=\"a\"b\"";
    }
    void inTagScript()
    {
        QFETCH(InTagScriptFields, fields);
        QVERIFY(isComplete(fields));
        QTEST(inTagScriptMarkup(fields), "expected");
    }

    void inTagScriptNeedsEventAndCode()
    {
        QVERIFY(!isComplete({"Javascript", "", "go()"}));
        QVERIFY(!isComplete({"Javascript", "onclick", ""}));
        // isComplete needs only a non-empty event and code; blank text counts as present and the
        // language may be empty.
        QVERIFY(isComplete({"", " ", " "}));
    }

    void lists()
    {
        // Each list has a fixed size and fixed first and last entries.
        QCOMPARE(serverVariableNames().size(), 20);
        QCOMPARE(serverVariableNames().first(), QStringLiteral("ALL_HTTP"));
        QCOMPARE(serverVariableNames().last(), QStringLiteral("SERVER_SOFTWARE"));
        QCOMPARE(eventNames().size(), 39);
        QCOMPARE(eventNames().first(), QStringLiteral("onabort"));
        QCOMPARE(eventNames().last(), QStringLiteral("onunload"));
    }
};

// QTEST_GUILESS_MAIN supplies main, and the moc include covers the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TstTagDialogMarkup)
#include "tst_tagdialogmarkup.moc"
