/*
 * Writes the applet and inline frame tags from their dialog fields, attribute by attribute in a
 * fixed order through TagBuilder, each start tag followed at once by its end tag.
 */
#include "embedmarkup.h"

#include "tagmarkup.h"

QString appletMarkup(const AppletFields &f)
{
    // name, codebase and code are passed as mandatory; the rest as optional.
    return TagBuilder(QStringLiteral("<applet"))
        .mandatory("name", f.name)
        .optional("align", f.align)
        .optional("alt", f.altText)
        .mandatory("codebase", f.codeBase)
        .mandatory("code", f.code)
        .optional("width", f.width)
        .optional("height", f.height)
        .optional("hspace", f.hspace)
        .optional("vspace", f.vspace)
        .piece(QStringLiteral("></applet>"))
        .text();
}

QString floatingFrameMarkup(const FloatingFrameFields &f)
{
    // The start tag is written in capitals, the end tag is not.
    return TagBuilder(QStringLiteral("<IFRAME"))
        .optional("align", f.align)
        .optional("name", f.name)
        .optional("src", f.source)
        .optional("id", f.id)
        .optional("height", f.height)
        .optional("width", f.width)
        .optional("marginheight", f.marginHeight)
        .optional("marginwidth", f.marginWidth)
        .mandatory("frameborder", isTicked(f.border) ? QStringLiteral("1") : QStringLiteral("0"))
        .mandatory("scrolling", isTicked(f.scrollBars) ? QStringLiteral("yes") : QStringLiteral("no"))
        .piece(QStringLiteral("></iframe>"))
        .text();
}
