#include "colourcoding.h"

#include "markupchars.h"

#include "formats/asciicase.h"

#include <QHash>

#include <algorithm>

namespace {

const QString shortNames = QStringLiteral(
    "<B<C<D<E<FRAM<G<H<IFRAM<J<K<L<M<NOFRAME<O<P<Q<R<S<TABL<TFOO<TBOD<U<V<W<X<Y<Z"
    "</B</C</D</E</FRAM</G</H</IFRAM</J</K</L</M</NOFRAME</O</P</Q</R</S</TABL</TFOO</TBOD</U</V</W</X</Y</Z");
const QString scriptOpening = QStringLiteral("<script");
const QString styleOpening = QStringLiteral("<style");
const QString linkNames = QStringLiteral("<A </A");
const QString tableNames = QStringLiteral(
    "<TABLE<TD<TR<TFOOT<THEAD<COLGROUP<COL<TH<TBODY</TABLE</TD</TR</TFOOT</THEAD</COLGROUP</TH</TBODY");
const QString frameNames = QStringLiteral("<FRAMESET<FRAME<IFRAME<NOFRAMES</FRAMESET</IFRAME</NOFRAMES");
const QString aspOpening = QStringLiteral("<%");

enum class NameKind : quint8 { Short, Script, Style, Link, Table, Frame, Asp, Other };

NameKind classifyName(QStringView name)
{
    const auto in = [&](const QString &list) { return AsciiCase::contains(list, name); };
    if (in(shortNames))
        return NameKind::Short;
    if (in(scriptOpening))
        return NameKind::Script;
    if (in(styleOpening))
        return NameKind::Style;
    if (in(linkNames))
        return NameKind::Link;
    if (in(tableNames))
        return NameKind::Table;
    if (in(frameNames))
        return NameKind::Frame;
    if (in(aspOpening))
        return NameKind::Asp;
    return NameKind::Other;
}

// Tag names repeat throughout a page; short ASCII ones are looked up by a packed key.
class NameKinds
{
public:
    NameKind of(QStringView name)
    {
        if (name.size() > 8)
            return classifyName(name);
        quint64 key = quint64(name.size()) << 60;
        for (int i = 0; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            if (c >= 128)
                return classifyName(name);
            key |= quint64(c >= 'A' && c <= 'Z' ? c + 32 : c) << (7 * i);
        }
        auto it = m_known.constFind(key);
        if (it == m_known.cend())
            it = m_known.insert(key, classifyName(name));
        return *it;
    }

private:
    QHash<quint64, NameKind> m_known;
};

// The text being coloured: the whole document, or in range mode the inserted range, with
// everything indexed as in the whole document. It is read where it lies, a stretch at a
// time (see MarkupChars::stretchAt), never copied whole.
class Scan
{
public:
    Scan(const MarkupChars &chars, int from, int to) : m_chars(chars), m_from(from), m_to(to) {}

