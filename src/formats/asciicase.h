#pragma once

#include <QStringView>


// Markup names (tags, script and style openings, keywords such as EMPTY) ignore the case of
// the ASCII letters only, as browsers do. Qt's own case-insensitive comparisons fold every
// letter of Unicode, so they take "ſcript" (long s) or "<\u212A>" (Kelvin sign) for "script"
// and "<k>"; these never do.
namespace AsciiCase {

constexpr char16_t lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool equal(QStringView a, QStringView b);
// First occurrence of needle at from or later; -1 when none.
qsizetype indexOf(QStringView text, QStringView needle, qsizetype from = 0);
// Last occurrence starting at from or earlier; -1 when none.
qsizetype lastIndexOf(QStringView text, QStringView needle, qsizetype from);
inline bool contains(QStringView text, QStringView needle) { return indexOf(text, needle) >= 0; }
// Ascending order of the texts with ASCII letters taken as lower case.
bool less(QStringView a, QStringView b);

} // namespace AsciiCase
