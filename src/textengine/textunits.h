#pragma once

#include <QAccessible>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <utility>

// The pieces of a text that screen readers ask a text control for, by boundary: a character,
// a word, a sentence, a line. Every text control of the program finds them the same way, in
// one pass of a boundary finder, however the text is made and wherever the offset falls.
namespace TextUnits {

// The unit of kind that offset is in: from the last boundary at or before offset to the
// first one after it. At the end of the text it is the empty unit there.
std::pair<int, int> unitAt(QStringView text, int offset, QTextBoundaryFinder::BoundaryType kind);

// A one-line text (a field) as readers ask for it: characters are what the user sees as one
// (a surrogate pair, a letter with its marks, a flag), found as in the document pane (see
// Clusters), words and sentences as the boundary finder finds them, and a line, a paragraph
// or no boundary at all give the whole text. Offsets out of the text are taken as its
// nearest end. The unit before or after the one at offset is (-1, -1) when there is none.
std::pair<int, int> fieldUnitAt(QStringView text, int offset, QAccessible::TextBoundaryType type);
std::pair<int, int> fieldUnitBefore(QStringView text, int offset, QAccessible::TextBoundaryType type);
std::pair<int, int> fieldUnitAfter(QStringView text, int offset, QAccessible::TextBoundaryType type);

} // namespace TextUnits
