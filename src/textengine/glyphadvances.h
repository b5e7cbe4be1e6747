#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <array>
#include <vector>

// How far each character moves the pen in a regular and a bold font, looked up once per
// character and kept. Estimates the width of text far faster than shaping it; for the
// fonts a markup editor uses the estimate is exact, and shaping corrects it where not.
class GlyphAdvances
{
public:
    GlyphAdvances() { setFonts(QFont(), QFont()); }
    void setFonts(const QFont &regular, const QFont &bold);

    qreal advance(QChar c, bool bold)
    {
        float &known = m_bmp[bold][c.unicode()];
        if (known < 0)
            known = float(measure(c, bold));
        return known;
    }
    qreal advance(char32_t codePoint, bool bold); // for characters beyond the first plane

private:
    qreal measure(QChar c, bool bold) const;

    std::array<QFontMetricsF, 2> m_metrics{QFontMetricsF(QFont()), QFontMetricsF(QFont())};
    std::array<std::vector<float>, 2> m_bmp;
    std::array<QHash<char32_t, qreal>, 2> m_astral;
};
