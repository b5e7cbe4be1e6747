/*
 * Turns the form input builder's fields into the element for the chosen kind. Every element begins
 * with opened(), which adds the attributes shared by all kinds in a fixed order. inputMarkup then
 * adds that kind's own attributes and closing. For the text and password fields, textField adds
 * the attributes the two have in common. firstCharacter is a separate helper that keeps the first
 * whole character of a text.
 */
#include "inputmarkup.h"

#include "tagmarkup.h"

namespace {

// Select options are separated by CR LF line endings.
const QString NL = QStringLiteral("\r\n");
// The self-closing end used by every input element.
const QString EmptyEnd = QStringLiteral(" />");

// The opening piece followed by the attributes every kind carries.
TagBuilder opened(const QString &opening, const InputFields &f)
{
    // The order is always name, id, class, title, accesskey, then disabled. disabled is written
    // only through pieceIf on f.disabled.
    TagBuilder tag(opening);
    tag.optional(QStringLiteral("name"), f.name)
        .optional(QStringLiteral("id"), f.id)
        .optional(QStringLiteral("class"), f.styleClass)
        .optional(QStringLiteral("title"), f.title)
        .optional(QStringLiteral("accesskey"), f.accessKey)
        .pieceIf(f.disabled, QStringLiteral(" disabled=\"disabled\""));
    return tag;
}

QString optionLines(const QList<SelectOption> &options)
{
    QString lines;
    // One line per option. Its value and text go into the markup exactly as stored.
    for (const SelectOption &option : options)
        lines += QStringLiteral("<option value=\"") + option.value + QStringLiteral("\">") + option.text +
                 QStringLiteral("</option>") + NL;
    return lines;
}

// The text field and its two relatives share their size, length and value attributes.
QString textField(const QString &opening, const InputFields &f)
{
    return opened(opening, f)
        .optional(QStringLiteral("size"), f.width)
        .optional(QStringLiteral("maxlength"), f.maxLength)
        .optional(QStringLiteral("value"), f.value)
        .piece(EmptyEnd)
        .text();
}

} // namespace

QString inputMarkup(const InputFields &f)
{
    // The value attribute name is shared by the check box, hidden, radio, reset and submit cases.
    const QString value = QStringLiteral("value");
    switch (f.kind) {
    case InputFields::Checkbox:
        return opened(QStringLiteral("<input type=\"checkbox\""), f)
            .optional(value, f.checkboxValue)
            .pieceIf(f.checked, QStringLiteral(" checked=\"checked\""))
            .piece(EmptyEnd)
            .text();
    case InputFields::Hidden:
        return opened(QStringLiteral("<input type=\"hidden\""), f).optional(value, f.hiddenValue).piece(EmptyEnd).text();
    case InputFields::Image:
        return opened(QStringLiteral("<input type=\"image\""), f)
            .optional(QStringLiteral("align"), f.align)
            .optional(QStringLiteral("src"), f.source)
            .piece(EmptyEnd)
            .text();
    // The select's start tag closes with ">". The option lines follow on their own lines, then the
    // closing select tag.
    case InputFields::Listbox:
        return opened(QStringLiteral("<select"), f)
            .optional(QStringLiteral("size"), f.listSize)
            .pieceIf(f.multiple, QStringLiteral(" multiple=\"multiple\""))
            .piece(QStringLiteral(">") + NL + optionLines(f.options) + QStringLiteral("</select>"))
            .text();
    case InputFields::Password:
        return textField(QStringLiteral("<INPUT TYPE=\"password\""), f);
    // The radio's label text comes after the self-closing end, so it shows next to the button and
    // is not an attribute.
    case InputFields::Radio:
        return opened(QStringLiteral("<input type=\"radio\""), f)
            .optional(value, f.radioValue)
            .piece(EmptyEnd + f.radioText)
            .text();
    case InputFields::Reset:
        return opened(QStringLiteral("<input type=\"reset\""), f).optional(value, f.buttonLabel).piece(EmptyEnd).text();
    case InputFields::Submit:
        return opened(QStringLiteral("<input type=\"submit\""), f).optional(value, f.buttonLabel).piece(EmptyEnd).text();
    case InputFields::Text:
        return textField(QStringLiteral("<input type=\"text\""), f);
    case InputFields::FileSearch:
        return opened(QStringLiteral("<input type=\"file\""), f)
            .optional(QStringLiteral("size"), f.width)
            .piece(EmptyEnd)
            .text();
    // The area's text goes between the start and end tags, not into a value attribute.
    case InputFields::Textbox:
        return opened(QStringLiteral("<textarea"), f)
            .optional(QStringLiteral("cols"), f.columns)
            .optional(QStringLiteral("rows"), f.rows)
            .piece(QStringLiteral(">") + f.areaText + QStringLiteral("</textarea>"))
            .text();
    // Button leaves the switch. It reaches the button element below, as does any kind value that
    // no case matches.
    case InputFields::Button:
        break;
    }
    // The button's label is written as the element's content.
    return opened(QStringLiteral("<button"), f).piece(QStringLiteral(">") + f.buttonLabel + QStringLiteral("</button>")).text();
}

// Keeps the first character even when it is a surrogate pair. For example, an emoji followed by
// "x" gives the emoji's two UTF-16 units. Text of one unit gives that unit; empty text gives "".
QString firstCharacter(const QString &text)
{
    const bool pair = text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    return text.left(pair ? 2 : 1);
}
