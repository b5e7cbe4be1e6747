#include "richtextaccessible.h"

#include "textengine/qcolorvalue.h"
#include "clusters.h"
#include "codepoints.h"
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

// Offsets are in code points, as the desktop's assistive technology counts them (see
// CodePoints), and go to and from the pane's own through its text store; with no character
// outside the Basic Multilingual Plane in the text the two are the same and cost nothing.
class RichTextAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface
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
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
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
        *startOffset = points(pane().SelStart());
        *endOffset = points(pane().SelStart() + pane().SelLength());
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
            pane().select(units(startOffset), units(endOffset));
    }

    int cursorPosition() const override { return points(pane().active()); }
    void setCursorPosition(int position) override { pane().setSelStart(units(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        return textOf(units(startOffset), endOffset < 0 ? pane().length() : units(endOffset));
    }

    // Lines and paragraphs are the text's lines, with their line break, a long line in pieces;
    // words and sentences are found inside the line or piece, so no query reads more than
    // TextReach characters unless a range is asked for.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return answer(unitAt(units(offset), type), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        const int at = unitAt(units(offset), type).first;
        return answer(at > 0 ? unitAt(at - 1, type) : None, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        const int after = unitAt(units(offset), type).second;
        return answer(after < pane().length() ? unitAt(after, type) : None, startOffset, endOffset);
    }

    int characterCount() const override { return pane().store().codePointCount(); }

    // Every character in view has its box, on the screen, and the end of the text the
    // caret's; one scrolled out of view has none.
    QRect characterRect(int offset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset > count)
            return {};
        QRect box = pane().characterBox(units(offset));
        if (offset == count) {
            box = pane().rectAt(pane().length());
            if (!pane().viewport()->rect().intersects(box))
                return {};
        }
        if (box.isEmpty())
            return {};
        return QRect(pane().viewport()->mapToGlobal(box.topLeft()), box.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return points(pane().offsetAt(pane().viewport()->mapFromGlobal(point)));
    }

    void scrollToSubstring(int startIndex, int) override
    {
        const int line = pane().GetLineFromChar(units(startIndex));
        if (line < pane().firstVisibleLine() || line >= pane().firstVisibleLine() + pane().visibleLineCount())
            pane().setFirstVisibleLine(line);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        if (offset < 0 || offset >= characterCount())
            return {};
        *endOffset = offset + 1;
        const quint32 format = pane().formatAt(units(offset));
        const QColor colour = toQColor(CharFormat::color(format));
        return QStringLiteral("color:rgb(%1,%2,%3);font-weight:%4;")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(CharFormat::bold(format) ? QStringLiteral("bold") : QStringLiteral("normal"));
    }

    // QAccessibleEditableTextInterface: a tool that sets, inserts or deletes text (dictation,
    // automation; a reader's cut and paste) edits as from outside the window. An end below
    // 0 is the end of the text.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        const int start = units(std::max(startOffset, 0));
        const int end = endOffset < 0 ? pane().length() : std::max(units(endOffset), start);
        if (end == start && text.isEmpty())
            return;
        pane().editFromOutside(start, end - start, text);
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

    // An edit as readers hear of it: at pos (the pane's offset) the text gone and the text
    // put in, each as much of it as an event carries, the caret then before end.
    struct Change
    {
        int pos = -1;
        QString gone;
        QString put;
        int end = -1;
    };
    // What a command that edits in several steps has done so far: the text before its first
    // step, and that step, told alone when no other follows.
    struct Gathering
    {
        bool on = false;
        int edits = 0;
        TextStore::Snapshot before;
        Change first;
    };
    Gathering m_gathering;

    // The pane's offset in code points, and the pane's offset of one in code points (out of
    // the text: its nearest end).
    int points(int offset) const { return pane().store().codePointsBefore(offset); }
    int units(int points) const { return pane().store().offsetOfCodePoint(points); }

private:
    static constexpr std::pair<int, int> None{-1, -1};

    QString textOf(int start, int end) const { return end > start ? pane().textRange(start, end - start) : QString(); }

    // A unit of the pane's text given to a reader: its text, and where it stands in code
    // points; None gives nothing, at -1.
    QString answer(std::pair<int, int> unit, int *startOffset, int *endOffset) const
    {
        if (unit == None) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QString text = textOf(unit.first, unit.second);
        *startOffset = points(unit.first);
        *endOffset = *startOffset + CodePoints::fromUnits(text, text.size());
        return text;
    }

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

    // The unit at the pane's offset, in the pane's offsets.
    std::pair<int, int> unitAt(int offset, QAccessible::TextBoundaryType type) const
    {
        const int count = pane().length();
        offset = std::clamp(offset, 0, count);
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
    const int caret = accessible->points(pane.active());
    if (selected || accessible->m_reportedSelection) {
        QAccessibleTextSelectionEvent event(&pane, selected ? accessible->points(pane.anchor()) : -1, selected ? caret : -1);
        event.setCursorPosition(caret);
        report(event);
    }
    accessible->m_reportedSelection = selected;
    QAccessibleTextCursorEvent event(&pane, caret);
    report(event);
}

// As much of the start of text (len characters long, of which text holds at least the
// first EventReach and a few more) as an event carries, ending between two characters.
QString capped(QString text, int len)
{
    if (len <= EventReach)
        return text;
    int end = EventReach;
    while (end > 1 && !Clusters::isBoundary(text, end))
        --end;
    text.truncate(end);
    return text;
}

// The text of [pos, pos + len) an event carries: all of it, or as much of its start as
// EventReach takes, ending between two characters.
QString eventText(const RichTextPane &pane, int pos, int len)
{
    if (len > EventReach)
        len = std::max(Clusters::snap(pane.store(), pos + EventReach, false) - pos, 1);
    return pane.textRange(pos, len);
}

// A change goes out as what it is: the text removed, the text inserted, or both where one
// replaced the other, each whole up to EventReach characters and its start beyond, placed
// in code points (the text before pos is as it was). The caret event that follows every
// change has readers read at the caret. The platform's bridge gives the length of a change
// as the UTF-16 length of its text, which the program cannot change; readers take the text.
void tell(RichTextPane &pane, const RichTextAccessible &accessible, const RichTextAccessible::Change &change)
{
    if (change.gone.isEmpty() && change.put.isEmpty())
        return;
    const int at = accessible.points(change.pos);
    if (change.gone.isEmpty()) {
        QAccessibleTextInsertEvent event(&pane, at, change.put);
        event.setCursorPosition(accessible.points(change.end));
        report(event);
    } else if (change.put.isEmpty()) {
        QAccessibleTextRemoveEvent event(&pane, at, change.gone);
        report(event);
    } else {
        QAccessibleTextUpdateEvent event(&pane, at, change.gone, change.put);
        event.setCursorPosition(accessible.points(change.end));
        report(event);
    }
}

// The one change that the steps of a command made together: the stretch between what the
// text before them and the text now have in common at either end, in whole characters.
RichTextAccessible::Change gatheredChange(const RichTextPane &pane, const TextStore::Snapshot &before)
{
    const TextStore &store = pane.store();
    const auto [shared, sharedTail] = store.sharedEnds(before);
    const int head = Clusters::snap(store, shared, false);
    const int end = Clusters::snap(store, store.length() - sharedTail, true);
    const int removed = before.length() - (store.length() - end) - head;
    const int added = end - head;
    RichTextAccessible::Change change;
    change.pos = head;
    change.end = end;
    if (removed > 0)
        change.gone = capped(before.mid(head, std::min(removed, EventReach + 64)), removed);
    if (added > 0)
        change.put = eventText(pane, head, added);
    return change;
}

// While a command edits in steps, the first step's text is kept and the others only counted.
bool gathering(const RichTextPane &pane, const RichTextAccessible &accessible)
{
    return accessible.m_gathering.on && pane.isRewriting();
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

void beginChanges(RichTextPane &pane)
{
    RichTextAccessible *accessible = listening(pane);
    if (!accessible)
        return;
    accessible->m_gathering = {true, 0, pane.store().snapshot(), {}};
}

void endChanges(RichTextPane &pane)
{
    RichTextAccessible *accessible = listening(pane);
    if (!accessible)
        return;
    RichTextAccessible::Gathering gathering = std::exchange(accessible->m_gathering, {});
    if (!gathering.on || gathering.edits == 0)
        return;
    tell(pane, *accessible, gathering.edits == 1 ? gathering.first : gatheredChange(pane, gathering.before));
}

void textRemoving(RichTextPane &pane, int pos, int len)
{
    RichTextAccessible *accessible = listening(pane);
    if (!accessible || (gathering(pane, *accessible) && accessible->m_gathering.edits > 0))
        return;
    accessible->m_removal = {pos, len, eventText(pane, pos, len)};
}

void textEdited(RichTextPane &pane, int pos, int removed, int added)
{
    RichTextAccessible *accessible = listening(pane);
    if (!accessible)
        return;
    const bool gathered = gathering(pane, *accessible);
    if (gathered && accessible->m_gathering.edits++ > 0)
        return;
    const RichTextAccessible::Removal removal = std::exchange(accessible->m_removal, {});
    RichTextAccessible::Change change;
    change.pos = pos;
    change.end = pos + added;
    // A removal heard of before it was made (always, unless a reader came in between) gives
    // the text it took.
    if (removed > 0 && removal.pos == pos && removal.len == removed)
        change.gone = removal.text;
    if (added > 0)
        change.put = eventText(pane, pos, added);
    if (gathered)
        accessible->m_gathering.first = std::move(change);
    else
        tell(pane, *accessible, change);
}

void setEventListener(EventListener listener)
{
    g_listener = listener;
}

} // namespace RichTextAccessibility
