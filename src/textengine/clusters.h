#pragma once

#include <QStringView>

#include <utility>

class TextStore;

// Where the characters a user sees as one begin and end: grapheme clusters by Unicode's
// rules, such as a surrogate pair, a letter with its combining marks, an emoji with its skin
// tone or joined to others, a flag, a syllable of Hangul jamo, a CR LF pair. The caret, the
// selection and the mouse stop only between them. Each answer reads only the text near the
// offset asked about (a few hundred characters at most, and three in plain ASCII), however
// long the line or the text; a cluster longer than that reach (a letter under hundreds of
// marks) comes in pieces, none of which splits a surrogate pair. Flags alone are paired from
// the start of their run, however long: the run is read back to its start.
namespace Clusters {

// The cluster that holds offset, [start, end) with start <= offset < end; (length, length)
// at the end of the text. Offsets out of the text are taken as its nearest end.
std::pair<int, int> around(const TextStore &store, int offset);
bool isBoundary(const TextStore &store, int offset);
// offset when a cluster starts there, else the start of the cluster it falls inside
// (towardsEnd: its end).
int snap(const TextStore &store, int offset, bool towardsEnd);
// The start of the cluster before offset (0 at the start) and the end of the one at it
// (the length at the end).
int previous(const TextStore &store, int offset);
int next(const TextStore &store, int offset);

// The same for a text held whole.
std::pair<qsizetype, qsizetype> around(QStringView text, qsizetype offset);
bool isBoundary(QStringView text, qsizetype offset);

} // namespace Clusters
