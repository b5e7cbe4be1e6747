/*
 * Uses the cluster that Clusters::previous finds before the caret. Only a cluster of several code
 * points that holds an emoji property is removed whole; otherwise the start steps back one code
 * point, which is two units for a surrogate pair or a CR LF.
 */
#include "backspace.h"

#include "clusters.h"
#include "textstore.h"

#include <QList>

#include <unicode/uchar.h>

#include <algorithm>

namespace {

// Code points that make the character holding them an emoji sequence.
bool makesEmojiSequence(char32_t c)
{
    const UChar32 point = UChar32(c);
    return u_hasBinaryProperty(point, UCHAR_EXTENDED_PICTOGRAPHIC) || u_hasBinaryProperty(point, UCHAR_REGIONAL_INDICATOR)
        || u_hasBinaryProperty(point, UCHAR_EMOJI_MODIFIER) || u_hasBinaryProperty(point, UCHAR_VARIATION_SELECTOR)
        || c == 0x20E3 // the keycap's enclosing mark
        || (c >= 0xE0020 && c <= 0xE007F); // tags
}

bool isEmojiSequence(QStringView character)
{
    const QList<uint> points = character.toUcs4();
    // A single code point never counts as a sequence: a lone astral emoji falls through and goes
    // as its surrogate pair.
    return points.size() > 1
        && std::any_of(points.begin(), points.end(), [](uint point) { return makesEmojiSequence(char32_t(point)); });
}

} // namespace

int backspaceStart(const TextStore &store, int offset)
{
    offset = std::clamp(offset, 0, store.length());
    if (offset == 0)
        return 0;
    const int start = Clusters::previous(store, offset);
    // "e" followed by U+0301 is a two-unit cluster with no emoji point, so only the accent at
    // offset - 1 goes.
    if (offset - start > 1 && isEmojiSequence(store.mid(start, offset - start)))
        return start;
    const QChar before = store.at(offset - 1);
    if (offset >= 2) {
        const QChar first = store.at(offset - 2);
        if ((first == u'\r' && before == u'\n') || (first.isHighSurrogate() && before.isLowSurrogate()))
            return offset - 2;
    }
    return offset - 1;
}
