/*
 * Checks the functions that turn wizard field structs into page text. Each data row pairs a fields
 * value with the exact page expected, built line by line and joined with CR LF. The slide show
 * page is checked differently: its embedded script is run in a QJSEngine against stub objects, and
 * Advance is pressed to see what the page would display. The helpers in the anonymous namespace
 * supply the shared doctype, html tag, line joining and the HTML application page frame.
 */
#include "wizards/htamarkup.h"
#include "wizards/pageskeleton.h"
#include "wizards/resumemarkup.h"
#include "wizards/slideshowmarkup.h"
#include "wizards/tocmarkup.h"

#include <QJSEngine>
#include <QTest>

// Registering the field structs as metatypes lets them serve as QTest data columns and be read
// back with QFETCH.
Q_DECLARE_METATYPE(ResumeFields)
Q_DECLARE_METATYPE(SlideShowFields)
Q_DECLARE_METATYPE(TocFields)
Q_DECLARE_METATYPE(HtaFields)

namespace {

// Every expected page joins its lines with CR LF, so output that uses a bare line feed fails the
// comparisons.
const QString NL = QStringLiteral("\r\n");
const QString Transitional = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">");
const QString HtmlTag = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");

// No break follows the last line, so expected pages end right after "</html>". An empty list gives
// an empty string.
QString lines(const QStringList &list)
{
    return list.join(NL);
}

// What a visitor of a slide show page sees after each press of Advance: source and caption.
QStringList slidesShown(const QString &page, int presses)
{
    // The slice runs from the opening CDATA marker, which is itself a script line comment, up to
    // just before the closing one.
    const qsizetype open = page.indexOf(QLatin1String("// <![CDATA["));
    const qsizetype close = page.indexOf(QLatin1String("// ]]>"));
    QJSEngine engine;
    // The page script writes to document.PicShow.src and Captioner.innerText, so defining them
    // first lets AdvanceSlide run without a browser.
    engine.evaluate(QStringLiteral("var document = {PicShow: {src: ''}}; var Captioner = {innerText: ''};"));
    const QJSValue loaded = engine.evaluate(page.mid(open, close - open));
    // A missing or misordered marker, or a script error, comes back as a single "script not run:"
    // line with the engine's message, so the comparison fails and shows the reason.
    if (open < 0 || close < open || loaded.isError())
        return {QStringLiteral("script not run: ") + loaded.toString()};
    QStringList shown;
    // Each press records "source caption" joined by one space. With two slides, three presses give
    // "b.jpg Second", "a.gif First", "b.jpg Second".
    for (int i = 0; i < presses; ++i) {
        engine.evaluate(QStringLiteral("AdvanceSlide()"));
        shown << engine.evaluate(QStringLiteral("document.PicShow.src + ' ' + Captioner.innerText")).toString();
    }
    return shown;
}

// The HTML application page around this application element.
QString htaPage(const QString &title, const QString &element)
{
    // The application element sits in the head after the title. The two empty body lines put three
    // line breaks between "<body>" and "</body>".
    return lines({Transitional, HtmlTag, "<head>", "<title>" + title + "</title>", element, "</head>", "<body>", "", "",
                  "</body>", "</html>"});
}

} // namespace

// What the new-document skeletons and the resume, slide show, table-of-contents and HTML
// application wizards write: fields in, exact text out.
class TstPageWizardMarkup : public QObject
{
    Q_OBJECT

private slots:
    void skeletons()
    {
        // The structural skeleton has an empty title and one empty line in the body.
        QCOMPARE(structuralTagsSkeleton(), lines({Transitional, HtmlTag, "<head>", "<title></title>", "</head>",
                                                  "<body>", "", "</body>", "</html>"}));
        const QString frameset = framesetSkeleton();
        QCOMPARE(frameset,
                 lines({"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" \"DTD/xhtml1-frameset.dtd\">",
                        HtmlTag, "<head xmlns=\"http://www.w3.org/1999/xhtml\">", "<title>Title Goes Here</title>",
                        "</head>", "", "", "", "<body>", "&nbsp", "</body>", "</html>"}));
        // Inside the line break that ends the second of the three empty lines.
        const int caret = framesetCaret(frameset);
        // After "</head>" come four CR LF pairs, so caret minus one falls after the second pair,
        // which puts the caret itself between the CR and LF of the third.
        QVERIFY(frameset.left(caret - 1).endsWith("</head>" + NL + NL));
        QCOMPARE(frameset.mid(caret - 1), "\r\n\r\n<body>" + NL + "&nbsp" + NL + "</body>" + NL + "</html>");
    }