    // The first needle lying wholly in the scanned text between from and end (-1: its end).
    // Its first character is searched for, and the rest compared where it stands: in
    // markup the needles' first characters are rare.
    int indexOf(QStringView needle, int from, int end = -1)
    {
        const int n = int(needle.size());
        const int limit = end < 0 ? m_to : std::min(end, m_to);
        for (int pos = std::max(from, m_from); pos + n <= limit;) {
            const QStringView here = stretchFrom(pos, limit);
            if (here.isEmpty())
                return -1;
            for (qsizetype i = here.indexOf(needle.front()); i >= 0 && pos + i + n <= limit;
                 i = here.indexOf(needle.front(), i + 1)) {
                if (startsWith(int(pos + i), needle))
                    return int(pos + i);
            }
            pos += int(here.size());
        }
        return -1;
    }
    QChar at(int pos)
    {
        if (pos >= m_stretchStart && pos < m_stretchStart + m_stretch.size())
            return m_stretch[pos - m_stretchStart];
        return m_chars.at(pos);
    }
    bool startsWith(int pos, QStringView prefix)
    {
        if (pos < m_from || pos + prefix.size() > m_to)
            return false;
        for (int i = 0; i < prefix.size(); ++i) {
            if (at(pos + i) != prefix[i])
                return false;
        }
        return true;
    }
    // The construct's name: its text up to the first blank, Tab or carriage return, or up to
    // its last character when it has none of them. Copied only when it lies in two stretches.
    QStringView constructName(int open, int last)
    {
        int end = open;
        while (end < last) {
            const QStringView here = stretchFrom(end, last);
            if (here.isEmpty())
                break;
            const qsizetype blank = std::find_if(here.begin(), here.end(), [](QChar c) {
                return c == u' ' || c == u'\t' || c == u'\r';
            }) - here.begin();
            end += int(blank);
            if (blank < here.size())
                break;
        }
        if (open >= m_stretchStart && end <= m_stretchStart + m_stretch.size())
            return m_stretch.sliced(open - m_stretchStart, end - open);
        m_joined = m_chars.mid(open, end - open);
        return m_joined;
    }
    // Searches the whole document, beyond the scanned text too, ignoring ASCII case.
    int findInDocument(QStringView needle, int from) const
    {
        return m_chars.findAnyCase(needle, from);
    }

private:
    // The scanned text from pos, up to limit, as far as it lies in one stretch.
    QStringView stretchFrom(int pos, int limit)
    {
        if (pos < m_stretchStart || pos >= m_stretchStart + m_stretch.size()) {
            m_stretch = m_chars.stretchAt(pos);
            m_stretchStart = pos;
        }
        const QStringView rest = m_stretch.sliced(pos - m_stretchStart);
        return rest.first(std::min<qsizetype>(rest.size(), std::max(limit - pos, 0)));
    }

