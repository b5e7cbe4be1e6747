#include "richtextbox.h"

#include "clusters.h"
#include "linebreaks.h"
#include "surrogates.h"

#include <algorithm>

RichTextBox::RichTextBox()
{
    m_font.setFamily(QStringLiteral("Courier New"));
    m_font.setPointSizeF(8.5);
    m_font.setStyleHint(QFont::TypeWriter);
}

RichTextBox::~RichTextBox()
{
    Q_ASSERT(m_listeners.empty());
}

void RichTextBox::addListener(RichTextBoxListener *listener)
{
    m_listeners.push_back(listener);
}

void RichTextBox::removeListener(RichTextBoxListener *listener)
{
    if (m_announcing > 0)
        std::replace(m_listeners.begin(), m_listeners.end(), listener, static_cast<RichTextBoxListener *>(nullptr));
    else
        std::erase(m_listeners, listener);
}

int RichTextBox::snap(int pos, bool towardsEnd) const
{
    return Clusters::snap(m_store, pos, towardsEnd);
}

int RichTextBox::previousCharacter(int pos) const
{
    return Clusters::previous(m_store, pos);
}

int RichTextBox::nextCharacter(int pos) const
{
    return Clusters::next(m_store, pos);
}

namespace {

// A place inside a CR LF pair or a surrogate pair moves before it (towardsEnd: after it).
int outsidePairs(const TextStore &store, int pos, bool towardsEnd)
{
    pos = std::clamp(pos, 0, store.length());
    if (pos == 0 || pos == store.length())
        return pos;
    const QChar before = store.at(pos - 1);
    const QChar after = store.at(pos);
    if ((before == u'\r' && after == u'\n') || (before.isHighSurrogate() && after.isLowSurrogate()))
        return towardsEnd ? pos + 1 : pos - 1;
    return pos;
}

// The text the store holds and another share head characters at their start and tail at
// their end: as many, less the half of a CR LF pair or of a surrogate pair the stretch
// between them would cut.
std::pair<int, int> wholeCharacters(const TextStore &store, std::pair<int, int> shared)
{
    const int head = outsidePairs(store, shared.first, false);
    return {head, store.length() - outsidePairs(store, store.length() - shared.second, true)};
}

} // namespace

void RichTextBox::moveSelection(int anchor, int active)
{
    if (anchor == m_anchor && active == m_active) {
        resetInsertFormat();
        return;
    }
    m_anchor = anchor;
    m_active = active;
    resetInsertFormat();
    notify(&RichTextBoxListener::selectionEdited);
}

void RichTextBox::resetInsertFormat()
{
    const int start = SelStart();
    if (SelLength() > 0)
        m_insertFormat = m_store.formatAt(start);
    else if (start > 0)
        m_insertFormat = m_store.formatAt(start - 1);
    else if (m_store.length() > 0)
        m_insertFormat = m_store.formatAt(0);
}

void RichTextBox::setText(const QString &text)
{
    setCrLfText(toCrLf(text));
}

void RichTextBox::setCrLfText(const QString &text)
{
    // Listeners hear of the stretch where the text differs, as after a snapshot: a command
    // that rewrites the whole page (a change of the tags' case) changes only so much of it.
    const auto [head, tail] = wholeCharacters(m_store, m_store.sharedEnds(text));
    const int removed = m_store.length() - head - tail;
    if (removed > 0)
        notify(&RichTextBoxListener::textRemoving, head, removed);
    m_store.replaceAll(text, m_insertFormat);
    m_anchor = m_active = 0;
    notify(&RichTextBoxListener::contentReplaced, head, removed, int(text.size()) - head - tail);
    resetInsertFormat();
    notify(&RichTextBoxListener::selectionEdited);
}

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Where to say that a stretch of len characters was put in or taken out (inserted: the
// stretch is in store; removed: it was, at start, in store as it still is). It can stand
// one place to the left as well while the character before it equals its last, and a reader
// is best told of it where the user worked: at the caret (a stretch put in may end there),
// else where it starts a word, else as far right as it goes.
int placeChange(const TextStore &store, int start, int len, int caret, bool inserted)
{
    // Shifts farther than a reader takes at once are not looked for.
    constexpr int FarthestShift = 4096;
    int wordStart = -1;
    for (int at = start, shifts = 0;; --at, ++shifts) {
        if (at == caret || (inserted && at + len == caret))
            return at;
        if (wordStart < 0 && (at == 0 || !isWordCharacter(store.at(at - 1))) && isWordCharacter(store.at(at)))
            wordStart = at;
        if (at == 0 || shifts == FarthestShift || store.at(at - 1) != store.at(at + len - 1))
            break;
    }
    return wordStart >= 0 ? wordStart : start;
}

} // namespace

