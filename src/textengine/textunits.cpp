/*
 * Finds the character, word or sentence around an offset, for screen readers. unitAt asks a
 * QTextBoundaryFinder for the boundaries either side of the offset. The field functions choose how
 * each boundary type is found, and step to the neighbouring unit by asking again just outside the
 * current one.
 */
#include "textunits.h"

#include "clusters.h"

#include <algorithm>

namespace TextUnits {

std::pair<int, int> unitAt(QStringView text, int offset, QTextBoundaryFinder::BoundaryType kind)
{
    const int size = int(text.size());
    offset = std::clamp(offset, 0, size);
    if (offset == size)
        return {size, size};
    QTextBoundaryFinder finder(kind, text);
    finder.setPosition(offset);
    // An offset already on a boundary starts its own unit. Otherwise the unit starts at the
    // boundary before it, or at 0 when the finder reports none.
    int start = offset;
    if (!finder.isAtBoundary()) {
        const qsizetype previous = finder.toPreviousBoundary();
        start = previous < 0 ? 0 : int(previous);
    }
    // The backward search moved the finder, so it is set back before searching forward. For "ab
    // cd" at offset 1 with Word, start is 0 and next is 2, giving (0, 2).
    finder.setPosition(offset);
    const qsizetype next = finder.toNextBoundary();
    const int end = next < 0 ? size : int(next);
    // The unit always covers the character at offset, even when the finder's next boundary comes
    // no later than offset.
    return {start, std::max(end, offset + 1)};
}

std::pair<int, int> fieldUnitAt(QStringView text, int offset, QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary: {
        const auto [start, end] = Clusters::around(text, offset);
        return {int(start), int(end)};
    }
    case QAccessible::WordBoundary:
        return unitAt(text, offset, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary:
        return unitAt(text, offset, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    return {0, int(text.size())};
}

std::pair<int, int> fieldUnitBefore(QStringView text, int offset, QAccessible::TextBoundaryType type)
{
    const int start = fieldUnitAt(text, offset, type).first;
    // A unit starting at 0 has nothing before it. This is always so for the whole-text types
    // (line, paragraph, none).
    if (start <= 0)
        return {-1, -1};
    return fieldUnitAt(text, start - 1, type);
}

std::pair<int, int> fieldUnitAfter(QStringView text, int offset, QAccessible::TextBoundaryType type)
{
    const int end = fieldUnitAt(text, offset, type).second;
    // A unit that reaches the end has nothing after it. The next unit is the one that starts at
    // this unit's end.
    if (end >= text.size())
        return {-1, -1};
    return fieldUnitAt(text, end, type);
}

} // namespace TextUnits
