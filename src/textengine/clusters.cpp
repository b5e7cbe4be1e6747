#include "clusters.h"

#include "clusterstarts.h"
#include "textstore.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

using ClusterStarts::sureBoundary;

namespace {

// How far either side of an offset the text is read to find where its cluster starts and
// ends for certain: first a little, then more. A cluster longer than the farther reach (a
// letter under hundreds of marks) is cut there. A run of flags is the exception: how its
// letters pair up is counted from its start, however far back that lies.
constexpr qsizetype NearReach = 32;
constexpr qsizetype FarReach = 256;

bool isRegionalIndicator(QChar high, QChar low)
{
    return high.unicode() == 0xD83C && low.unicode() >= 0xDDE6 && low.unicode() <= 0xDDFF;
}

bool isControlClass(int cls)
{
    return cls == U_GCB_CONTROL || cls == U_GCB_CR || cls == U_GCB_LF;
}

// A boundary between the code points before and after that no text before them can take
// away. Only three rules look past the two: an emoji joined by a zero width joiner, pairs of
// regional indicators, and (in newer Unicode) conjuncts of Indic consonants, whose joining
// characters are extending marks. A boundary is taken as certain only after a character no
// such rule starts from, before one that every rule breaks before unless the one before
// holds it.
bool certainBoundary(char32_t before, char32_t after)
{
    const int a = u_getIntPropertyValue(UChar32(before), UCHAR_GRAPHEME_CLUSTER_BREAK);
    const int b = u_getIntPropertyValue(UChar32(after), UCHAR_GRAPHEME_CLUSTER_BREAK);
    if (a == U_GCB_CR && b == U_GCB_LF)
        return false;
    if (isControlClass(a) || isControlClass(b))
        return true;
    switch (b) {
    case U_GCB_OTHER:
    case U_GCB_PREPEND:
    case U_GCB_L:
    case U_GCB_LV:
    case U_GCB_LVT:
    case U_GCB_REGIONAL_INDICATOR:
        break;
    default:
        return false;
    }
    switch (a) {
    case U_GCB_OTHER:
    case U_GCB_LV:
    case U_GCB_LVT:
    case U_GCB_V:
    case U_GCB_T:
    case U_GCB_SPACING_MARK:
        return true;
    case U_GCB_REGIONAL_INDICATOR:
        return b != U_GCB_REGIONAL_INDICATOR;
    default:
        return false;
    }
}

char32_t pointBefore(QStringView text, qsizetype at)
{
    if (at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], text[at - 1]);
    return text[at - 1].unicode();
}

