/*
 * Turns the quick start wizard's fields into a whole page and supplies the lists the wizard
 * offers. quickStartMarkup collects the head lines, adding the keyword, transition, refresh and
 * style sheet lines only when their fields call for them. It then builds the body tag from
 * whichever attributes are filled in and joins everything with CR LF. transitionEffect maps a
 * transition list index onto its effect text, and colorNamePreview maps a listed colour name onto
 * a program colour.
 */
#include "quickstartmarkup.h"

#include "dialogs/tagmarkup.h"

#include <array>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The page-enter line of a transition: list entry 0 blends the page in; the others are the
// reveal transitions, numbered from the second entry on.
QString transitionEffect(int index)
{
    // Index 0, a negative index or one at or past the end of the 25-entry list falls back to the
    // blend; index 1, "Box in", gives Transition=0, and index 24, "Random", gives Transition=23.
    if (index <= 0 || index >= quickStartTransitions().size())
        return QStringLiteral("BlendTrans(Duration=4)");
    return QStringLiteral("RevealTrans(Duration=4,Transition=%1)").arg(index - 1);
}

} // namespace

// Entry 5, DefaultDocType, is the XHTML 1.0 Transitional line.
const QStringList &quickStartDocTypes()
{
    // The blanks inside and at the end of the entries are part of them.
    static const QStringList types = {
        QStringLiteral(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN"> )"),
        QStringLiteral(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN">)"),
        QStringLiteral(R"(<!DOCTYPE HTML PUBLIC  "-//IETF//DTD HTML 2.0//EN">)"),
        QStringLiteral(R"(<!DOCTYPE HTML PUBLIC  "-//IETF//DTD HTML Level 1//EN">)"),
        QStringLiteral(R"(<!DOCTYPE HTML PUBLIC  "-//Microsoft/DTD Microsoft Internet Explorer 3.01 HTML//EN">)"),
        QStringLiteral(R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "DTD/xhtml1-transitional.dtd">)"),
        QStringLiteral(R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Frameset//EN" "DTD/xhtml1-frameset.dtd">)"),
    };
    return types;
}

const QStringList &quickStartTransitions()
{
    static const QStringList transitions = {
        "Blend in", "Box in ", "Box out ", "Circle in ", "Circle out  ", "Wipe up  ", "Wipe down  ",
        "Wipe right  ", "Wipe left ", "Vertical blinds  ", "Horizontal blinds ", "Checkerboard across",
        "Checkerboard down ", "Random dissolve ", "Split vertical in  ", "Split vertical out",
        "Split horizontal in ", "Split horizontal out", "Strips left down  ", "Strips left up ",
        "Strips right down ", "Strips right up ", "Random bars horizontal ", "Random bars vertical ", "Random",
    };
    return transitions;
}

std::optional<ColorValue> colorNamePreview(const QString &name)
{
    // Red, green, blue as written; fuchsia shows a little darker than its full value.
    static const std::array<quint32, 16> rgb = {0x00FFFF, 0x000000, 0x0000FF, 0xC000C0, 0x808080, 0x008000,
                                                0x00FF00, 0x800000, 0x000080, 0x808000, 0x800080, 0xFF0000,
                                                0xC0C0C0, 0x008080, 0xFFFFFF, 0xFFFF00};
    // The table is read at the name's position in htmlColorNames, so both lists keep the same
    // order; the match is exact, so a name in other letter case finds nothing.
    const qsizetype index = htmlColorNames().indexOf(name);
    if (index < 0)
        return std::nullopt;
    // The value is then reordered so its outer bytes trade places: 0x123456 would come out as
    // 0x563412.
    const quint32 value = rgb[size_t(index)];
    // Program colours keep red in the low byte.
    return ColorValue(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
}

QString quickStartMarkup(const QuickStartFields &f)
{
    QStringList lines;
    lines << f.docType << QStringLiteral(R"(<html xmlns="http://www.w3.org/1999/xhtml">)") << QStringLiteral("<head>")
          << "<title>" + f.title + "</title>";
    if (!f.keywords.isEmpty())
        lines << TagBuilder(QStringLiteral(R"(<meta http-equiv="Keywords")")).mandatory("content", f.keywords).piece(" />").text();
    if (isTicked(f.transition))
        lines << TagBuilder(QStringLiteral(R"(<meta http-equiv="Page-Enter")"))
                     .mandatory("content", transitionEffect(f.transitionIndex))
                     .piece(" />")
                     .text();
    // A refresh of exactly "0" seconds, the default, writes no line. "5" with the go-to box ticked
    // and url "a.htm" gives content "5 ;url=a.htm", while an empty url writes the seconds alone.
    if (!f.refreshSeconds.isEmpty() && f.refreshSeconds != u"0") {
        QString content = f.refreshSeconds;
        if (isTicked(f.refreshGoto) && !f.refreshUrl.isEmpty())
            content += " ;url=" + f.refreshUrl;
        // Unlike the other meta lines, this one is not closed with " />".
        lines << TagBuilder(QStringLiteral(R"(<meta http-equiv="refresh")")).mandatory("content", content).piece(">").text();
    }
    // Written whenever the box is ticked, with href taken from styleSheet as it stands.
    if (isTicked(f.styleSheetLinked))
        lines << TagBuilder(QStringLiteral(R"(<link rel="stylesheet")")).mandatory("href", f.styleSheet).piece(" />").text();
    lines << QStringLiteral("</head>");

    TagBuilder body(QStringLiteral("<body"));
    body.optional("leftmargin", f.leftMargin)
        .optional("topmargin", f.topMargin)
        .optional("text", f.textColor)
        .optional("link", f.linkColor)
        .optional("vlink", f.visitedColor)
        .optional("alink", f.activeColor)
        .optional("bgcolor", f.backColor)
        .optional("background", f.background)
        .optional("instructions", f.tvInstructions)
        .optional("credits", f.tvCredits)
        .optional("logo", f.tvLogo);
    // The watermark box is only available while there is a background image.
    if (!f.background.isEmpty())
        body.pieceIf(f.watermark, QStringLiteral(R"( bgproperties="fixed")"));
    // The two empty strings leave two empty lines inside the body, and the join puts no break
    // after "</html>".
    lines << body.piece(">").text() << QString() << QString() << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(CrLf);
}
