/*
 * Builds the markup of the font, marquee and horizontal rule dialogs from their fields with
 * TagBuilder. The marquee comes wrapped in begin and end comments, each on a line of its own, with
 * lines split by CR LF.
 */
#include "textstylemarkup.h"

#include "tagmarkup.h"

namespace {

const QString NewLine = QStringLiteral("\r\n");

} // namespace

QString fontMarkup(const FontFields &f)
{
    // Two faces join with a comma, so "Arial" and "Helvetica" give "Arial,Helvetica". With one
    // face missing the other stands alone, and with both missing no face attribute is written.
    QString face = f.primaryFace;
    if (!face.isEmpty() && !f.secondaryFace.isEmpty())
        face += u',' + f.secondaryFace;
    else if (face.isEmpty())
        face = f.secondaryFace;
    return TagBuilder(QStringLiteral("<font"))
        .optional("face", face)
        .optional("size", f.size)
        .optional("color", f.color)
        .optional("effect", f.effect)
        .optional("transparency", f.transparency)
        .piece(">" + f.selection + "</font>")
        .text();
}

QString pointSize(const QString &size)
{
    // "pt" anywhere in the text, in any case, counts as a unit already, so "12" becomes "12pt"
    // while "12PT" stays as it is.
    return size.contains(QLatin1String("pt"), Qt::CaseInsensitive) ? size : size + QStringLiteral("pt");
}

QString marqueeMarkup(const MarqueeFields &f)
{
    QString text = QStringLiteral("<!--Begin Marquee-->") + NewLine;
    // The span appears only when a font field is filled. Each rule in its style starts with a
    // blank, so face Arial and size 12 give 'style=" font-family: Arial; font-size: 12pt;"'.
    const bool span = !f.fontFace.isEmpty() || !f.fontColor.isEmpty() || !f.fontSize.isEmpty();
    if (span) {
        text += QStringLiteral("<span style=\"");
        if (!f.fontFace.isEmpty())
            text += QStringLiteral(" font-family: ") + f.fontFace + u';';
        if (!f.fontColor.isEmpty())
            text += QStringLiteral(" color: ") + f.fontColor + u';';
        if (!f.fontSize.isEmpty())
            text += QStringLiteral(" font-size: ") + pointSize(f.fontSize) + u';';
        text += QStringLiteral("\">") + NewLine;
    }
    text += TagBuilder(QStringLiteral("<marquee"))
                .optional("align", f.align)
                .optional("behavior", f.behavior)
                .optional("bgcolor", f.backColor)
                .optional("direction", f.direction)
                .optional("height", f.height)
                .optional("hspace", f.hspace)
                .optional("loop", f.loop)
                .optional("scrollamount", f.scrollAmount)
                .optional("scrolldelay", f.scrollDelay)
                .optional("vspace", f.vspace)
                .optional("width", f.width)
                .optional("transparency", f.transparency)
                .piece(">" + f.message + "</marquee>")
                .text();
    if (span)
        text += NewLine + QStringLiteral("</span>");
    return text + NewLine + QStringLiteral("<!--End Marquee-->");
}

QString ruleMarkup(const RuleFields &f)
{
    // The rule closes itself with " />", and noshade and invertborder appear only for ticked
    // boxes.
    return TagBuilder(QStringLiteral("<hr"))
        .optional("color", f.color)
        .optional("size", f.height)
        .optional("width", f.width)
        .pieceIf(f.noShade, QStringLiteral(" noshade=\"noshade\""))
        .pieceIf(f.raised, QStringLiteral(" invertborder=\"invertborder\""))
        .piece(QStringLiteral(" />"))
        .text();
}