void RichTextBox::setTextRTF(const RichTextSnapshot &snapshot, int caret)
{
    auto [head, tail] = wholeCharacters(m_store, m_store.sharedEnds(snapshot));
    const int removed = m_store.length() - head - tail;
    const int added = snapshot.length() - head - tail;
    // Only a stretch that is all taken out or all put in can stand elsewhere.
    if (added == 0 && removed > 0)
        head = placeChange(m_store, head, removed, caret, false);
    if (removed > 0)
        notify(&RichTextBoxListener::textRemoving, head, removed);
    m_store.restore(snapshot);
    if (removed == 0 && added > 0)
        head = placeChange(m_store, head, added, caret, true);
    m_anchor = m_active = snap(caret, false);
    notify(&RichTextBoxListener::contentReplaced, head, removed, added);
    resetInsertFormat();
    notify(&RichTextBoxListener::selectionEdited);
}

void RichTextBox::setSelStart(int pos)
{
    pos = snap(pos, false);
    moveSelection(pos, pos);
}

void RichTextBox::setSelLength(int len)
{
    const int start = SelStart();
    const int end = snap(start + std::max(len, 0), true);
    moveSelection(start, end);
}

void RichTextBox::select(int anchor, int active)
{
    const bool forward = active >= anchor;
    moveSelection(snap(anchor, !forward), snap(active, forward));
}

void RichTextBox::replaceRange(int pos, int len, QStringView text, quint32 format)
{
    QString mended;
    if (hasLoneSurrogate(text)) {
        mended = withoutLoneSurrogates(text);
        text = mended;
    }
    pos = outsidePairs(m_store, pos, false);
    const int end = outsidePairs(m_store, pos + std::max(len, 0), true);
    len = end - pos;
    if (len > 0) {
        notify(&RichTextBoxListener::textRemoving, pos, len);
        m_store.remove(pos, len);
    }
    m_store.insert(pos, text, format);
    if (len > 0 || !text.isEmpty())
        notify(&RichTextBoxListener::textEdited, pos, len, int(text.size()));
    const int caret = snap(pos + int(text.size()), true);
    m_anchor = m_active = -1; // force the selection event
    moveSelection(caret, caret);
}

void RichTextBox::setSelText(const QString &text)
{
    const quint32 format = m_insertFormat;
    replaceRange(SelStart(), SelLength(), toCrLf(text), format);
}

std::optional<quint32> RichTextBox::uniformSelectionBits(quint32 mask) const
{
    if (SelLength() == 0)
        return m_insertFormat & mask;
    const quint32 first = m_store.formatAt(SelStart()) & mask;
    bool uniform = true;
    m_store.visit(SelStart(), SelLength(), [&](const QChar *, const quint32 *formats, int n, int) {
        uniform = std::all_of(formats, formats + n, [&](quint32 f) { return (f & mask) == first; });
        return uniform;
    });
    return uniform ? std::optional<quint32>(first) : std::nullopt;
}

std::optional<ColorValue> RichTextBox::SelColor() const
{
    return uniformSelectionBits(CharFormat::ColorMask);
}

std::optional<bool> RichTextBox::SelBold() const
{
    const std::optional<quint32> bits = uniformSelectionBits(CharFormat::BoldBit);
    return bits ? std::optional<bool>(*bits != 0) : std::nullopt;
}

