#pragma once

#include <QChar>

// The boundaries between characters that two neighbouring UTF-16 units settle on their own,
// without the character properties or any text farther away: most of what a page holds.
namespace ClusterStarts {

// Characters that no rule joins to the character before them (no mark, joiner, Hangul
// vowel or trailing consonant, nor a half of a pair): Latin, Greek, most of Cyrillic, kana,
// the common ideographs and the Hangul syllables, which make up most text.
inline bool startsOnItsOwn(char16_t c)
{
    return c < 0x300 || (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x482) || (c >= 0x48A && c <= 0x52F)
        || (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xFF01 && c <= 0xFF9D);
}

// Characters a rule may join to whatever follows them: halves of pairs, the zero width
// joiner, the prepended concatenation marks and the Hangul leading consonants.
inline bool mayJoinNext(char16_t c)
{
    return QChar::isSurrogate(c) || c == 0x200D || (c >= 0x600 && c <= 0x605) || c == 0x6DD || c == 0x70F
        || c == 0x890 || c == 0x891 || c == 0x8E2 || c == 0xD4E || (c >= 0x1100 && c <= 0x115F)
        || (c >= 0xA960 && c <= 0xA97F);
}

// A boundary that nothing around it can take away: after and before a control character
// (a line break, a Tab) except inside CR LF, and before a character that starts on its own
// when the one before joins nothing to it.
inline bool sureBoundary(QChar before, QChar after)
{
    const char16_t a = before.unicode();
    const char16_t b = after.unicode();
    if (a == u'\r' && b == u'\n')
        return false;
    return a < 0x20 || b < 0x20 || (startsOnItsOwn(b) && !mayJoinNext(a));
}

} // namespace ClusterStarts
