/*
 * setFonts empties both per-weight caches: a 65536-entry table where -1 means not yet measured,
 * and a hash for code points beyond the first plane.
 */
#include "glyphadvances.h"

void GlyphAdvances::setFonts(const QFont &regular, const QFont &bold)
{
    m_metrics = {QFontMetricsF(regular), QFontMetricsF(bold)};
    for (auto &table : m_bmp)
        table.assign(0x10000, -1.0f);
    for (auto &table : m_astral)
        table.clear();
}

qreal GlyphAdvances::measure(QChar c, bool bold) const
{
    // Combining marks sit on the character before them.
    if (c.isMark() || c.isSurrogate())
        return 0;
    return m_metrics[bold].horizontalAdvance(c);
}

qreal GlyphAdvances::advance(char32_t codePoint, bool bold)
{
    auto it = m_astral[bold].constFind(codePoint);
    if (it == m_astral[bold].cend())
        it = m_astral[bold].insert(codePoint, m_metrics[bold].horizontalAdvance(QString::fromUcs4(&codePoint, 1)));
    return *it;
}
