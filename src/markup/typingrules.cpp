/*
 * Rules that compute edits from a MarkupChars document without changing it, leaving the editing
 * pane to apply the returned LineEdit or FormatEdit. The block rules search for CR LF in the
 * original offsets. They shift each replacement's position by the characters that earlier
 * replacements added or removed, so the replacements must be applied in list order. The format
 * rules pick colours from TypingColours by the caret's context code.
 */
#include "typingrules.h"

#include "markupchars.h"

#include <algorithm>

namespace TypingRules {

namespace {

constexpr QStringView LineBreak = u"\r\n";
constexpr QStringView IndentedBreak = u"\r\n\t";

// Where the caret's line starts: just after the last line break before the caret.
int lineStartBefore(const MarkupChars &doc, int caret)
{
    return doc.lineStart(caret);
}

// needle starting at or after from and before the offset before: the whole of it may reach
// past before, not past the end of the text.
int findStartingBefore(const MarkupChars &doc, QStringView needle, int from, int before)
{
    // The bound is widened by the needle's length minus one. For CR LF with before 10, the bound
    // passed is 11, so a break starting at 9 still counts.
    return doc.find(needle, from, before + int(needle.size()) - 1);
}

bool holds(const MarkupChars &doc, QStringView needle, int selStart, int selLength)
{
    // Unlike findStartingBefore, the bound is not widened: the needle must lie within the
    // selection.
    return doc.find(needle, selStart, selStart + selLength) >= 0;
}

} // namespace

std::optional<LineEdit> indentBlock(const MarkupChars &doc, int selStart, int selLength)
{
    if (!holds(doc, LineBreak, selStart, selLength))
        return std::nullopt;
    const int end = selStart + selLength;
    const int start = lineStartBefore(doc, selStart);
    LineEdit edit;
    // The Tab at the line start comes first, so added starts at 1, and every later break sits one
    // character further right per Tab already inserted.
    edit.replacements.push_back({QStringLiteral("\t"), start, 0});
    int added = 1;
    for (int found = findStartingBefore(doc, LineBreak, start, end); found >= 0;
         found = findStartingBefore(doc, LineBreak, found + 2, end)) {
        // Example: with start 0 and breaks at 5 and 12, the breaks are replaced at 6 and then 14,
        // and the selection grows by 3.
        edit.replacements.push_back({IndentedBreak.toString(), found + added, 2});
        ++added;
    }
    edit.selStart = start;
    edit.selLength = end + added - start;
    return edit;
}

LineEdit outdentBlock(const MarkupChars &doc, int selStart, int selLength)
{
    const int end = selStart + selLength;
    const int start = lineStartBefore(doc, selStart);
    LineEdit edit;
    int removed = 0;
    if (start < doc.length() && doc.at(start) == u'\t') {
        edit.replacements.push_back({QString(), start, 1});
        removed = 1;
    }
    // Without a CR LF Tab inside the selection, only the first line's Tab is removed.
    if (holds(doc, IndentedBreak, selStart, selLength)) {
        for (int found = findStartingBefore(doc, IndentedBreak, start + removed, end); found >= 0;
             found = findStartingBefore(doc, IndentedBreak, found + 3, end)) {
            // Positions shift left by the Tabs already removed. Example: after the Tab at 0 is
            // removed, a CR LF Tab at 7 is replaced at 6, and removed becomes 2.
            edit.replacements.push_back({LineBreak.toString(), found - removed, 3});
            ++removed;
        }
    }
    edit.selStart = start;
    // A line-start caret on a Tab it just removed has nothing left to select.
    edit.selLength = std::max(end - removed - start, 0);
    return edit;
}

std::optional<QString> newLineIndent(const MarkupChars &doc, int caret)
{
    // At offset 0 there is no line to copy Tabs from.
    if (caret == 0)
        return std::nullopt;
    const int start = lineStartBefore(doc, caret);
    int tabs = 0;
    // Only Tabs before the caret count, so a caret inside the leading Tabs copies only the Tabs to
    // its left.
    while (start + tabs < caret && doc.at(start + tabs) == u'\t')
        ++tabs;
    return LineBreak.toString() + QString(tabs, u'\t');
}

FormatEdit typedFormat(const CaretContext &context, quint32 current, quint32 opening, const TypingColours &colours)
{
    const ColorValue colour = CharFormat::color(current);
    const bool bold = CharFormat::bold(current);
    FormatEdit edit;
    switch (context.code) {
    case CaretContext::PlainText:
        // The edit stays empty when the character already has the plain format, so nothing is
        // changed.
        if (bold || colour != colours.plain) {
            edit.color = colours.plain;
            edit.bold = false;
        }
        break;
    case CaretContext::Tag:
        // Other colours are those of a construct the tag was typed beside.
        if (colour != colours.tag(1) && colour != colours.tag(2) && colour != colours.tag(3)
            && colour != colours.tag(5))
            edit.color = CharFormat::color(opening);
        edit.bold = false;
        break;
    case CaretContext::Comment:
    case CaretContext::ScriptBody:
        // Comments and script bodies share colour 4. With colour coding off, only the boldness is
        // reset.
        if (bold || colour != colours.tag(4)) {
            if (colours.coding)
                edit.color = colours.tag(4);
            edit.bold = false;
        }
        break;
    case CaretContext::ServerBlock:
        // When serverBold is off, the boldness is left as it was.
        if (!bold || colour != colours.tag(6)) {
            if (colours.coding)
                edit.color = colours.tag(6);
            if (colours.serverBold)
                edit.bold = true;
        }
        break;
    }
    return edit;
}

std::optional<FormatEdit> openingFormat(const MarkupChars &doc, char32_t typed, int caret, CaretContext::Code code,
                                        const TypingColours &colours)
{
    FormatEdit edit;
    // caret > 2 keeps caret - 3 at 0 or above. Example: with "<!-" at 0..2 and caret 3, the edit
    // covers pos 0, length 3.
    if (typed == U'-' && caret > 2 && code != CaretContext::ScriptBody && code != CaretContext::ServerBlock
        && doc.mid(caret - 3, 3) == QLatin1String("<!-")) {
        // Even with colour coding off: the comment is to be seen as one.
        edit.pos = caret - 3;
        edit.length = 3;
        edit.color = colours.tag(4);
        return edit;
    }
    // Only the "<" is reformatted. The "%" typed after it then follows that "<".
    if (typed == U'%' && caret > 0 && doc.at(caret - 1) == u'<') {
        edit.pos = caret - 1;
        edit.length = 1;
        if (colours.coding)
            edit.color = colours.tag(6);
        if (colours.serverBold)
            edit.bold = true;
        return edit;
    }
    // Length 0 gives the format of the "<" about to be typed.
    if (typed == U'<' && code == CaretContext::PlainText) {
        edit.pos = caret;
        if (colours.coding)
            edit.color = colours.tag(5);
        edit.bold = false;
        return edit;
    }
    return std::nullopt;
}

} // namespace TypingRules
