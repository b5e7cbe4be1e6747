#include "richtextaccessible.h"

#include "textengine/qcolorvalue.h"
#include "clusters.h"
#include "richtextpane.h"
#include "textunits.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// The most text a line, word or sentence query answers: readers speak it or the line at the
// caret, and what a reader speaks at once is far less than this.
constexpr int TextReach = 4096;

// The most text an edit's event carries of what it removed and of what it inserted. The
// platform's bridge puts an event's text on the bus, gives its length as the length of the
// change, and sends nothing for an empty text; so an edit goes out with its real text, and
// one larger than this (a pasted or deleted file of megabytes) with the first EventReach
// characters of it. Readers hear of every change and read again at the caret that follows,
// while megabytes never go on the bus to every reader listening.
constexpr int EventReach = 65536;

class RichTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit RichTextAccessible(RichTextPane *pane)
        : QAccessibleWidget(pane, QAccessible::EditableText)
    {
    }

    RichTextPane &pane() const { return *static_cast<RichTextPane *>(widget()); }

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (const QString name = widget()->accessibleName(); !name.isEmpty())
            return name;
        // The document's caption names it best.
        for (const QWidget *w = widget()->parentWidget(); w; w = w->parentWidget()) {
            if (!w->windowTitle().isEmpty())
                return w->windowTitle();
        }
        return QStringLiteral("Document");
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || pane().SelLength() == 0)
            return;
        *startOffset = pane().SelStart();
        *endOffset = pane().SelStart() + pane().SelLength();
    }
    int selectionCount() const override { return pane().SelLength() > 0 ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            pane().setSelStart(pane().active());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            pane().select(clamp(startOffset), clamp(endOffset));
    }

    int cursorPosition() const override { return pane().active(); }
    void setCursorPosition(int position) override { pane().setSelStart(clamp(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        const int start = clamp(startOffset);
        const int end = endOffset < 0 ? characterCount() : clamp(endOffset);
        return end > start ? pane().textRange(start, end - start) : QString();
    }

    // Lines and paragraphs are the text's lines, with their line break, a long line in pieces;
    // words and sentences are found inside the line or piece, so no query reads more than
    // TextReach characters unless a range is asked for.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        const auto [start, end] = unitAt(offset, type);
        *startOffset = start;
        *endOffset = end;
        return text(start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        const int at = unitAt(offset, type).first;
        if (at <= 0) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return textAtOffset(at - 1, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        const int after = unitAt(offset, type).second;
        if (after >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return textAtOffset(after, type, startOffset, endOffset);
    }

    int characterCount() const override { return pane().length(); }

    QRect characterRect(int offset) const override
    {
        // Where the caret stands is what magnifiers and readers follow; the pane lays out
        // only the lines in view, so no other character has a place to report.
        if (offset != pane().active())
            return {};
        const QRect caret = pane().caretRect();
        return QRect(pane().viewport()->mapToGlobal(caret.topLeft()), caret.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return pane().offsetAt(pane().viewport()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int) override
    {
        const int line = pane().GetLineFromChar(clamp(startIndex));
        if (line < pane().firstVisibleLine() || line >= pane().firstVisibleLine() + pane().visibleLineCount())
            pane().setFirstVisibleLine(line);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        if (offset < 0 || offset >= characterCount())
            return {};
        *endOffset = offset + 1;
        const quint32 format = pane().formatAt(offset);
        const QColor colour = toQColor(CharFormat::color(format));
        return QStringLiteral("color:rgb(%1,%2,%3);font-weight:%4;")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(CharFormat::bold(format) ? QStringLiteral("bold") : QStringLiteral("normal"));
    }

    bool m_reportedSelection = false;
    // The characters about to go, read while they still could be, where they stand.
    struct Removal
    {
        int pos = -1;
        int len = 0;
        QString text;
    };
    Removal m_removal;

private:
    int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The line around offset, with its line break. A line longer than TextReach comes in
    // pieces of that length, counted from its start, so that the line at the caret of a page
    // that is one long line is something a reader can take.
    std::pair<int, int> lineAt(int offset) const
    {
        const RichTextPane &p = pane();
        const int line = p.GetLineFromChar(offset);
        const int start = p.lineStart(line);
        const int end = line + 1 < p.lineCount() ? p.lineStart(line + 1) : p.length();
        if (end - start <= TextReach)
            return {start, end};
        int piece = std::min(offset - start, end - start - 1) / TextReach;
        if (piece > 0 && offset < pieceStart(start, end, piece))
            --piece;
        return {pieceStart(start, end, piece), pieceStart(start, end, piece + 1)};
    }

    // Where to look for the word at offset within [start, end): between the nearest places
    // either side where a blank meets printable ASCII. Those are word boundaries whatever
    // stands around them, and no rule for a boundary between them looks past them, so the
    // word comes out as in the whole line; but the finder classifies some dozens of
    // characters instead of thousands, at every key on a page of one long line.
    std::pair<int, int> wordStretch(int offset, int start, int end) const
    {
        constexpr int Near = 128;
        const auto graphic = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
        const int from = std::max(start, offset - Near);
        const QString near = pane().textRange(from, std::min(end, offset + Near) - from);
        const int at = offset - from;
        int cutStart = start;
        for (int i = std::min(at, int(near.size()) - 1); i > 0; --i) {
            if (near[i - 1] == u' ' && graphic(near[i])) {
                cutStart = from + i;
                break;
            }
        }
        int cutEnd = end;
        for (int k = std::max(at + 1, 1); k < near.size(); ++k) {
            if (graphic(near[k - 1]) && near[k] == u' ') {
                cutEnd = from + k;
                break;
            }
        }
        return {cutStart, cutEnd};
    }

    // No piece starts inside a character (a surrogate pair, a line break, a letter with its
    // marks).
    int pieceStart(int lineStart, int lineEnd, int piece) const
    {
        const int at = int(std::min<qint64>(lineStart + qint64(piece) * TextReach, lineEnd));
        return at > lineStart && at < lineEnd ? Clusters::snap(pane().store(), at, true) : at;
    }

    std::pair<int, int> unitAt(int offset, QAccessible::TextBoundaryType type) const
    {
        const int count = characterCount();
        offset = clamp(offset);
        switch (type) {
        case QAccessible::NoBoundary:
            return {0, count};
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            return lineAt(offset);
        case QAccessible::CharBoundary:
            return Clusters::around(pane().store(), offset);
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary:
            break;
        }
        auto [lineStart, lineEnd] = lineAt(offset);
        if (type == QAccessible::WordBoundary)
            std::tie(lineStart, lineEnd) = wordStretch(offset, lineStart, lineEnd);
        const QString line = pane().textRange(lineStart, lineEnd - lineStart);
        const auto [start, end] = TextUnits::unitAt(line, offset - lineStart,
                                                    type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                                      : QTextBoundaryFinder::Sentence);
        return {lineStart + start, lineStart + end};
    }
};

QAccessibleInterface *paneFactory(const QString &, QObject *object)
{
    if (auto *pane = qobject_cast<RichTextPane *>(object))
        return new RichTextAccessible(pane);
    return nullptr;
}

RichTextAccessibility::EventListener g_listener = nullptr;

void report(QAccessibleEvent &event)
{
    if (g_listener)
        g_listener(&event);
    else
        QAccessible::updateAccessibility(&event);
}

// The pane's interface, only while assistive technology listens (asking for it makes it).
RichTextAccessible *listening(RichTextPane &pane)
{
    if (!g_listener && !QAccessible::isActive())
        return nullptr;
    return dynamic_cast<RichTextAccessible *>(QAccessible::queryAccessibleInterface(&pane));
}

void caretMoved(RichTextPane &pane)
{
    RichTextAccessible *accessible = listening(pane);
    if (!accessible)
        return;
    const bool selected = pane.SelLength() > 0;
    if (selected || accessible->m_reportedSelection) {
        QAccessibleTextSelectionEvent event(&pane, selected ? pane.anchor() : -1, selected ? pane.active() : -1);
        event.setCursorPosition(pane.active());
        report(event);
    }
    accessible->m_reportedSelection = selected;
    QAccessibleTextCursorEvent event(&pane, pane.active());
    report(event);
}

} // namespace

namespace RichTextAccessibility {

void attach(RichTextPane &pane)
{
    static const bool installed = [] {
        QAccessible::installFactory(paneFactory);
        return true;
    }();
    Q_UNUSED(installed)
    QObject::connect(&pane, &RichTextPane::SelChange, &pane, [&pane] { caretMoved(pane); });
}

// The text of [pos, pos + len) an event carries: all of it, or as much of its start as
// EventReach takes, ending between two characters.
QString eventText(const RichTextPane &pane, int pos, int len)
{
    if (len > EventReach)
        len = std::max(Clusters::snap(pane.store(), pos + EventReach, false) - pos, 1);
    return pane.textRange(pos, len);
}

void textRemoving(RichTextPane &pane, int pos, int len)
{
    RichTextAccessible *accessible = listening(pane);
    if (!accessible)
        return;
    accessible->m_removal = {pos, len, eventText(pane, pos, len)};
}

// An edit goes out as what it is: the text removed, the text inserted, or both where one
// replaced the other, each whole up to EventReach characters and its start beyond. The
// caret event that follows every edit has readers read at the caret.
void textEdited(RichTextPane &pane, int pos, int removed, int added)
{
    RichTextAccessible *accessible = listening(pane);
    if (!accessible)
        return;
    const RichTextAccessible::Removal removal = std::exchange(accessible->m_removal, {});
    // A removal heard of before it was made (always, unless a reader came in between) gives
    // the text it took.
    const QString gone = removed > 0 && removal.pos == pos && removal.len == removed ? removal.text : QString();
    const QString put = added > 0 ? eventText(pane, pos, added) : QString();
    if (gone.isEmpty() && put.isEmpty())
        return;
    if (gone.isEmpty()) {
        QAccessibleTextInsertEvent event(&pane, pos, put);
        report(event);
    } else if (put.isEmpty()) {
        QAccessibleTextRemoveEvent event(&pane, pos, gone);
        report(event);
    } else {
        QAccessibleTextUpdateEvent event(&pane, pos, gone, put);
        report(event);
    }
}

void setEventListener(EventListener listener)
{
    g_listener = listener;
}

} // namespace RichTextAccessibility
