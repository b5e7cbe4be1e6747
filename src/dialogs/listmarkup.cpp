/*
 * Writes the list builder's list between begin and end comments. element() picks the tag name for
 * the kind. numberingValue() maps the numbering choice to a type letter. line() writes each item,
 * wrapping it in a coloured span when item colours are on. Only ordered lists get start and type
 * attributes.
 */
#include "listmarkup.h"

#include "formats/htmlcolor.h"

namespace {

const QString NL = QStringLiteral("\r\n");

QString element(ListFields::Kind kind)
{
    // Ordered, and any unlisted kind, fall through to "ol".
    switch (kind) {
    case ListFields::Definition: return QStringLiteral("dl");
    case ListFields::Unordered: return QStringLiteral("ul");
    case ListFields::Menu: return QStringLiteral("menu");
    case ListFields::Directory: return QStringLiteral("dir");
    case ListFields::Ordered: break;
    }
    return QStringLiteral("ol");
}

QString numberingValue(int numbering)
{
    static const char *const values[] = {"A", "a", "I", "i"};
    if (numbering >= 0 && numbering < ListFields::RegularNumbers)
        return QString::fromLatin1(values[numbering]);
    return QStringLiteral("1");
}

// One line of the list: text inside tag, in a span of its colour when colours are in use.
QString line(const QString &tag, const QString &text, ColorValue color, bool colored)
{
    // The span's colour is HtmlColor's text for the stored ColorValue. Without colours, the text
    // goes in bare.
    const QString inner = colored ? QStringLiteral("<span style=\"color:") + HtmlColor(color) + QStringLiteral("\">") +
                                        text + QStringLiteral("</span>")
                                  : text;
    return u'<' + tag + u'>' + inner + QStringLiteral("</") + tag + u'>' + NL;
}

} // namespace

const QStringList &listNumberingNames()
{
    static const QStringList names = {"Large Letters", "Small Letters", "Large Roman Numerals",
                                      "Small Roman Numerals", "Regular Numbers"};
    return names;
}

QString listMarkup(const ListFields &f)
{
    const QString name = element(f.kind);
    QString text = QStringLiteral("<!-- Begin List -->") + NL + u'<' + name;
    // Only ordered lists take start and type. An empty start is left out, but type is always
    // written, even as "1".
    if (f.kind == ListFields::Ordered) {
        if (!f.start.isEmpty())
            text += QStringLiteral(" start=\"") + f.start + u'"';
        text += QStringLiteral(" type=\"") + numberingValue(f.numbering) + u'"';
    }
    text += u'>' + NL;
    for (const ListItem &item : f.items) {
        // Each definition row gives two lines, a dt for the term and a dd for its definition, and
        // each has its own colour.
        if (f.kind == ListFields::Definition) {
            text += line(QStringLiteral("dt"), item.text, item.textColor, f.useItemColors);
            text += line(QStringLiteral("dd"), item.definition, item.definitionColor, f.useItemColors);
        } else {
            text += line(QStringLiteral("li"), item.text, item.textColor, f.useItemColors);
        }
    }
    return text + QStringLiteral("</") + name + u'>' + NL + QStringLiteral("<!-- End List -->");
}
