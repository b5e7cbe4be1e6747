/*
 * Writes CSS from the style sheet model in three shapes: rule blocks for every element, one
 * element whose style attribute wraps the selection, or a bare style attribute. All three build
 * their declarations the same way, listing only properties that have a value, in the order of
 * styleProperties.
 */
#include "stylesheetmarkup.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString StyleAttribute = QStringLiteral(" style=\"");

// " name: value;" for every property set, in property order, each followed by after.
QString declarations(const PropertyValues &values, const QString &after)
{
    QString text;
    const QStringList &names = styleProperties();
    for (int p = 0; p < StylePropertyCount; ++p) {
        // values is indexed like styleProperties. For example, font-size "12pt" and color "red",
        // with an empty after, give " font-size: 12pt; color: red;".
        const QString &value = values[size_t(p)];
        if (!value.isEmpty())
            text += u' ' + names[p] + QStringLiteral(": ") + value + u';' + after;
    }
    return text;
}

bool isEmptyElement(const QString &element)
{
    // As typed: "IMG" is not recognised and gets an end tag.
    static const QStringList empty = {"area", "base", "bgsound", "basefont", "br",   "col",   "frame",   "hr",
                                      "img",  "input", "isindex", "link",   "meta", "param", "!-- --", "!DOCTYPE"};
    // The match is exact and case-sensitive. Matching elements close themselves with " />" and
    // leave the selection out.
    return empty.contains(element, Qt::CaseSensitive);
}

} // namespace

QString fullStyleSheetMarkup(const StyleSheetModel &sheet, bool withStyleTags)
{
    QString text;
    if (withStyleTags)
        text += QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n/* <![CDATA[ */\r\n\r\n");
    // Each rule becomes the element name and an opening brace, one declaration per line, then a
    // closing brace followed by a blank line.
    for (const StyleRule &rule : sheet.rules())
        text += rule.element + QStringLiteral(" {") + CrLf + declarations(rule.values, CrLf) + QStringLiteral("}\r\n\r\n");
    if (withStyleTags)
        text += QStringLiteral("/* ]]> */\r\n-->\r\n</style>");
    return text;
}

QString inlineStyleMarkup(const QString &element, const PropertyValues &values, const QString &selection)
{
    const QString start = u'<' + element + StyleAttribute + declarations(values, QString());
    if (isEmptyElement(element))
        return start + QStringLiteral("\" />");
    // Any other element puts the selection on its own line between the start and end tags.
    return start + QStringLiteral("\">") + CrLf + selection + CrLf + QStringLiteral("</") + element + u'>';
}

QString inTagStyleMarkup(const PropertyValues &values)
{
    return StyleAttribute + declarations(values, QString()) + u'"';
}
