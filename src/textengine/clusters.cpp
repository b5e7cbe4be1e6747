#include "clusters.h"

#include "textstore.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

// How far either side of an offset the text is read when its neighbours do not settle the
// question: first a little, then more when no sure boundary turned up. Rules that look
// farther (a long run of flags, hundreds of marks) are cut at the farther reach.
constexpr int NearReach = 32;
constexpr int FarReach = 256;

// Characters that no rule joins to the character before them (no mark, joiner, Hangul
// vowel or trailing consonant, nor a half of a pair): Latin, Greek, most of Cyrillic, kana,
// the common ideographs and the Hangul syllables, which make up most text.
bool startsOnItsOwn(char16_t c)
{
    return c < 0x300 || (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x482) || (c >= 0x48A && c <= 0x52F)
        || (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xFF01 && c <= 0xFF9D);
}

// Characters a rule may join to whatever follows them: halves of pairs, the zero width
// joiner, the prepended concatenation marks and the Hangul leading consonants.
bool mayJoinNext(char16_t c)
{
    return QChar::isSurrogate(c) || c == 0x200D || (c >= 0x600 && c <= 0x605) || c == 0x6DD || c == 0x70F
        || c == 0x890 || c == 0x891 || c == 0x8E2 || c == 0xD4E || (c >= 0x1100 && c <= 0x115F)
        || (c >= 0xA960 && c <= 0xA97F);
}

// A boundary that nothing around it can take away: after and before a control character
// (a line break, a Tab) except inside CR LF, and before a character that starts on its own
// when the one before joins nothing to it.
bool sureBoundary(QChar before, QChar after)
{
    const char16_t a = before.unicode();
    const char16_t b = after.unicode();
    if (a == u'\r' && b == u'\n')
        return false;
    return a < 0x20 || b < 0x20 || (startsOnItsOwn(b) && !mayJoinNext(a));
}

// Scripts whose clusters the boundary finder takes from rules of their own (syllables),
// applied to every character of a run in such a script, the emoji, flags and marks among
// them included: in such a run it would put boundaries inside surrogate pairs.
bool hasOwnClusterRules(char32_t c)
{
    const QChar::Script script = QChar::script(c);
    return (script >= QChar::Script_Devanagari && script <= QChar::Script_Thai) || script == QChar::Script_Tibetan
        || script == QChar::Script_Myanmar || script == QChar::Script_Khmer;
}

// Where the clusters of a stretch of text begin: as the boundary finder has them, except that
// between two characters of which one is not of a script with rules of its own, they are
// where the general rules put them. Those are found in a copy of the stretch whose letters
// of such scripts are plain ASCII letters, which no mark or joiner around them crosses.
class StretchBoundaries
{
public:
    explicit StretchBoundaries(QStringView stretch)
        : m_stretch(stretch)
        , m_finder(QTextBoundaryFinder::Grapheme, stretch)
    {
        for (qsizetype i = 0; i < stretch.size(); ++i) {
            if (hasOwnClusterRules(stretch[i].unicode())) {
                m_general = stretch.toString();
                for (QChar &c : m_general) {
                    if (hasOwnClusterRules(c.unicode()) && !c.isMark())
                        c = u'x';
                }
                m_generalFinder.emplace(QTextBoundaryFinder::Grapheme, m_general);
                break;
            }
        }
    }

    bool at(qsizetype k)
    {
        if (k <= 0 || k >= m_stretch.size())
            return true;
        if (m_stretch[k - 1].isHighSurrogate() && m_stretch[k].isLowSurrogate())
            return false;
        QTextBoundaryFinder &finder = m_generalFinder && !(hasOwnClusterRules(m_stretch[k - 1].unicode())
                                                           && hasOwnClusterRules(m_stretch[k].unicode()))
                                          ? *m_generalFinder
                                          : m_finder;
        finder.setPosition(k);
        return finder.isAtBoundary();
    }

private:
    QStringView m_stretch;
    QTextBoundaryFinder m_finder;
    QString m_general;
    std::optional<QTextBoundaryFinder> m_generalFinder;
};

// The cluster holding at in window (at < size), and whether it was settled inside the
// window: a search that reached an end of the window without a sure boundary takes that
// end as a boundary, which a wider window may undo. The boundary finder reads only the
// stretch between the sure boundaries nearest to at.
struct Found
{
    qsizetype start;
    qsizetype end;
    bool settled;
};

Found aroundIn(QStringView window, qsizetype at, bool startIsText, bool endIsText)
{
    qsizetype from = at;
    while (from > 0 && !sureBoundary(window[from - 1], window[from]))
        --from;
    qsizetype to = at + 1;
    while (to < window.size() && !sureBoundary(window[to - 1], window[to]))
        ++to;
    const bool settled = (from > 0 || startIsText) && (to < window.size() || endIsText);
    if (to - from == 1)
        return {from, to, settled};
    StretchBoundaries boundaries(window.sliced(from, to - from));
    qsizetype start = at - from;
    while (start > 0 && !boundaries.at(start))
        --start;
    qsizetype end = at - from + 1;
    while (end < to - from && !boundaries.at(end))
        ++end;
    return {from + start, from + end, settled};
}

// The cluster around at in a text of size characters, read through window(lo, hi): a
// window reaching NearReach either side, and FarReach when that did not settle it; no
// window starts on the second half of a surrogate pair nor ends on the first.
template<typename Window>
std::pair<qsizetype, qsizetype> aroundAt(qsizetype at, qsizetype size, Window window)
{
    for (const int reach : {NearReach, FarReach}) {
        qsizetype lo = std::max<qsizetype>(at - reach, 0);
        qsizetype hi = std::min<qsizetype>(at + reach + 1, size);
        const auto text = window(lo, hi);
        qsizetype first = 0;
        qsizetype last = text.size();
        if (lo > 0 && text[0].isLowSurrogate())
            ++first;
        if (hi < size && text[last - 1].isHighSurrogate() && lo + last - 1 > at)
            --last;
        const QStringView view = QStringView(text).sliced(first, last - first);
        const Found found = aroundIn(view, at - lo - first, lo + first == 0, lo + last == size);
        if (found.settled || reach == FarReach)
            return {lo + first + found.start, lo + first + found.end};
    }
    return {at, at + 1};
}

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
    const auto [start, end] = aroundAt(offset, size, [&](qsizetype lo, qsizetype hi) {
        return store.mid(int(lo), int(hi - lo));
    });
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
    return aroundAt(offset, size, [&](qsizetype lo, qsizetype hi) { return text.sliced(lo, hi - lo); });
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
