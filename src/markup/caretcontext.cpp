#include "caretcontext.h"

#include "markupchars.h"

#include "formats/asciicase.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int Window = 14000;
constexpr int Reach = 12000;
constexpr int Unopened = 1000000;
constexpr int Unclosed = 1000000;
constexpr int UnclosedTag = 100000;

constexpr auto Exact = Qt::CaseSensitive;
// Ignores the case of ASCII letters only.
constexpr auto AnyCase = Qt::CaseInsensitive;

// The text being classified, with one blank after it, indexed from 1. Searches answer 0
// for none.
class WorkingText
{
public:
    virtual ~WorkingText() = default;
    virtual int size() const = 0;
    // First occurrence starting at from or later.
    virtual int find(QStringView needle, int from, Qt::CaseSensitivity cs) const = 0;
    // Last occurrence lying wholly within the first k characters.
    virtual int findLastWithin(QStringView needle, int k, Qt::CaseSensitivity cs) const = 0;
    virtual QChar at(int index) const = 0;
};

// Where each "<" of the first characters of a text stands. Every construct searched for
// backwards opens with one, and a page has far fewer of them than characters: with the
// index, the five or more backward searches of one classification cost a single pass over
// the text instead of one each, which a key pays twice. Those that may open a server
// block, a comment, a script or a style are kept apart too, since tags outnumber them.
class OpenerIndex
{
public:
    OpenerIndex(QStringView text, int limit)
    {
        // A plain walk: on markup, "<" comes too often for a search call per one to pay.
        const qsizetype end = std::clamp<qsizetype>(limit, 0, text.size());
        const char16_t *chars = text.utf16();
        for (qsizetype at = 0; at < end; ++at) {
            if (chars[at] != u'<')
                continue;
            m_all.push_back(int(at));
            if (at + 1 < text.size()) {
                if (const auto kind = kindAfter(text[at + 1]); kind != Other)
                    m_byKind[kind].push_back(int(at));
            }
        }
    }

    // Last occurrence of needle, which opens with "<", starting at from or earlier; -1 when
    // none. from lies within the indexed characters.
    int lastIndexOf(QStringView text, QStringView needle, int from, Qt::CaseSensitivity cs) const
    {
        const Kind kind = needle.size() > 1 ? kindAfter(needle[1]) : Other;
        const std::vector<int> &candidates = kind == Other ? m_all : m_byKind[kind];
        for (auto it = std::upper_bound(candidates.begin(), candidates.end(), from); it != candidates.begin();) {
            const int at = *--it;
            if (at + needle.size() > text.size())
                continue;
            const QStringView candidate = text.mid(at, needle.size());
            if (cs == Qt::CaseInsensitive ? AsciiCase::equal(candidate, needle) : candidate == needle)
                return at;
        }
        return -1;
    }

private:
    enum Kind { Percent, Bang, LetterS, Other };

    static Kind kindAfter(QChar c)
    {
        switch (c.unicode()) {
        case u'%':
            return Percent;
        case u'!':
            return Bang;
        case u's':
        case u'S':
            return LetterS;
        default:
            return Other;
        }
    }

    std::vector<int> m_all;
    std::array<std::vector<int>, Other> m_byKind;
};

int lastWithin(QStringView text, int size, QStringView needle, int k, Qt::CaseSensitivity cs,
               const OpenerIndex *openers = nullptr)
{
    const int n = int(needle.size());
    if (k > size || k < n || text.size() < n)
        return 0;
    const int from = std::min(k - n, int(text.size()) - n);
    if (openers && needle.startsWith(u'<'))
        return openers->lastIndexOf(text, needle, from, cs) + 1;
    if (cs == Qt::CaseInsensitive)
        return int(AsciiCase::lastIndexOf(text, needle, from)) + 1;
    return int(text.lastIndexOf(needle, from)) + 1;
}

class ViewText final : public WorkingText
{
public:
    // With openers, the index of the text's first characters that backward searches reach.
    explicit ViewText(QStringView text, const OpenerIndex *openers = nullptr)
        : m_text(text)
        , m_openers(openers)
    {
    }
    int size() const override { return int(m_text.size()) + 1; }
    int find(QStringView needle, int from, Qt::CaseSensitivity cs) const override
    {
        if (from > size())
            return 0;
        if (cs == Qt::CaseInsensitive)
            return int(AsciiCase::indexOf(m_text, needle, std::max(from, 1) - 1)) + 1;
        return int(m_text.indexOf(needle, std::max(from, 1) - 1)) + 1;
    }
    int findLastWithin(QStringView needle, int k, Qt::CaseSensitivity cs) const override
    {
        return lastWithin(m_text, size(), needle, k, cs, m_openers);
    }
    QChar at(int index) const override
    {
        return index >= 1 && index <= m_text.size() ? m_text[index - 1] : QChar(u' ');
    }

private:
    QStringView m_text;
    const OpenerIndex *m_openers;
};

// A whole document read through its characters: backward searches stay within the copied
// start of the text, forward ones go as far as they need to.
class CharsText final : public WorkingText
{
public:
    CharsText(const MarkupChars &chars, int prefix)
        : m_chars(chars)
        , m_prefix(chars.mid(0, prefix))
        , m_openers(m_prefix, int(m_prefix.size()))
    {
    }
    int size() const override { return m_chars.length() + 1; }
    int find(QStringView needle, int from, Qt::CaseSensitivity cs) const override
    {
        if (from > size())
            return 0;
        if (cs == Qt::CaseInsensitive)
            return m_chars.findAnyCase(needle, std::max(from, 1) - 1) + 1;
        return m_chars.find(needle, std::max(from, 1) - 1) + 1;
    }
    int findLastWithin(QStringView needle, int k, Qt::CaseSensitivity cs) const override
    {
        if (k > size())
            return 0;
        return lastWithin(m_prefix, size(), needle, std::min(k, int(m_prefix.size())), cs, &m_openers);
    }
    QChar at(int index) const override
    {
        if (index >= 1 && index <= m_prefix.size())
            return m_prefix[index - 1];
        return index >= 1 && index <= m_chars.length() ? m_chars.at(index - 1) : QChar(u' ');
    }

private:
    const MarkupChars &m_chars;
    QString m_prefix;
    OpenerIndex m_openers;
};