    const MarkupChars &m_chars;
    int m_from;
    int m_to;
    QStringView m_stretch; // the stretch last read, from m_stretchStart on
    int m_stretchStart = 0;
    QString m_joined;      // a name that lay in two stretches
};

// The stretch colour coding works on: the whole text, or in range mode the text just
// inserted, in which only constructs that end before end are coloured.
struct Range
{
    bool whole = true;
    int from = 0;
    int to = 0;  // the text scanned
    int end = 0; // the end of the range as requested, within the text or not
};

Range rangeOf(const ColourRequest &request, int length)
{
    if (request.textLength == 0)
        return {true, 0, length, length};
    const int from = std::clamp(request.textStart, 0, length);
    const int end = request.textStart + request.textLength;
    return {false, from, std::clamp(end, from, length), end};
}

// The last character of the construct whose "<" is at open, or -1 when nothing closes it.
int constructEnd(Scan &scan, int open)
{
    if (scan.startsWith(open, u"<%")) {
        const int close = scan.indexOf(u"%>", open + 1);
        return close < 0 ? -1 : close + 1;
    }
    if (scan.startsWith(open, u"<!--")) {
        const int close = scan.indexOf(u"-->", open + 1);
        return close < 0 ? -1 : close + 2;
    }
    // A tag ends at the first ">" that does not close a server block inside it.
    for (int next = open + 1;;) {
        const int close = scan.indexOf(u">", next);
        if (close < 0)
            return -1;
        if (scan.at(close - 1) != u'%')
            return close;
        next = close + 1;
    }
}

// Tag runs the plan holds before it is handed on in part (see ColourFlush): a megabyte,
// and a flush for every few hundred kilobytes of a tag-dense page.
constexpr std::size_t FlushRuns = 1 << 16;

void flushPlan(ColourPlan &plan, int upTo, const ColourFlush &flush)
{
    flush(plan, upTo);
    const auto passed = [upTo](const FormatRun &run) { return run.start + run.length <= upTo; };
    std::erase_if(plan.tags, passed);
    // Server blocks are in order and never overlap: those passed lie at the front.
    plan.serverBlocks.erase(plan.serverBlocks.begin(),
                            std::find_if_not(plan.serverBlocks.begin(), plan.serverBlocks.end(), passed));
    plan.from = upTo;
}

// The tag pass: each construct, from its "<" to its last character, takes the colour of its
// kind, and the body of a script or style element the comment colour up to its closing tag.
// Counts the constructs met; gives where the last selection made starts, or -1.
int passTags(Scan &scan, const Range &range, int length, const ColourScheme &scheme, ColourPlan &plan,
             const ColourFlush &flush)
{
    NameKinds kinds;
    int lastSelection = -1;
    const auto colour = [&](int start, int end, ColorValue value) {
        if (end > start)
            plan.tags.push_back({start, end - start, CharFormat::ColorMask, value});
    };
    for (int search = range.from;;) {
        // Every run still to come starts at search or later.
        if (flush && plan.tags.size() >= FlushRuns && search > plan.from)
            flushPlan(plan, search, flush);
        const int open = scan.indexOf(u"<", search);
        if (open < 0 || (!range.whole && open >= range.end))
            break;
        ++plan.constructs;
        const int last = constructEnd(scan, open);
        if (last < 0 || (!range.whole && last >= range.end))
            break;
        lastSelection = open;
        search = last;
        if (scheme.codingOff)
            continue;

        if (scan.indexOf(u"<!--", open, last + 1) >= 0) {
            colour(open, last + 1, scheme.comments);
            continue;
        }
        const NameKind kind = kinds.of(scan.constructName(open, last));
        if (kind == NameKind::Script || kind == NameKind::Style) {
            colour(open, last + 1, scheme.other);
            const int close = scan.findInDocument(kind == NameKind::Script ? u"</script>" : u"</style>", last + 1);
            colour(last + 1, close < 0 ? length : close, scheme.comments);
            lastSelection = last + 1;
            // An unclosed body runs to the end of the text, and so does this pass.
            if (close < 0)
                break;
            search = close - 1;
            continue;
        }
        switch (kind) {
        case NameKind::Short:
        case NameKind::Other: colour(open, last + 1, scheme.other); break;
        case NameKind::Link: colour(open, last + 1, scheme.links); break;
        case NameKind::Table: colour(open, last + 1, scheme.tables); break;
        case NameKind::Frame: colour(open, last + 1, scheme.frames); break;
        default: break; // server blocks get their colour from the next pass
        }
    }
    return lastSelection;
}

// The server block pass: each block from "<%" to "%>" takes the server-block colour, and
// bold when the scheme says so. Gives where the last block starts, else lastSelection.
int passServerBlocks(Scan &scan, const Range &range, int length, const ColourScheme &scheme, ColourPlan &plan,
                     int lastSelection)
{
    const quint32 mask = (scheme.codingOff ? 0u : CharFormat::ColorMask) | (scheme.aspBold ? CharFormat::BoldBit : 0u);
    const quint32 value = CharFormat::pack(scheme.asp, true);
    for (int next = range.from; next < length;) {
        const int open = scan.indexOf(u"<%", next);
        if (open < 0 || (!range.whole && open >= range.end))
            break;
        const int close = scan.indexOf(u"%>", open + 1);
        if (close < 0 || (!range.whole && close >= range.end))
            break;
        lastSelection = open;
        if (mask)
            plan.serverBlocks.push_back({open, close + 2 - open, mask, value});
        next = close + 1;
    }
    return lastSelection;
}

} // namespace

ColourPlan colourCode(const MarkupChars &text, const ColourScheme &scheme, const ColourRequest &request,
                      const ColourFlush &flush)
{
    ColourPlan plan;
    const int length = text.length();
    const Range range = rangeOf(request, length);
    plan.from = range.from;
    if (range.whole) {
        plan.to = length;
        plan.base = CharFormat::pack(scheme.plain, false);
    }
    if (text.find(u"<", 0) < 0) {
        plan.anyTag = false;
        return plan;
    }

    int lastSelection = -1;
    if (!request.scriptDocument) {
        Scan scan(text, range.from, range.to);
        // The server blocks, painted over the tags, are all known before the tags are
        // handed on in parts; they are few beside the tags.
        const int lastBlock = passServerBlocks(scan, range, length, scheme, plan, -1);
        lastSelection = passTags(scan, range, length, scheme, plan, flush);
        if (lastBlock >= 0)
            lastSelection = lastBlock;
    }

    // Runs were found in order; a script body may reach past the range.
    if (!range.whole) {
        plan.to = std::max({range.to, plan.from, plan.tags.empty() ? 0 : plan.tags.back().start + plan.tags.back().length});
        // The caret goes after the inserted text; after an inserted pair of tags, to the
        // second, so that what is typed next goes between them.
        plan.caret = plan.constructs == 2 && lastSelection >= 0 ? lastSelection : range.end;
    }
    return plan;
}