    void resume_data()
    {
        QTest::addColumn<ResumeFields>("fields");
        QTest::addColumn<QString>("expected");

        // Untouched fields still write the "Phone: " line and an empty address "<br>", but no fax
        // or e-mail line, and the list stays empty.
        QTest::newRow("untouched: phone always, empty list")
            << ResumeFields()
            << lines({Transitional, HtmlTag, "<head>", "<title></title>", "</head>", "<body>", "<font face=\"arial\">",
                      "<font size=\"6\"></font><br>", "<br>", "Phone: <br>", "<dl>", "</dl>", "</font>", "</body>",
                      "</html>"});

        // Name, address and phone go into the page unescaped. Section text has its quotes and
        // angle brackets escaped but keeps "&". Indices 0, 3 and 6 come out as Objective,
        // Experience and References.
        ResumeFields f;
        f.name = "Ann <Lee>";
        f.address = "1 Main St\n  Springfield"; // as a box of several lines gives it
        f.phone = "555 <1>";
        f.fax = "556";
        f.email = "ann@example.org";
        f.sections[0] = "Work & \"play\"";
        f.sections[3] = "Firm A\r\nFirm B\nFirm <C>";
        f.sections[6] = "On request";
        // The address line break becomes "<br />" plus a new line, and its two leading spaces
        // become a single &nbsp;. Both CR LF and LF inside a section become "<br />" breaks.
        QTest::newRow("every detail, three sections")
            << f
            << lines({Transitional, HtmlTag, "<head>", "<title>Ann <Lee></title>", "</head>", "<body>",
                      "<font face=\"arial\">", "<font size=\"6\">Ann <Lee></font><br>", "1 Main St<br />",
                      "&nbsp;Springfield<br>", "Phone: 555 <1><br>", "Fax: 556<br>", "ann@example.org<br>", "<dl>",
                      "<dt><b>Objective</b></dt>", "<dd>Work & &quot;play&quot;</dd><br><br>", "",
                      "<dt><b>Experience</b></dt>", "<dd>Firm A<br />", "Firm B<br />", "Firm &lt;C&gt;</dd><br><br>",
                      "", "<dt><b>References</b></dt>", "<dd>On request</dd><br><br>", "", "</dl>", "</font>",
                      "</body>", "</html>"});

        // Without a fax, the e-mail line still follows the phone. Section 5 is Awards, and a
        // single space is enough to write it out.
        f = ResumeFields();
        f.email = "a@b.c";
        f.sections[5] = " ";
        QTest::newRow("e-mail without fax; a blank counts as filled")
            << f
            << lines({Transitional, HtmlTag, "<head>", "<title></title>", "</head>", "<body>", "<font face=\"arial\">",
                      "<font size=\"6\"></font><br>", "<br>", "Phone: <br>", "a@b.c<br>", "<dl>",
                      "<dt><b>Awards</b></dt>", "<dd> </dd><br><br>", "", "</dl>", "</font>", "</body>", "</html>"});
    }
    void resume()
    {
        QFETCH(ResumeFields, fields);
        // QTEST compares the result with the current row's "expected" column.
        QTEST(resumeMarkup(fields), "expected");
    }

    // The page opens on the first slide; Advance steps through the others in order and
    // back to the first. Sources and captions go in as typed.
    void slideShow_data()
    {
        QTest::addColumn<SlideShowFields>("fields");
        QTest::addColumn<QStringList>("first"); // the picture and the caption, as the page opens
        // These are the "source caption" pairs that slidesShown returns after each press.
        QTest::addColumn<QStringList>("advanced");

        QTest::newRow("two slides") << SlideShowFields{{"a.gif", "b.jpg"}, {"First", "Second"}}
                                    << QStringList{"<img name=\"PicShow\" src=\"a.gif\">", "id=\"Captioner\" align=\"center\" valign=\"center\">First</td>"}
                                    << QStringList{"b.jpg Second", "a.gif First", "b.jpg Second"};
        // An empty caption leaves "c.bmp " with its trailing space. Four presses wrap once past
        // the last slide.
        QTest::newRow("three slides") << SlideShowFields{{"x y.gif", "b.png", "c.bmp"}, {"One & two", "<b>2</b>", ""}}
                                      << QStringList{"<img name=\"PicShow\" src=\"x y.gif\">", "id=\"Captioner\" align=\"center\" valign=\"center\">One & two</td>"}
                                      << QStringList{"b.png <b>2</b>", "c.bmp ", "x y.gif One & two", "b.png <b>2</b>"};
    }
    void slideShow()
    {
        QFETCH(SlideShowFields, fields);
        QFETCH(QStringList, first);
        QFETCH(QStringList, advanced);
        const QString page = slideShowMarkup(fields);
        for (const QString &shown : first)
            QVERIFY2(page.contains(shown), qPrintable(shown));
        // The number of presses is the length of the expected list, so each row decides how far to
        // step.
        QCOMPARE(slidesShown(page, int(advanced.size())), advanced);
        QVERIFY(page.startsWith(Transitional + NL + HtmlTag + NL));
        QVERIFY(page.endsWith(QLatin1String("</body>\r\n</html>")));
    }
    void slideShowTakesTextAsTyped()
    {
        // This reads the text of the Slides and Captions array literals directly, without running
        // the script.
        const QString page = slideShowMarkup({{"q\".gif", "b.gif"}, {"Say \"3\"", "x"}});
        QVERIFY(page.contains(QLatin1String("var Slides = new Array (\"q\".gif\", \"b.gif\")")));
        QVERIFY(page.contains(QLatin1String("var Captions = new Array(\"Say \"3\"\", \"x\")")));
    }

