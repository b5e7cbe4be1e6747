/*
 * Holds the style sheet editor's fixed property list, the category each property belongs to, the
 * values each one's drop-down offers, and the edits to the list of rules. A property is known only
 * by its index into styleProperties. styleCategory and offeredStyleValues work from the same
 * indices, so adding or moving a name means changing both of them and StylePropertyCount.
 * StyleSheetModel keeps rules in the order they were added and ignores indices out of range.
 */
#include "stylesheetmodel.h"

#include "dialogs/tagmarkup.h"

namespace {

// to is included when the step lands on it. steps(2, 24, 2, "pt") gives "2pt" through "24pt",
// twelve entries; an empty unit leaves bare numbers.
QStringList steps(int from, int to, int step, const char *unit)
{
    QStringList values;
    for (int n = from; n <= to; n += step)
        values << QString::number(n) + QLatin1String(unit);
    return values;
}

QStringList borderStyles()
{
    return {"none", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"};
}

QStringList borderWidths()
{
    return {"medium", "thin", "thick"};
}

QStringList pointSteps()
{
    return steps(2, 24, 2, "pt");
}

QStringList pixelSteps()
{
    // 6px was never among them.
    return QStringList{"2px", "4px"} + steps(8, 24, 2, "px");
}

} // namespace

const QStringList &styleProperties()
{
    static const QStringList names = {
        "font-family", "font-size", "font-style", "font-variant", "font-weight", "line-height", "letter-spacing",
        "text-align", "text-decoration", "text-indent", "text-transform", "vertical-align",
        "background-attachment", "background-color", "background-image", "background-position",
        "background-repeat", "color", "border-bottom-color", "border-bottom-style", "border-bottom-width",
        "border-collapse", "border-color", "border-left-color", "border-left-style", "border-left-width",
        "border-right-color", "border-right-style", "border-right-width", "border-style", "border-top-color",
        "border-top-style", "border-top-width", "border-width", "clear", "direction", "float", "margin-bottom",
        "margin-left", "margin-right", "margin-top", "padding-bottom", "padding-left", "padding-right",
        "padding-top", "table-layout", "display", "list-style-image", "list-style-position", "list-style-type",
        "clip", "height", "left", "overflow", "position", "top", "visibility", "width", "z-index",
        "page-break-after", "page-break-before", "cursor"};
    // The list holds 62 names, indices 0 to 61. The assert checks that count in debug builds only.
    Q_ASSERT(names.size() == StylePropertyCount);
    return names;
}

const QStringList &styleCategories()
{
    static const QStringList names = {"Font and Text Properties", "Color and Background Properties",
                                      "Layout Properties", "Classification Properties", "Positioning Properties",
                                      "Printing Properties"};
    return names;
}

// 0–11 are font and text, 12–17 colour and background, 18–45 plus 61 (cursor) layout, 46–49
// classification, 50–58 positioning, and 59–60 printing. The test for 61 has to come before the
// test for 49, or cursor would fall through to printing. A negative index gives 0; anything above
// 61 gives 5.
int styleCategory(int p)
{
    if (p <= 11)
        return 0;
    if (p <= 17)
        return 1;
    if (p <= 45 || p == 61)
        return 2;
    if (p <= 49)
        return 3;
    if (p <= 58)
        return 4;
    return 5;
}

// An empty list means there are no suggestions. This is the case for font-family and for any index
// outside 0–61.
QStringList offeredStyleValues(int p)
{
    switch (p) {
    case 0: return {};
    case 1:
        // Nine point sizes, "8pt" to "24pt", come before the seven size keywords.
        return steps(8, 24, 2, "pt") + QStringList{"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"};
    case 2: return {"normal", "italic", "oblique"};
    case 3: return {"normal", "small-caps"};
    // The unit is empty, so the weights come out as bare "100" through "900".
    case 4: return QStringList{"normal", "bold", "bolder", "lighter"} + steps(100, 900, 100, "");
    case 5:
    case 6: return QStringList{"normal"} + pointSteps();
    case 7: return {"left", "right", "center", "justify"};
    case 8: return {"none", "underline", "overline", "line-through", "blink"};
    case 9: return pointSteps();
    case 10: return {"none", "capitalize", "uppercase", "lowercase"};
    case 11: return {"baseline", "sub", "super", "top", "middle", "bottom", "text-top", "text-bottom"};
    case 12: return {"scroll", "fixed"};
    // Only background-color is offered "transparent" ahead of the colour names.
    case 13: return QStringList{"transparent"} + htmlColorNames();
    case 14: return {"none"};
    case 15:
        return {"top left",    "top center",    "top right",    "center left", "center center",
                "center right", "bottom left", "bottom center", "bottom right"};
    case 16: return {"repeat", "no-repeat", "repeat-x", "repeat-y"};
    case 17:
    case 18:
    case 22:
    case 23:
    case 26:
    case 30: return htmlColorNames();
    case 19:
    case 24:
    case 27:
    case 29:
    case 31: return borderStyles();
    case 20:
    case 25:
    case 28:
    case 32:
    case 33: return borderWidths();
    case 21: return {"separate", "collapse"};
    case 34: return {"none", "left", "right", "both"};
    case 35: return {"ltr", "rtl", "inherit"};
    case 36: return {"none", "left", "right"};
    case 37:
    case 38:
    case 39:
    case 40: return QStringList{"auto"} + pixelSteps();
    case 41:
    case 42:
    case 43:
    case 44: return pixelSteps();
    case 45: return {"auto", "fixed"};
    case 46: return {"block", "none", "inline", "list-item"};
    case 47: return {"none"};
    case 48: return {"outside", "inside"};
    case 49:
        return {"disc", "circle", "square", "decimal", "lower-roman", "upper-roman", "lower-alpha", "upper-alpha", "none"};
    case 50: return {"auto", "rect(top right bottom left)"};
    case 51:
    case 57: return QStringList{"auto"} + steps(50, 500, 50, "px");
    case 52:
    case 55: return QStringList{"auto"} + steps(10, 50, 10, "px");
    case 53: return {"visible", "scroll", "hidden", "auto"};
    case 54: return {"static", "absolute", "relative"};
    case 56: return {"inherit", "visible", "hidden"};
    case 58: return {"auto"};
    case 59:
    case 60: return {"auto", "always", "left", "right"};
    case 61:
        return {"auto",      "crosshair", "default",   "hand",      "move",      "e-resize", "ne-resize", "nw-resize",
                "n-resize",  "se-resize", "sw-resize", "s-resize",  "w-resize",  "text",     "wait",      "help"};
    default: return {};
    }
}

bool StyleSheetModel::append(const QString &element)
{
    // An empty element name is refused and the call returns false. A duplicate name is accepted,
    // and a new rule starts with every value empty.
    if (element.isEmpty())
        return false;
    m_rules.append({element, {}});
    return true;
}

void StyleSheetModel::remove(int index)
{
    // An index out of range is ignored without any signal.
    if (index >= 0 && index < count())
        m_rules.removeAt(index);
}

void StyleSheetModel::setValue(int index, int property, const QString &value)
{
    // Both the rule index and the property index are range-checked, and an assignment with either
    // one out of range does nothing.
    if (index >= 0 && index < count() && property >= 0 && property < StylePropertyCount)
        m_rules[index].values[size_t(property)] = value;
}
