#include "lessonpages.h"

#include <QStringList>

namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString DocType = QStringLiteral(
    R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "DTD/xhtml1-transitional.dtd">)");
const QString HtmlStart = QStringLiteral(R"(<html xmlns="http://www.w3.org/1999/xhtml">)");

// The paragraph styles of the lessons.
const QString BodyText = QStringLiteral(
    R"(<div style="text-align: left; font-size: 12pt; font-family: Arial; color: #000000;">)");
const QString ExampleLine = QStringLiteral(
    R"(<div style="text-align: left; font-style: italic; font-size: 12pt; font-family: Arial; color: #000000;">)");
const QString BoldText = QStringLiteral(
    R"(<div style="text-align: left; font-weight: bold; font-size: 12pt; font-family: Arial; color: #000000;">)");
const QString SubHeading = QStringLiteral(
    R"(<div style="text-align: left; font-size: 14pt; font-family: Arial; color: #000000;">)");
const QString UnderlinedText = QStringLiteral(
    R"(<div style="text-align: left; text-decoration: underline; font-size: 12pt; font-family: Arial; color: #000000;">)");
const QString ClosingText = QStringLiteral(
    R"(<div style="text-align: left; font-size: 12pt; font-family: Times New Roman; color: #000000;">)");
const QString Heading = QStringLiteral(
    R"(<div style="text-align: left; font-size: 18pt; font-family: Arial; color: #0000FF;">)");

// Visible text as markup. The text is written plainly: markup characters become entities,
// two blanks between sentences become "&nbsp; ", and {b} {/b} {i} {/i} switch bold and
// italic runs on and off by closing the running span and opening another.
QString runs(const QString &text)
{
    QString out;
    out.reserve(text.size() * 5 / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'{') {
            static const struct { const char *mark, *span; } switches[] = {
                {"{b}", R"(</span><span style=" font-weight: bold;">)"},
                {"{/b}", R"(</span><span style=" font-weight: normal;">)"},
                {"{i}", R"(</span><span style=" font-style: italic;">)"},
                {"{/i}", R"(</span><span style=" font-style: normal;">)"},
            };
            bool switched = false;
            for (const auto &s : switches) {
                const QLatin1StringView mark(s.mark);
                if (QStringView(text).mid(i).startsWith(mark)) {
                    out += QLatin1StringView(s.span);
                    i += mark.size() - 1;
                    switched = true;
                    break;
                }
            }
            if (switched)
                continue;
        }
        switch (c.unicode()) {
        case u'<': out += QLatin1StringView("&lt;"); break;
        case u'>': out += QLatin1StringView("&gt;"); break;
        case u'"': out += QLatin1StringView("&quot;"); break;
        case u'&': out += QLatin1StringView("&amp;"); break;
        case u' ':
            if (i + 1 < text.size() && text.at(i + 1) == u' ') {
                out += QLatin1StringView("&nbsp; ");
                ++i;
            } else {
                out += c;
            }
            break;
        default: out += c;
        }
    }
    return out;
}

// One lesson page, paragraph by paragraph.
class Lesson
{
public:
    Lesson(const QString &title, const QString &heading)
    {
        m_lines << DocType << HtmlStart << QStringLiteral("<head>")
                << QStringLiteral("<title>") + title + QStringLiteral("</title>") << QStringLiteral("</head>")
                << QStringLiteral("<body>") << QString() << QStringLiteral("<!-- Begin Paragraph -->")
                << QStringLiteral("<p>")
                << QStringLiteral(R"(<span style="font-weight: normal; font-style: normal; text-decoration: normal;">)");
        paragraph(Heading, heading);
    }

    Lesson &body(const QString &text) { return paragraph(BodyText, text); }
    Lesson &example(const QString &text) { return paragraph(ExampleLine, text); }
    Lesson &bold(const QString &text) { return paragraph(BoldText, text); }
    Lesson &subHeading(const QString &text) { return paragraph(SubHeading, text); }
    Lesson &underlined(const QString &text) { return paragraph(UnderlinedText, text); }
    Lesson &gap() { return paragraph(BodyText, QString()); }
    Lesson &closingGap() { return paragraph(ClosingText, QString()); }

    // Ends the page with a last paragraph (its "</div>" is the one that closes the text)
    // and the end tags; whether the last line ends the way the others do is the lesson's own.
    QString finish(const QString &style, const QString &lastText, bool lineEndAfterHtml)
    {
        m_lines << style << QStringLiteral("<span>") + runs(lastText) + QStringLiteral("</span>");
        m_lines << QStringLiteral("</div>") << QStringLiteral("</span>") << QStringLiteral("</p>")
                << QStringLiteral("<!-- End Paragraph -->") << QString() << QString() << QStringLiteral("</body>")
                << QStringLiteral("</html>");
        return m_lines.join(LineEnd) + (lineEndAfterHtml ? LineEnd : QString());
    }

private:
    Lesson &paragraph(const QString &style, const QString &text)
    {
        m_lines << style << QStringLiteral("<span>") + runs(text) + QStringLiteral("&nbsp;</span></div>");
        return *this;
    }

    QStringList m_lines;
};

QString lesson1()
{
    Lesson page(lessonCaption(1), lessonCaption(1));
    page.body("Welcome to the first lesson.  A web page is an ordinary text file, and what turns it into a page "
              "is markup: short instructions called tags that tell the browser how to show the text around "
              "them.  A tag is a word written between a less-than sign and a greater-than sign, such as <b>.  "
              "The browser never shows the tags themselves; it obeys them.")
        .gap()
        .body("Here are three tags you will meet often.  The first makes text bold, the second centres it on "
              "the page and the third sets it in italics:")
        .example("<b>  <center>  <i>")
        .gap()
        .body("In XHTML every tag is written in lower case.  Older pages often used capitals, but XHTML is "
              "stricter: <B> and <b> are not the same tag, and only the lower-case one is correct.  Most tags "
              "come in pairs.  The start tag switches an effect on, and the end tag, which has a slash before "
              "its name, switches it off again.  Whatever stands between the two is affected:")
        .body("<b>{b}This text is bold.{/b}</b>")
        .body("<i>{i}This text is in italics.{/i}</i>")
        .gap()
        .body("Every start tag must have its end tag, and pairs close in the reverse order of their "
              "opening.  If you open <b> and then <i>, close </i> first and </b> last.  Tags that overlap "
              "confuse browsers and are not valid XHTML.")
        .gap()
        .body("Many tags can be told more about what to do.  The extra information is given by attributes, "
              "written inside the start tag after the tag's name.  Each attribute has a name, an equals sign "
              "and a value.  This font tag has two attributes, one for the size of its text and one for the "
              "colour:")
        .body("<font{i} size=\"4\" color=\"#FF0000\"{/i}>")
        .gap()
        .body("The value of an attribute is always put in quotes.  A browser may accept a value without them, "
              "but XHTML does not, and the quotes keep a value that contains blanks in one piece.  Here the "
              "body tag gives the whole page a white background and black text:")
        .body("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")
        .gap()
        .body("A few tags mark a single spot rather than a stretch of text, so they have nothing to enclose and "
              "no end tag.  These are called empty tags.  XHTML still wants every tag closed, so an empty tag "
              "closes itself with a blank and a slash before its greater-than sign.  The first of these two "
              "breaks a line, the second draws a horizontal rule across the page:")
        .body("<br />")
        .body("<hr />")
        .gap()
        .body("That is all the structure there is to markup: tags in pairs around the text they change, "
              "attributes inside start tags with their values in quotes, and empty tags that close "
              "themselves.  The next lesson shows the tags that every page is built from.");
    return page.finish(BodyText, QString(), true);
}

QString lesson2()
{
    Lesson page(lessonCaption(2), lessonCaption(2));
    page.body("Every XHTML page is built on the same few tags.  They do not change how the text looks; they "
              "tell the browser what kind of document it is reading and where each part of the page begins "
              "and ends.  Here they are, one by one.")
        .gap()
        .bold("<!DOCTYPE>")
        .body("The document type declaration is the very first line of a page.  It names the version of XHTML "
              "the page is written in, so that browsers and checkers know which rules apply.  It is not really "
              "a tag, and it has no end tag.")
        .gap()
        .bold("<html>")
        .body("The html tag encloses the whole page after the declaration, and </html> is the page's last "
              "line.  In XHTML its xmlns attribute names the XHTML namespace.")
        .gap()
        .bold("<head>")
        .body("The head holds information about the page rather than the page itself: its title, and perhaps "
              "style sheets, scripts and keywords for search engines.  Nothing in the head appears in the "
              "browser's window.")
        .gap()
        .bold("<title>")
        .body("The title goes inside the head.  Browsers show it in the window's title bar, and it is the name "
              "a page gets in bookmarks and search results, so make it short and telling.")
        .gap()
        .bold("<body>")
        .body("Everything the reader sees goes between <body> and </body>: the text, the pictures, the links "
              "and the tables.  The body tag can also carry attributes that set colours and margins for the "
              "whole page:")
        .example("<body bgcolor=\"#FFFFCC\" text=\"#000080\" link=\"#0000FF\" leftmargin=\"20\" topmargin=\"20\">")
        .body("Here bgcolor gives the background colour, text the colour of the writing and link the colour "
              "of links not yet visited.  A colour is written as a number sign followed by six hexadecimal "
              "digits, two each for red, green and blue.  The two margin attributes keep the text 20 pixels "
              "away from the left and top edges of the window.  Not every browser knows the margin "
              "attributes; style sheets do the same job for all of them.")
        .gap()
        .bold("How the tags are arranged:")
        .example(DocType)
        .example(HtmlStart)
        .example("<head>")
        .example("<title>My Page</title>")
        .example("</head>")
        .example("<body>")
        .body("The text of your page goes here.")
        .example("</body>")
        .example("</html>")
        .gap()
        .body("Notice that each tag is closed in the reverse order of its opening: the title inside the head, "
              "the head and the body inside html.  The page wizards of Quorvane X write this skeleton for "
              "you, so that you only type what the page says.")
        .closingGap();
    return page.finish(ClosingText, QString(), false);
}

QString lesson3()
{
    Lesson page(lessonCaption(3), lessonCaption(3));
    page.body("Plain text on a screen is tiring to read.  Formatting draws the eye to what matters: a word in "
              "bold stands out, a centred title announces a new part, and a change of size or colour sets one "
              "kind of text apart from another.  This lesson shows the tags that format text.  Each of them is "
              "a pair: the start tag switches the effect on and the end tag switches it off.")
        .gap()
        .subHeading("<b> </b>")
        .bold("Text between these tags is written in bold type.  Keep it for the few words a reader must not "
              "miss.")
        .gap()
        .subHeading("<i> </i>")
        .body("{i}These tags set text in italics, which suits the titles of books, words from other languages "
              "and gentle emphasis.{/i}")
        .gap()
        .subHeading("<u> </u>")
        .underlined("Text between these tags is underlined.  Use them sparingly: on the web, readers take "
                    "underlined text for a link.")
        .gap()
        .subHeading("<s> </s>")
        .body("These tags strike a line through their text, the way an editor crosses out a word while "
              "leaving it readable, for instance to show a price that has been lowered.  The longer form "
              "<strike> does the same.")
        .gap()
        .subHeading("<center> </center>")
        .body("Everything between these tags is centred between the left and right edges of the window: "
              "text, pictures and tables alike.  Titles and pictures often look best centred.")
        .gap()
        .subHeading("<p align=\"right\"> </p>")
        .body("The p tags mark a paragraph.  Browsers leave some space before and after one, so that the text "
              "falls into clear blocks.  The align attribute places the lines of the paragraph on the left, "
              "which is the usual place, in the centre or on the right.")
        .gap()
        .subHeading("<font size=\"5\" face=\"Arial\" color=\"#008000\"> </font>")
        .body("The font tag changes the look of its text with three attributes.  The size runs from 1, the "
              "smallest, to 7, the largest; 3 is the normal size.  The face names a typeface; when the "
              "reader's computer lacks it, the browser uses its own.  Give a few names separated by commas and "
              "the first one found is used.  The color is written like any colour in a page, as a number sign "
              "and six hexadecimal digits.")
        .gap()
        .body("Formatting tags can be nested, so that a word is bold, italic and green at once, as long as the "
              "pairs close in the reverse order of their opening.")
        .gap()
        .body("{i}Note: style sheets can format documents too, a whole page or a whole site from one place, and "
              "XHTML prefers them to the font and center tags.  The style sheet editor of the Tools menu writes "
              "them for you.{/i}");
    return page.finish(BodyText, QString(), false);
}

QString lesson4()
{
    Lesson page(lessonCaption(4), lessonCaption(4));
    page.body("The web is a web because its pages point to one another.  The element that makes these links is "
              "the anchor, written <a> and </a>.  Whatever stands between the two tags, a word, a sentence or "
              "a picture, becomes something the reader can click.  Anchors do two jobs: they lead somewhere, "
              "and they mark a place that other links can lead to.")
        .gap()
        .body("{b}Example 1{/b}")
        .example("<a href=\"http://www.example.com/\">Visit the Example Company</a>")
        .gap()
        .body("{b}Example 2{/b}")
        .example("<a name=\"Part1\">Part One</a>")
        .gap()
        .body("The first example is a link.  Its {i}href{/i} attribute, short for hypertext reference, holds "
              "the address of the page to open.  A full address that begins with http:// leads to another "
              "site; a bare file name such as page2.htm leads to a page in the same folder as the current "
              "one.  The browser shows the text between the tags underlined and in the link colour, and a "
              "click on it opens the page.")
        .gap()
        .body("The second example marks a place.  Its {i}name{/i} attribute gives the place a name, and the "
              "text between its tags looks like any other text.  A link reaches a named place when its href "
              "holds a number sign followed by the name.  On a long page, a list of such links at the top lets "
              "readers jump straight to the part they want:")
        .example("<a href=\"#Part1\">Go to Part One</a>")
        .gap()
        .body("A link can also lead to a named place on another page: write the page's address, then the "
              "number sign and the name, as in page2.htm#Part1.  With the target attribute a link opens its "
              "page in another window or frame; target=\"_blank\" opens a new window.  The link dialog of the "
              "Tools menu writes all of these anchors for you.");
    return page.finish(ClosingText, QString(), false);
}

QString lesson5()
{
    Lesson page(lessonCaption(5), lessonCaption(5));
    page.body("Text alone makes a dull page.  Pictures explain what words cannot, give a site its look and can "
              "even serve as links, and a sound can set a mood or greet a visitor.  This lesson shows how to "
              "put both on a page.")
        .gap()
        .body("The img element places a picture.  It is an empty element, so it closes itself.  Its src "
              "attribute names the picture's file, height and width give its size in pixels, and border the "
              "width of the frame drawn around it, 0 for none:")
        .example("<img src=\"photo.jpg\" height=\"120\" width=\"160\" border=\"0\" />")
        .body("With the height and width given, the browser can lay out the page before the picture has "
              "arrived, so that the text does not jump about while it loads.  Add an alt attribute with a few "
              "words that describe the picture, for readers who cannot see it and for browsers that show no "
              "pictures.")
        .gap()
        .body("Browsers show three picture formats.  GIF suits drawings, buttons and logos with few colours; it "
              "can have a transparent background and hold a small animation.  JPEG suits photographs: it keeps "
              "millions of colours in a small file by leaving out detail the eye hardly misses.  PNG keeps "
              "every detail of a drawing and allows transparency too.  Keep pictures small, because every "
              "kilobyte is time the reader spends waiting.")
        .gap()
        .body("The bgsound element plays a sound while the page is open.  It is empty too.  Its src attribute "
              "names the sound file and its loop attribute says how many times to play it; INFINITE plays it "
              "for as long as the page is shown:")
        .example("<bgsound src=\"theme.mid\" loop=\"INFINITE\" />")
        .body("Only some browsers understand the bgsound element, and it belongs in the body of the page.  "
              "Many readers find a sound they did not ask for annoying, so think twice before looping one "
              "forever.")
        .gap();
    return page.finish(BodyText,
                       "Sound comes in several formats.  MIDI files, ending in .mid, hold notes rather than "
                       "recorded sound, so they are tiny and suit background music.  WAV files hold recorded sound "
                       "and are best kept for short effects, because they are large.  AU and AIFF files hold "
                       "recorded sound as well, in the formats of other kinds of computer.",
                       false);
}

QString lesson6()
{
    Lesson page(QStringLiteral("Lesson6 (Tables)"), lessonCaption(6));
    page.body("Tables arrange text and pictures in rows and columns.  They are the natural way to show a "
              "timetable, a price list or the results of a match, and they also place parts of a page side by "
              "side.")
        .gap()
        .body("A table begins with <table> and ends with </table>.  The table tag's attributes describe the "
              "table as a whole: border gives the width of the frame around it and its cells in pixels, 0 for "
              "none; width sets the table's width in pixels or as a share of the window; cellpadding is the "
              "space between a cell's frame and its contents, and cellspacing the space between the cells.")
        .gap()
        .body("Inside the table, each row is enclosed in <tr> and </tr>, short for table row.  A row holds its "
              "cells, and each cell is enclosed in <td> and </td>, short for table data.  The contents of a "
              "table go in its cells and nowhere else.  Here is a table of two rows with one cell each:")
        .example("<table border=\"1\">")
        .example("<tr>")
        .example("<td>")
        .body("This is the first row.")
        .example("</td>")
        .example("</tr>")
        .example("<tr>")
        .example("<td>")
        .body("This is the second row.")
        .example("</td>")
        .example("</tr>")
        .example("</table>")
        .gap()
        .body("A row with more td elements has more columns.  A table reads best when all its rows have the "
              "same number of cells, but a cell can stretch over several columns with the colspan attribute, "
              "as the first cell of this table's second row does.  The align and valign attributes of a td "
              "place its contents across and up and down the cell:")
        .example("<table border=\"1\" width=\"100%\">")
        .example("<tr>")
        .example("<td>Name</td><td>Phone</td><td>E-mail</td>")
        .example("</tr>")
        .example("<tr>")
        .example("<td colspan=\"2\" align=\"center\">Ann Example</td><td>ann@example.com</td>")
        .example("</tr>")
        .example("</table>")
        .gap();
    return page.finish(BodyText,
                       "Changing a table's appearance is a matter of attributes.  Give the table a bgcolor for its "
                       "background, or give single rows and cells their own; set border to 0 and the table "
                       "becomes an invisible grid that lines up the parts of a page.  The table builder of the "
                       "Tools menu sets all of these for you and writes the markup, so that you can try them out "
                       "and see the result at once.",
                       false);
}

} // namespace

QString lessonCaption(int lesson)
{
    static const char *const captions[] = {
        "Lesson 1 (The Structure)", "Lesson 2 (The Basic Tags)", "Lesson 3 (Formatting Tags)",
        "Lesson 4 (Anchors)",       "Lesson 5 (Images and Sound)", "Lesson 6 (Tables)",
    };
    return lesson >= 1 && lesson <= 6 ? QString::fromLatin1(captions[lesson - 1]) : QString();
}

QString lessonPage(int lesson)
{
    switch (lesson) {
    case 1: return lesson1();
    case 2: return lesson2();
    case 3: return lesson3();
    case 4: return lesson4();
    case 5: return lesson5();
    case 6: return lesson6();
    default: return {};
    }
}

QString contactPage()
{
    const QStringList lines{
        DocType,
        HtmlStart,
        QStringLiteral("<head>"),
        QStringLiteral("<title>Contact Us</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral(R"(<basefont face="Arial" />)"),
        QStringLiteral("<big><b>Contact Us</b></big><br />"),
        QStringLiteral("<br />"),
        QStringLiteral("Quorvane X grows with the wishes of the people who use it: much of what it can do today "
                       "was first asked for by one of them.<br />"),
        QStringLiteral("<br />"),
        QStringLiteral("Your ideas, comments and complaints are welcome, and so is every bug you find. Write to "
                       "us with the form below.<br />"),
        QStringLiteral("<br />"),
        QStringLiteral("<!-- Begin Form -->"),
        QStringLiteral(R"(<form name="MailForm" action="mailto:support@example.com?subject=Posted Comments" )"
                       R"(method="POST" enctype="multipart/form-data">)"),
        QStringLiteral("Your Name<br />"),
        QStringLiteral(R"(<input type="TEXT" name="TheName" size="30"><br />)"),
        QStringLiteral("<br />"),
        QStringLiteral("Your Comments<br />"),
        QStringLiteral(R"(<textarea name="TheComments" cols="40" rows="10"></textarea><br />)"),
        QStringLiteral("<br />"),
        QStringLiteral(R"(<input type="SUBMIT" name="Submit" value="Submit Comments">)"),
        QStringLiteral("</form>"),
        QStringLiteral("<!-- Form End -->"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(LineEnd) + LineEnd;
}
