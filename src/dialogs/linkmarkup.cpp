/*
 * Writes the anchor element that the link dialog's showing panel describes. Each panel uses only
 * its own fields.
 */
#include "linkmarkup.h"

#include "tagmarkup.h"

QString linkMarkup(const LinkFields &f)
{
    const QString a = QStringLiteral("<a");
    const QString end = QStringLiteral("</a>");
    // Panel values 1, 2 and 3 pick the named reference, e-mail and newsgroup forms.
    switch (f.panel) {
    case LinkFields::NamedReference:
        return TagBuilder(a).mandatory("name", f.referenceName).piece(">" + f.referenceText + end).text();
    case LinkFields::Email:
        return TagBuilder(a).mandatory("href", "mailto:" + f.email).piece(">" + f.emailCaption + end).text();
    case LinkFields::Newsgroup:
        return TagBuilder(a).mandatory("href", "news:" + f.newsgroup).piece(">" + f.newsCaption + end).text();
    // Covers the Link panel and any panel number outside 1 to 3. href is always written; target,
    // title and the selected flag are added as given.
    default:
        return TagBuilder(a)
            .mandatory("href", f.url)
            .optional("target", f.target)
            .optional("title", f.toolTip)
            .pieceIf(f.tvSelected, QStringLiteral(" selected=\"selected\""))
            .piece(">" + f.caption + end)
            .text();
    }
}
