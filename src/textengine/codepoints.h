#pragma once

#include <QStringView>

#include <algorithm>

// Offsets counted in code points, a surrogate pair being one character, next to the UTF-16
// code units that QString and the program count. Assistive technology on the desktop (the
// AT-SPI bus, and the screen readers on it) counts code points, while the toolkit's bridge
// passes a text interface's offsets on as they are; so text controls speak to it in code
// points. Half of a pair without its partner counts as one, as the bridge sends it as a
// character of its own.
namespace CodePoints {

// How many surrogate pairs end at the offsets [from, to) of text: the pairs whose second
// half stands there.
inline int pairsEndingIn(QStringView text, qsizetype from, qsizetype to)
{
    int pairs = 0;
    to = std::min(to, text.size());
    for (qsizetype i = std::max<qsizetype>(from, 1); i < to; ++i)
        pairs += text[i].isLowSurrogate() && text[i - 1].isHighSurrogate();
    return pairs;
}

// The code points of text before units; an offset inside a pair counts from the pair's start.
inline int fromUnits(QStringView text, qsizetype units)
{
    units = std::clamp<qsizetype>(units, 0, text.size());
    return int(units) - pairsEndingIn(text, 1, units + 1);
}

// The offset in units where code point number points starts; the end of text for points
// past it, the start for points below 0.
inline int toUnits(QStringView text, qsizetype points)
{
    qsizetype at = 0;
    for (; points > 0 && at < text.size(); --points)
        at += at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return int(at);
}

// The offset in units where the code point pointsBack before the end of text starts (the
// start of text for more than it holds): the same count as toUnits, walked from the end.
inline int toUnitsFromEnd(QStringView text, qsizetype pointsBack)
{
    qsizetype at = text.size();
    for (; pointsBack > 0 && at > 0; --pointsBack)
        at -= at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate() ? 2 : 1;
    return int(at);
}

} // namespace CodePoints