    void toc_data()
    {
        QTest::addColumn<TocFields>("fields");
        QTest::addColumn<QString>("expected");

        // The frame is fixed. The header goes in h3, and the items go between the ul tags.
        const auto page = [](const QString &header, const QStringList &items) {
            QStringList all{Transitional, HtmlTag, "<head>", "<title>Table of Contents</title>", "</head>", "<body>",
                            "<h1>Table of Contents</h1>", "<hr />", "<h3>" + header + "</h3>", "<ul>"};
            all << items << "</ul>" << "<hr />" << "</body>" << "</html>";
            return lines(all);
        };
        QTest::newRow("untouched") << TocFields() << page("", {});
        // Captions pair with targets by index. An empty caption still gives a list item, and text
        // is not escaped.
        QTest::newRow("entries in order, as typed")
            << TocFields{"My <i>pages</i>", {"Home", "", "A & B"}, {"index.htm", "blank.htm", "say\"q\".htm"}}
            << page("My <i>pages</i>", {"<li><a href=\"index.htm\">Home</a></li>", "<li><a href=\"blank.htm\"></a></li>",
                                        "<li><a href=\"say\"q\".htm\">A & B</a></li>"});
    }
    void toc()
    {
        QFETCH(TocFields, fields);
        QTEST(tocMarkup(fields), "expected");
    }

    void hta_data()
    {
        QTest::addColumn<HtaFields>("fields");
        QTest::addColumn<QString>("expected");

        // applicationname is always written, even when empty. Version and icon are left out when
        // empty. The defaults are thin, normal and normal, and all six flags are "yes".
        QTest::newRow("untouched")
            << HtaFields()
            << htaPage("", "<HTA:APPLICATION ID=oHTA applicationname=\"\" border=\"thin\" borderstyle=\"normal\" "
                           "windowstate=\"normal\" caption=\"yes\" maximizebutton=\"yes\" minimizebutton=\"yes\" "
                           "showintaskbar=\"yes\" singleinstance=\"yes\" sysmenu=\"yes\">");

        HtaFields f;
        f.name = "My \"App\"";
        f.version = "1.0";
        f.icon = "/home/ann/site/app.ico";
        f.border = "dialog";
        f.borderStyle = "sunken";
        f.windowState = "maximize";
        f.maximizeButton = Qt::Unchecked;
        f.singleInstance = Qt::PartiallyChecked; // greyed counts as clear
        // The attribute order is fixed: applicationname, version, border, borderstyle,
        // windowstate, icon, then the six flags.
        QTest::newRow("every attribute, two flags off")
            << f
            << htaPage("My \"App\"",
                       "<HTA:APPLICATION ID=oHTA applicationname=\"My \"App\"\" version=\"1.0\" border=\"dialog\" "
                       "borderstyle=\"sunken\" windowstate=\"maximize\" icon=\"/home/ann/site/app.ico\" caption=\"yes\" "
                       "maximizebutton=\"no\" minimizebutton=\"yes\" showintaskbar=\"yes\" singleinstance=\"no\" "
                       "sysmenu=\"yes\">");

        f = HtaFields();
        f.border.clear();
        f.borderStyle.clear();
        f.windowState = "typed";
        // The chained assignment clears all six flags. Cleared border and borderStyle drop those
        // attributes entirely, while windowstate takes any text.
        f.caption = f.maximizeButton = f.minimizeButton = f.showInTaskbar = f.singleInstance = f.sysMenu = Qt::Unchecked;
        QTest::newRow("emptied combos left out, every flag off")
            << f
            << htaPage("", "<HTA:APPLICATION ID=oHTA applicationname=\"\" windowstate=\"typed\" caption=\"no\" "
                           "maximizebutton=\"no\" minimizebutton=\"no\" showintaskbar=\"no\" singleinstance=\"no\" "
                           "sysmenu=\"no\">");
    }
    void hta()
    {
        QFETCH(HtaFields, fields);
        QTEST(htaMarkup(fields), "expected");
    }
};

// No widgets are involved, so a core application is enough for these tests.
QTEST_GUILESS_MAIN(TstPageWizardMarkup)
#include "tst_pagewizardmarkup.moc"