CaretContext classify(const WorkingText &t, int p, int offset)
{
    // The server block opened by the last "<%" before the position.
    int aspStart = t.findLastWithin(u"<%", p, Exact);
    int aspEnd = -1;
    if (aspStart == 0) {
        aspStart = Unopened;
    } else {
        const int end = t.find(u"%>", aspStart + 2, Exact);
        aspEnd = end ? end : Unclosed;
    }
    const auto insideAsp = [&](int i) { return aspStart < i && i < aspEnd; };
    const auto closesTag = [&](int i) { return i > 1 && t.at(i - 1) != u'%' && !insideAsp(i); };

    int comment = t.findLastWithin(u"<!--", p, Exact);
    while (comment && insideAsp(comment))
        comment = t.findLastWithin(u"<!--", comment - 1, Exact);

    // The ">" ending the last opening tag of a script or style before the position.
    const auto bodyStart = [&](QStringView opening) {
        int at = t.findLastWithin(opening, p, AnyCase);
        while (at && insideAsp(at))
            at = t.findLastWithin(opening, at - 1, AnyCase);
        if (!at)
            return 0;
        for (int from = at + 1;;) {
            const int close = t.find(u">", from, Exact);
            if (!close || closesTag(close))
                return close;
            from = close + 1;
        }
    };
    // The first closing text from start that is not inside the server block.
    const auto firstOutsideAsp = [&](QStringView closing, int start, Qt::CaseSensitivity cs) {
        for (int from = start;;) {
            const int at = t.find(closing, from, cs);
            if (!at)
                return Unclosed;
            if (!insideAsp(at))
                return at;
            from = at + 1;
        }
    };

    int commentStart = Unopened, commentEnd = -1;
    if (comment) {
        commentStart = comment;
        commentEnd = firstOutsideAsp(u"-->", comment, Exact);
    }
    int scriptStart = bodyStart(u"<script"), scriptEnd = -1;
    if (scriptStart)
        scriptEnd = firstOutsideAsp(u"</script", scriptStart, AnyCase);
    else
        scriptStart = Unopened;
    int styleStart = bodyStart(u"<style"), styleEnd = -1;
    if (styleStart)
        styleEnd = firstOutsideAsp(u"</style", styleStart, AnyCase);
    else
        styleStart = Unopened;

    if (aspStart < p && p <= aspEnd)
        return {CaretContext::ServerBlock, aspStart + offset, -1};
    if (scriptStart < p && p <= scriptEnd)
        return {CaretContext::ScriptBody, scriptStart + offset, -1};
    if (styleStart < p && p <= styleEnd)
        return {CaretContext::ScriptBody, styleStart + offset, -1};
    if (commentStart < p && p <= commentEnd)
        return {CaretContext::Comment, commentStart + offset, -1};
    if (p < 2)
        return {};

    // A "<" that opens a server block, or lies inside the one before the position, opens
    // no tag.
    int tagStart = t.findLastWithin(u"<", p - 1, Exact);
    while (tagStart && (t.at(tagStart + 1) == u'%' || insideAsp(tagStart)))
        tagStart = tagStart == 1 ? 0 : t.findLastWithin(u"<", tagStart - 1, Exact);
    if (!tagStart)
        return {};
    int tagEnd = UnclosedTag;
    for (int from = tagStart;;) {
        const int close = t.find(u">", from, Exact);
        if (!close)
            break;
        if (closesTag(close)) {
            tagEnd = close;
            break;
        }
        from = close + 1;
    }
    if (tagStart < p && p <= tagEnd)
        return {CaretContext::Tag, tagStart + offset, tagEnd + offset};
    return {};
}

} // namespace

QString CaretContext::answer() const
{
    switch (code) {
    case PlainText:
        return QStringLiteral("0\t-1");
    case Tag:
        return QStringLiteral("1\t%1\t%2").arg(start).arg(end);
    default:
        return QStringLiteral("%1\t%2").arg(int(code)).arg(start);
    }
}

CaretContext caretContext(QStringView mainString, int intPosition)
{
    if (intPosition > Reach) {
        const int offset = intPosition - Reach;
        const QStringView window = offset < mainString.size() ? mainString.mid(offset, Window) : QStringView();
        return classify(ViewText(window), Reach, offset);
    }
    return classify(ViewText(mainString), intPosition, 0);
}

CaretContext caretContext(const MarkupChars &chars, int intPosition)
{
    if (intPosition > Reach) {
        const int offset = intPosition - Reach;
        const QString window = chars.mid(offset, Window);
        const OpenerIndex openers(window, Reach);
        return classify(ViewText(window, &openers), Reach, offset);
    }
    return classify(CharsText(chars, std::max(intPosition, 0)), intPosition, 0);
}

QString GetPosInfo(QStringView MainString, int intPosition)
{
    return caretContext(MainString, intPosition).answer();
}

bool isScriptCaption(const QString &caption)
{
    if (caption.size() <= 3)
        return false;
    const QString last3 = caption.right(3).toLower();
    const QString last4 = caption.right(4).toLower();
    return last3 == QLatin1String(".js") || last4 == QLatin1String(".txt") || last4 == QLatin1String(".css")
        || last4 == QLatin1String(".vbs");
}
