/*
 * Keeps a LineLayout per shown document line, keyed by line number, all reading one LineStyle and
 * its GlyphAdvances by reference. A change of font, wrap width or tab stop drops every layout.
 * Edits arrive through lineEdited, formatsEdited and replaceLines, which either pass a small edit
 * on to a long line's layout or drop the layout so layout() builds it again. m_widest holds the
 * widest unwrapped line measured so far.
 */
#include "linelayoutcache.h"

#include <cmath>

namespace {

// trim drops nothing until this many lines are cached.
constexpr int TrimThreshold = 600;
// A line this short is laid out again after an edit; a longer one follows the edit.
constexpr int FollowedLength = 1024;
// A command that edits one long line many times over (a rewrite) makes the line be laid
// out once afterwards rather than followed edit by edit.
constexpr int FollowedEdits = 32;

} // namespace

LineLayoutCache::LineLayoutCache()
{
    // Every layout measures through m_style, so it uses this cache's advances.
    m_style.advances = &m_advances;
}

void LineLayoutCache::setFont(const QFont &font, int lineHeight)
{
    // The bold face measured is a bold copy of font; widths in the old font no longer apply, so
    // m_widest starts over.
    QFont bold = font;
    bold.setBold(true);
    m_style.font = font;
    m_style.lineHeight = lineHeight;
    m_advances.setFonts(font, bold);
    m_widest = 0;
    clear();
}

void LineLayoutCache::setWrapWidth(int width)
{
    if (width == m_style.wrapWidth)
        return;
    // Layouts hold rows broken at the old width, so all are dropped.
    m_style.wrapWidth = width;
    clear();
}

void LineLayoutCache::setTabStop(qreal distance)
{
    if (qFuzzyCompare(distance, m_style.tabStop))
        return;
    // Piece widths were measured against the old stops, so all layouts are dropped.
    m_style.tabStop = distance;
    clear();
}

void LineLayoutCache::clear()
{
    m_lines.clear();
}

void LineLayoutCache::reset()
{
    // clear keeps m_widest; reset forgets it too.
    clear();
    m_widest = 0;
}

void LineLayoutCache::noteWidth(LineLayout &layout)
{
    // Only without wrapping; the width is rounded up and capped at 2^30 to fit an int, and
    // measuring it estimates every piece of the line.
    if (m_style.wrapWidth == 0)
        m_widest = std::max(m_widest, int(std::min(std::ceil(layout.width()), qreal(1 << 30))));
}

LineLayout *LineLayoutCache::layout(int line)
{
    // A cached layout gets its current start, which edits above the line may have moved, and its
    // count of unseen edits starts over; a new one is measured for m_widest at once. The cache
    // owns the layout returned.
    const int start = m_store->lineStart(line);
    if (auto it = m_lines.find(line); it != m_lines.end()) {
        it->editsUnseen = 0;
        it->layout->setStart(start);
        return it->layout.get();
    }
    auto layout = std::make_shared<LineLayout>(*m_store, m_style, start, m_store->lineLength(line));
    noteWidth(*layout);
    LineLayout *result = layout.get();
    m_lines.insert(line, Entry{std::move(layout), 0});
    return result;
}

void LineLayoutCache::invalidate(int firstLine, int lastLine)
{
    // Walks the cached entries when the range is larger than their count and removes line by line
    // otherwise, so the cost is the smaller of the two.
    if (lastLine - firstLine > m_lines.size()) {
        for (auto it = m_lines.begin(); it != m_lines.end();) {
            if (it.key() >= firstLine && it.key() <= lastLine)
                it = m_lines.erase(it);
            else
                ++it;
        }
        return;
    }
    for (int line = firstLine; line <= lastLine; ++line)
        m_lines.remove(line);
}

void LineLayoutCache::replaceLines(int firstLine, int oldLastLine, int newLastLine)
{
    const int shift = newLastLine - oldLastLine;
    if (shift == 0) {
        invalidate(firstLine, oldLastLine);
        return;
    }
    QHash<int, Entry> moved;
    moved.reserve(m_lines.size());
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
        if (it.key() < firstLine)
            moved.insert(it.key(), it.value());
        else if (it.key() > oldLastLine)
            moved.insert(it.key() + shift, it.value());
    }
    m_lines = std::move(moved);
}

bool LineLayoutCache::followsEdits(Entry &entry, int line)
{
    // The count rises only for lines longer than FollowedLength; the 33rd edit with no layout()
    // call in between drops the layout.
    if (m_store->lineLength(line) <= FollowedLength || ++entry.editsUnseen > FollowedEdits)
        return false;
    entry.layout->setStart(m_store->lineStart(line));
    return true;
}

void LineLayoutCache::lineEdited(int line, int column, int removed, int added)
{
    const auto it = m_lines.find(line);
    if (it == m_lines.end())
        return;
    if (!followsEdits(*it, line)) {
        m_lines.erase(it);
        return;
    }
    it->layout->textEdited(column, removed, added);
    noteWidth(*it->layout);
}

void LineLayoutCache::formatsEdited(int pos, int len)
{
    const int firstLine = m_store->lineFromOffset(pos);
    const int lastLine = m_store->lineFromOffset(pos + len);
    // A line recoloured only in part follows the change; any other is laid out again.
    for (int line = firstLine; line <= lastLine; line += std::max(lastLine - firstLine, 1)) {
        const auto it = m_lines.find(line);
        if (it == m_lines.end())
            continue;
        const int start = m_store->lineStart(line);
        const int from = std::max(pos, start) - start;
        const int to = std::min(pos + len, start + m_store->lineLength(line)) - start;
        if (to > from && (from > 0 || to < it->layout->length()) && followsEdits(*it, line))
            it->layout->formatsEdited(from, to - from);
        else if (to > from)
            m_lines.erase(it);
    }
    if (lastLine - firstLine > 1)
        invalidate(firstLine + 1, lastLine - 1);
}

void LineLayoutCache::trim(int firstKept, int lastKept)
{
    // At or above TrimThreshold entries, every line outside firstKept to lastKept is dropped.
    if (m_lines.size() < TrimThreshold)
        return;
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it.key() < firstKept || it.key() > lastKept)
            it = m_lines.erase(it);
        else
            ++it;
    }
}