char32_t pointAt(QStringView text, qsizetype at)
{
    if (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}

// What the text says of the place between at - 1 and at (0 < at < size).
enum class Place { Boundary, BetweenIndicators, Unsure };

Place placeAt(QStringView text, qsizetype at)
{
    if (sureBoundary(text[at - 1], text[at]))
        return Place::Boundary;
    if (text[at - 1].isHighSurrogate() && text[at].isLowSurrogate())
        return Place::Unsure; // inside a pair: never a boundary, nor a place to start from
    if (at >= 2 && at + 1 < text.size() && isRegionalIndicator(text[at - 2], text[at - 1])
        && isRegionalIndicator(text[at], text[at + 1]))
        return Place::BetweenIndicators;
    return certainBoundary(pointBefore(text, at), pointAt(text, at)) ? Place::Boundary : Place::Unsure;
}

// A run of regional indicators counted in a store's text as it was at revision: [start, end)
// holds nothing but indicators, and none stands just before start. A walk along a long run
// (a caret key after another, the layout of a line of flags) reads the run once.
struct CountedRun
{
    quint64 revision = 0;
    qsizetype start = 0;
    qsizetype end = 0;
};
thread_local CountedRun lastCounted;

// Regional indicators pair up from the start of their run: a boundary falls between two of
// them when an even number of the run stands before it. How many of them end at at.
template<typename Text>
qsizetype indicatorsBefore(const Text &text, qsizetype at)
{
    const quint64 revision = text.revision();
    const bool known = revision != 0 && lastCounted.revision == revision;
    if (known && lastCounted.start <= at && at <= lastCounted.end && (at - lastCounted.start) % 2 == 0)
        return (at - lastCounted.start) / 2;
    const qsizetype knownEnd = known && lastCounted.end <= at ? lastCounted.end : -1;
    constexpr qsizetype Chunk = 4096;
    qsizetype start = at;
    while (start >= 2) {
        const qsizetype lo = std::max<qsizetype>(start - Chunk, 0);
        const auto held = text.read(lo, start);
        const QStringView chunk(held);
        qsizetype i = chunk.size();
        while (i >= 2 && lo + i != knownEnd && isRegionalIndicator(chunk[i - 2], chunk[i - 1]))
            i -= 2;
        if (lo + i == knownEnd) {
            start = lastCounted.start;
            break;
        }
        start = lo + i;
        if (i >= 2 || lo == 0)
            break;
        // The chunk held nothing but indicators: read on before it.
    }
    if (revision != 0)
        lastCounted = {revision, start, at};
    return (at - start) / 2;
}

struct Found
{
    qsizetype start;
    qsizetype end;
    bool settled; // false: a search ran to an end of the window before an end of the text
};

// Where the cluster holding at ends, from the character boundaries of ICU over the stretch
// [from, to), which starts at a boundary and ends at one or at the window's end.
std::pair<qsizetype, qsizetype> clusterInStretch(QStringView window, qsizetype from, qsizetype to, qsizetype at)
{
    struct CloseIterator
    {
        void operator()(UBreakIterator *it) const { ubrk_close(it); }
    };
    thread_local const std::unique_ptr<UBreakIterator, CloseIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator *it = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        return std::unique_ptr<UBreakIterator, CloseIterator>(U_SUCCESS(status) ? it : nullptr);
    }();
    const qsizetype pointEnd = at + (window[at].isHighSurrogate() && at + 1 < to && window[at + 1].isLowSurrogate() ? 2 : 1);
    if (!iterator)
        return {at, pointEnd};
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator.get(), reinterpret_cast<const UChar *>(window.utf16() + from), int32_t(to - from), &status);
    if (U_FAILURE(status))
        return {at, pointEnd};
    const int32_t end = ubrk_following(iterator.get(), int32_t(at - from));
    const int32_t start = ubrk_previous(iterator.get());
    if (end == UBRK_DONE || start == UBRK_DONE)
        return {at, pointEnd};
    return {from + start, from + end};
}

// The cluster holding at in window (at < size, not on the second half of a pair), whose first
// and last characters are the text's when startIsText and endIsText. The stretch handed to
// ICU starts at a boundary that nothing before it can take away: at a sure one found by
// walking back, or where the run of flags the walk met pairs up.
template<typename Text>
Found clusterIn(const Text &text, qsizetype lo, QStringView window, qsizetype at, bool startIsText, bool endIsText)
{
    qsizetype from = at;
    bool startSettled = startIsText;
    while (from > 0) {
        const Place place = placeAt(window, from);
        if (place == Place::Boundary) {
            startSettled = true;
            break;
        }
        if (place == Place::BetweenIndicators) {
            const qsizetype before = indicatorsBefore(text, lo + from);
            if (before % 2 == 0) {
                startSettled = true;
                break;
            }
            from -= 2;
            if (before > 1) { // between the two indicators before, an even number stands
                startSettled = true;
                break;
            }
            continue;
        }
        --from;
    }

    qsizetype to = at + 1;
    bool endSettled = endIsText;
    while (to < window.size()) {
        const Place place = placeAt(window, to);
        if (place == Place::Boundary) {
            endSettled = true;
            break;
        }
        if (place == Place::BetweenIndicators) {
            // from is a boundary: the pairs of a run that starts before it start at it.
            qsizetype run = to;
            while (run - 2 >= from && isRegionalIndicator(window[run - 2], window[run - 1]))
                run -= 2;
            if ((to - run) % 4 == 0) {
                endSettled = true;
                break;
            }
        }
        ++to;
    }
    const bool settled = startSettled && endSettled;
    if (to - from == 1 || (to - from == 2 && window[from].isHighSurrogate() && window[from + 1].isLowSurrogate()))
        return {from, to, settled};
    const auto [start, end] = clusterInStretch(window, from, to, at);
    return {start, end, settled};
}