bool RichTextBox::applyToSelection(quint32 mask, quint32 value)
{
    m_insertFormat = (m_insertFormat & ~mask) | (value & mask);
    if (SelLength() == 0)
        return false;
    const bool changed = m_store.applyFormat(SelStart(), SelLength(), mask, value);
    if (changed)
        notify(&RichTextBoxListener::formatEdited, SelStart(), SelLength());
    return changed;
}

void RichTextBox::setSelColor(ColorValue color)
{
    applyToSelection(CharFormat::ColorMask, color);
}

void RichTextBox::setSelBold(bool bold)
{
    applyToSelection(CharFormat::BoldBit, bold ? CharFormat::BoldBit : 0u);
}

bool RichTextBox::colorRange(int pos, int len, ColorValue color, bool bold)
{
    const bool changed = m_store.setFormat(pos, len, CharFormat::pack(color, bold));
    if (changed)
        notify(&RichTextBoxListener::formatEdited, pos, len);
    return changed;
}

bool RichTextBox::paintFormats(int from, int to, const quint32 *base,
                               const std::vector<const std::vector<TextStore::FormatRun> *> &layers)
{
    const bool changed = m_store.paintFormats(from, to, base, layers);
    if (changed)
        notify(&RichTextBoxListener::formatEdited, from, to - from);
    return changed;
}

void RichTextBox::setSelFontName(const QString &name)
{
    if (name.isEmpty() || m_font.family() == name)
        return;
    m_font.setFamily(name);
    notify(&RichTextBoxListener::appearanceEdited);
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0 || qFuzzyCompare(m_font.pointSizeF(), points))
        return;
    m_font.setPointSizeF(points);
    notify(&RichTextBoxListener::appearanceEdited);
}

void RichTextBox::setFont(const QFont &font)
{
    m_font = font;
    notify(&RichTextBoxListener::appearanceEdited);
}

void RichTextBox::setRightMargin(int twips)
{
    if (m_rightMargin == twips)
        return;
    m_rightMargin = twips;
    notify(&RichTextBoxListener::appearanceEdited);
}

void RichTextBox::setBackColor(ColorValue color)
{
    if (m_backColor == color)
        return;
    m_backColor = color & CharFormat::ColorMask;
    notify(&RichTextBoxListener::appearanceEdited);
}

int RichTextBox::Find(const QString &text, int start, int end, int options)
{
    const Qt::CaseSensitivity cs = (options & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString needle = toCrLf(text);
    int from = std::max(start, 0);
    const int to = end < 0 ? m_store.length() : std::min(end, m_store.length());
    while (true) {
        const int hit = m_store.find(needle, from, to, cs);
        if (hit < 0)
            return -1;
        // A match that starts or ends inside a character (an accent's letter, half an emoji)
        // is not one: selecting or replacing it would break that character.
        if (!Clusters::isBoundary(m_store, hit) || !Clusters::isBoundary(m_store, hit + int(needle.size()))) {
            from = hit + 1;
            continue;
        }
        if (options & WholeWord) {
            auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
            const bool startsWord = hit == 0 || !isWord(m_store.at(hit - 1));
            const int after = hit + int(needle.size());
            const bool endsWord = after >= m_store.length() || !isWord(m_store.at(after));
            if (!startsWord || !endsWord) {
                from = hit + 1;
                continue;
            }
        }
        if (!(options & NoHighlight))
            moveSelection(hit, hit + int(needle.size()));
        return hit;
    }
}

void RichTextBox::Span(const QString &characterSet, bool forward, bool negate)
{
    auto spans = [&](QChar c) { return characterSet.contains(c) != negate; };
    if (forward) {
        int end = std::max(m_anchor, m_active);
        while (end < m_store.length() && spans(m_store.at(end)))
            ++end;
        select(SelStart(), end);
    } else {
        int start = SelStart();
        while (start > 0 && spans(m_store.at(start - 1)))
            --start;
        select(std::max(m_anchor, m_active), start);
    }
}
