/*
 * Writes the slide show page as a fixed list of lines. The slide texts are spliced into the first
 * slide's table cells and into the two script arrays.
 */
#include "slideshowmarkup.h"

#include "pageskeleton.h"

namespace {

// "a", "b", "c" as the body of a script array.
QString arrayItems(const QStringList &items)
{
    // Each item is quoted, and the items are joined by a comma and a blank, so a and b give "a",
    // "b". An empty list gives one empty quoted string.
    return u'"' + items.join(QStringLiteral("\", \"")) + u'"';
}

} // namespace

QString slideShowMarkup(const SlideShowFields &f)
{
    using namespace PageSkeleton;
    // value(0) gives an empty text when there are no slides, so the page still builds.
    const QString firstSource = f.sources.value(0);
    const QString firstCaption = f.captions.value(0);
    // AdvanceSlide wraps after the last index: with three sources it tests CurrentSlide == 2 and
    // sets both counters to -1, and the increments then bring them back to 0.
    const QStringList lines{
        TransitionalDocType,
        HtmlStartTag,
        "<head>",
        "<title>Slide Show</title>",
        "</head>",
        R"(<body text="#000000" bgcolor="#FFFFFF">)",
        "<center>",
        R"(<span style="font-family: Arial; size: 6;">Slide Show</span>)",
        "<br />",
        R"(<table border="1" width="75%" height="75%">)",
        "<tr>",
        // The image is not closed with " />".
        R"(<td align="center" valign="center"><img name="PicShow" src=")" + firstSource + R"("></td>)",
        "</tr>",
        "<tr>",
        R"(<td id="Captioner" align="center" valign="center">)" + firstCaption + "</td>",
        "</tr>",
        "</table>",
        "<br />",
        "<form>",
        R"x(<input type="button" value="Advance" name="Advancer" onclick="AdvanceSlide()" />)x",
        "</form>",
        "</center>",
        R"(<script language="Javascript">)",
        "<!--",
        "// <![CDATA[",
        "var Slides = new Array (" + arrayItems(f.sources) + ")",
        "var Captions = new Array(" + arrayItems(f.captions) + ")",
        "var CurrentSlide=0",
        "var CurrentCaption=0",
        "function AdvanceSlide()",
        "{",
        " if(CurrentSlide == " + QString::number(f.sources.size() - 1) + ")",
        " {",
        "   CurrentSlide=-1",
        "   CurrentCaption=-1",
        " }",
        "CurrentSlide++",
        "CurrentCaption++",
        "document.PicShow.src=Slides[CurrentSlide]",
        "Captioner.innerText=Captions[CurrentCaption]",
        "}",
        "// ]]>",
        "// -->",
        "</script>",
        "",
        "</body>",
        "</html>",
    };
    return lines.join(CrLf);
}