// The cluster around at in a text of size characters, read through text.read(lo, hi): a
// window reaching NearReach either side, and FarReach when that did not settle it; no
// window starts on the second half of a surrogate pair nor ends on the first.
template<typename Text>
std::pair<qsizetype, qsizetype> aroundAt(const Text &text, qsizetype at, qsizetype size)
{
    for (const qsizetype reach : {NearReach, FarReach}) {
        // One character more either side, to see whether the window's ends split a pair.
        const qsizetype lo = std::max<qsizetype>(at - reach - 1, 0);
        const qsizetype hi = std::min<qsizetype>(at + reach + 2, size);
        const auto held = text.read(lo, hi);
        const QStringView read(held);
        qsizetype first = lo > 0 && !(read[0].isHighSurrogate() && read[1].isLowSurrogate()) ? 1 : 0;
        qsizetype last = read.size();
        if (hi < size && !(read[last - 2].isHighSurrogate() && read[last - 1].isLowSurrogate()))
            --last;
        const QStringView window = read.sliced(first, last - first);
        qsizetype offset = at - lo - first;
        if (offset > 0 && window[offset].isLowSurrogate() && window[offset - 1].isHighSurrogate())
            --offset;
        const Found found = clusterIn(text, lo + first, window, offset, lo + first == 0, lo + last == size);
        if (found.settled || reach == FarReach)
            return {lo + first + found.start, lo + first + found.end};
    }
    return {at, at + 1};
}

struct StoreText
{
    const TextStore &store;
    QString read(qsizetype lo, qsizetype hi) const { return store.mid(int(lo), int(hi - lo)); }
    quint64 revision() const { return store.revision(); }
};

// A text held whole, of which nothing is remembered between calls: it may change unseen.
struct ViewText
{
    QStringView text;
    QStringView read(qsizetype lo, qsizetype hi) const { return text.sliced(lo, hi - lo); }
    quint64 revision() const { return 0; }
};

} // namespace

namespace Clusters {

std::pair<int, int> around(const TextStore &store, int offset)
{
    const int size = store.length();
    offset = std::clamp(offset, 0, size);
    if (offset == size)
        return {size, size};
    // Most characters of markup settle it from their neighbours alone.
    const QChar c = store.at(offset);
    if (offset == 0 || sureBoundary(store.at(offset - 1), c)) {
        if (offset + 1 == size)
            return {offset, size};
        const QChar after = store.at(offset + 1);
        if (sureBoundary(c, after))
            return {offset, offset + 1};
        if (c == u'\r' && after == u'\n')
            return {offset, offset + 2};
    }
    const auto [start, end] = aroundAt(StoreText{store}, offset, size);
    return {int(start), int(end)};
}

bool isBoundary(const TextStore &store, int offset)
{
    if (offset <= 0 || offset >= store.length())
        return true;
    if (sureBoundary(store.at(offset - 1), store.at(offset)))
        return true;
    return around(store, offset).first == offset;
}

int snap(const TextStore &store, int offset, bool towardsEnd)
{
    offset = std::clamp(offset, 0, store.length());
    if (offset == 0 || offset == store.length() || sureBoundary(store.at(offset - 1), store.at(offset)))
        return offset;
    const auto [start, end] = around(store, offset);
    if (start == offset)
        return offset;
    return towardsEnd ? end : start;
}

int previous(const TextStore &store, int offset)
{
    if (offset <= 0)
        return 0;
    return around(store, std::min(offset, store.length()) - 1).first;
}

int next(const TextStore &store, int offset)
{
    return around(store, std::max(offset, 0)).second;
}

std::pair<qsizetype, qsizetype> around(QStringView text, qsizetype offset)
{
    const qsizetype size = text.size();
    offset = std::clamp<qsizetype>(offset, 0, size);
    if (offset == size)
        return {size, size};
    return aroundAt(ViewText{text}, offset, size);
}

bool isBoundary(QStringView text, qsizetype offset)
{
    if (offset <= 0 || offset >= text.size())
        return true;
    if (sureBoundary(text[offset - 1], text[offset]))
        return true;
    return around(text, offset).first == offset;
}

} // namespace Clusters
