/*
 * Builds and caches one QTextLayout per line of a TextStore, keyed by line number. layout() reads
 * a line's characters and per-character format words from the store, turns runs of equal format
 * into colour and weight ranges, and lays the line out in rows lineHeight apart. A change of font,
 * wrap width or tab stop empties the whole cache. After edits, invalidate and replaceLines drop or
 * renumber entries, and trim bounds the cache's size.
 */
#include "linelayoutcache.h"
#include "qcolorvalue.h"

#include "charformat.h"

#include <QTextCharFormat>

namespace {


// trim does nothing below this many cached lines, so short documents keep every layout.
constexpr int TrimThreshold = 600;

} // namespace

void LineLayoutCache::setFont(const QFont &font, int lineHeight)
{
    m_font = font;
    m_boldFont = font;
    m_boldFont.setBold(true);
    m_lineHeight = lineHeight;
    clear();
}

void LineLayoutCache::setWrapWidth(int width)
{
    if (width == m_wrapWidth)
        return;
    m_wrapWidth = width;
    clear();
}

void LineLayoutCache::setTabStop(qreal distance)
{
    if (qFuzzyCompare(distance, m_tabStop))
        return;
    m_tabStop = distance;
    clear();
}

void LineLayoutCache::clear()
{
    m_lines.clear();
}

void LineLayoutCache::invalidate(int firstLine, int lastLine)
{
    // When the range is wider than the cache, walking the cached entries is cheaper: invalidate(0,
    // 100000) with 40 cached lines checks only 40 entries.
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
    QHash<int, std::shared_ptr<QTextLayout>> moved;
    moved.reserve(m_lines.size());
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
        if (it.key() < firstLine)
            moved.insert(it.key(), it.value());
        else if (it.key() > oldLastLine)
            moved.insert(it.key() + shift, it.value());
    }
    m_lines = std::move(moved);
}

void LineLayoutCache::trim(int firstKept, int lastKept)
{
    if (m_lines.size() < TrimThreshold)
        return;
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it.key() < firstKept || it.key() > lastKept)
            it = m_lines.erase(it);
        else
            ++it;
    }
}

QTextLayout *LineLayoutCache::layout(int line)
{
    // The returned pointer stays owned by m_lines, and a later clear, invalidate, replaceLines or
    // trim may free it.
    if (auto it = m_lines.constFind(line); it != m_lines.cend())
        return it.value().get();

    // m_store must be set before an uncached line is built.
    const int start = m_store->lineStart(line);
    const int length = m_store->lineLength(line);
    QString text;
    text.reserve(length);
    QList<QTextLayout::FormatRange> ranges;
    quint32 runFormat = 0;
    int runStart = 0;
    auto closeRun = [&](int end) {
        if (end <= runStart)
            return;
        QTextLayout::FormatRange range;
        range.start = runStart;
        range.length = end - runStart;
        range.format.setForeground(toQColor(CharFormat::color(runFormat)));
        if (CharFormat::bold(runFormat))
            range.format.setFontWeight(QFont::Bold);
        ranges.append(range);
    };
    m_store->visit(start, length, [&](const QChar *chars, const quint32 *formats, int count, int offset) {
        // offset is a store position, so base is the chunk's position within the line. A run
        // closes where the format word changes: formats A A B give ranges 0..2 and 2..3.
        const int base = offset - start;
        text.append(chars, count);
        for (int i = 0; i < count; ++i) {
            if (base + i == 0) {
                runFormat = formats[i];
            } else if (formats[i] != runFormat) {
                closeRun(base + i);
                runStart = base + i;
                runFormat = formats[i];
            }
        }
        return true;
    });
    // Closes the last run; for an empty line the end is 0 and no range is added.
    closeRun(length);

    auto layout = std::make_shared<QTextLayout>(text, m_font);
    QTextOption option;
    option.setWrapMode(m_wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                       : QTextOption::NoWrap);
    option.setTabStopDistance(m_tabStop);
    layout->setTextOption(option);
    layout->setFormats(ranges);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    int row = 0;
    for (QTextLine textLine = layout->createLine(); textLine.isValid();
         textLine = layout->createLine()) {
        // An unwrapped line gets a width that no text reaches, so it stays one row. Its natural
        // width only ever raises m_widest, which clear does not reset.
        textLine.setLineWidth(m_wrapWidth > 0 ? qreal(m_wrapWidth) : 1.0e7);
        textLine.setPosition(QPointF(0, row * m_lineHeight));
        if (m_wrapWidth == 0)
            m_widest = std::max(m_widest, int(textLine.naturalTextWidth()));
        ++row;
    }
    layout->endLayout();
    QTextLayout *result = layout.get();
    m_lines.insert(line, std::move(layout));
    return result;
}
