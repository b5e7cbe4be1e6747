/*
 * Case-insensitive comparison and search for markup names; only A to Z are folded, through lower,
 * so no other Unicode letter ever matches an ASCII one.
 */
#include "asciicase.h"

#include <algorithm>

namespace AsciiCase {

namespace {

// The caller keeps at plus the needle's length within text, as the size check in equal and the
// last bound in indexOf do.
bool matchesAt(QStringView text, qsizetype at, QStringView needle)
{
    for (qsizetype i = 0; i < needle.size(); ++i) {
        if (lower(text[at + i].unicode()) != lower(needle[i].unicode()))
            return false;
    }
    return true;
}

bool isAsciiLetter(QChar c)
{
    const char16_t l = lower(c.unicode());
    return l >= u'a' && l <= u'z';
}

} // namespace

bool equal(QStringView a, QStringView b)
{
    return a.size() == b.size() && matchesAt(a, 0, b);
}

qsizetype indexOf(QStringView text, QStringView needle, qsizetype from)
{
    from = std::max<qsizetype>(from, 0);
    // An empty needle is found at from itself, even at the very end of text.
    if (needle.isEmpty())
        return from <= text.size() ? from : -1;
    // Negative when the needle is longer than text, so the loop never runs and -1 results.
    const qsizetype last = text.size() - needle.size();
    // A first character without case lets the exact search skip ahead.
    const QChar first = needle.front();
    const bool skip = !isAsciiLetter(first);
    for (qsizetype at = from; at <= last; ++at) {
        if (skip) {
            at = text.indexOf(first, at);
            if (at < 0 || at > last)
                return -1;
        }
        if (matchesAt(text, at, needle))
            return at;
    }
    return -1;
}

qsizetype lastIndexOf(QStringView text, QStringView needle, qsizetype from)
{
    // Clamped so a match at from still fits: text "abcd", needle "cd", from 9 gives 2.
    from = std::min(from, text.size() - needle.size());
    if (from < 0)
        return -1;
    if (needle.isEmpty())
        return from;
    const QChar first = needle.front();
    const bool skip = !isAsciiLetter(first);
    for (qsizetype at = from; at >= 0; --at) {
        if (skip) {
            at = text.lastIndexOf(first, at);
            if (at < 0)
                return -1;
        }
        if (matchesAt(text, at, needle))
            return at;
    }
    return -1;
}

bool less(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = lower(a[i].unicode());
        const char16_t y = lower(b[i].unicode());
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

} // namespace AsciiCase
