/*
 * Shows a RichTextBox in a scroll area and edits it from the keyboard, the mouse, drag and drop
 * and input methods; the pane registers as the box's listener in its constructor and unregisters
 * in its destructor. Each box event updates the line layout cache m_layouts, the cached line count
 * and longest line, the scroll bars and only the rows that changed. Input becomes selection moves
 * and edits of the box, after the KeyDown, KeyPress and Mouse signals have had their turn. Between
 * beginRewrite and the outermost endRewrite, scrolling, whole repaints and the Change and
 * SelChange signals wait in pending flags. The view's top is m_topLine plus m_topRow, a row inside
 * that line when lines wrap.
 */
#include "richtextpane.h"
#include "richtextaccessible.h"
#include "backspace.h"
#include "clusters.h"
#include "textengine/twips.h"
#include "textengine/qcolorvalue.h"

#include "textengine/keycodes.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Pixels between the viewport's left edge and the text; wrapWidth takes it off both sides of the
// viewport.
constexpr int Margin = 4;
// Characters of the caret's line an input method sees around the caret.
constexpr int SurroundingReach = 4096;

// Letters, digits, the underscore and the marks that go with them make words for Ctrl with
// the arrows and for a double click.
bool isWordCodePoint(char32_t c)
{
    // Takes a whole code point, so a letter outside the BMP counts as one character here rather
    // than as two surrogate units.
    return QChar::isLetterOrNumber(c) || c == U'_' || QChar::isMark(c);
}

// The code point that starts at pos (after: that ends at pos) and how many units it takes: a
// surrogate pair is one.
std::pair<char32_t, int> codePointAt(const RichTextBox &box, int pos, bool after)
{
    // Looking back reads the unit that ends at pos. The caller keeps pos < length going forward
    // and pos > 0 going back, as wordEnd and wordBoundary do.
    const QChar c = box.charAt(after ? pos : pos - 1);
    // The bound keeps the read of the low half inside the text; an unpaired half comes back alone
    // with a count of 1.
    if (after && c.isHighSurrogate() && pos + 1 < box.length()) {
        const QChar low = box.charAt(pos + 1);
        if (low.isLowSurrogate())
            return {QChar::surrogateToUcs4(c, low), 2};
    }
    // pos >= 2 keeps the read of the high half inside the text.
    if (!after && c.isLowSurrogate() && pos >= 2) {
        const QChar high = box.charAt(pos - 2);
        if (high.isHighSurrogate())
            return {QChar::surrogateToUcs4(high, c), 2};
    }
    return {c.unicode(), 1};
}

// The end of the word that starts at pos, or the start of the one that ends there.
int wordEnd(const RichTextBox &box, int pos, bool forward)
{
    // Stops at the first code point that is not a word's, or at an end of the text. Example: in
    // "ab_c d", forward from 0 gives 4, the space.
    while (forward ? pos < box.length() : pos > 0) {
        const auto [c, units] = codePointAt(box, pos, forward);
        if (!isWordCodePoint(c))
            break;
        pos += forward ? units : -units;
    }
    return pos;
}


} // namespace

// With no box given, the pane makes one and owns it.
RichTextPane::RichTextPane(QWidget *parent)
    : RichTextPane(std::make_unique<RichTextBox>(), parent)
{
}

// Borrows the box by reference: a box the pane does not own must outlive it.
RichTextPane::RichTextPane(RichTextBox &document, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_document(document)
{
    // Line count, longest line and shown selection are cached here so that textEdited and
    // selectionEdited can work from a known starting state.
    m_document.addListener(this);
    m_layouts.setStore(&store());
    m_lineCount = lineCount();
    m_longestLine = longestLineIn(0, length());
    m_shownAnchor = anchor();
    m_shownActive = active();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent fills what it repaints
    verticalScrollBar()->setSingleStep(1);
    connect(QApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this](int flashTime) {
        m_flashTime = flashTime;
        restartBlink();
    });
    updateMetrics();
    updateScrollBars();
    RichTextAccessibility::attach(*this);
}

// The delegated constructor runs while the unique_ptr still holds the box; moving the pointer
// afterwards leaves the object, and so m_document, where it was.
RichTextPane::RichTextPane(std::unique_ptr<RichTextBox> document, QWidget *parent)
    : RichTextPane(*document, parent)
{
    m_ownDocument = std::move(document);
}

// Runs before m_ownDocument is destroyed, so the box never goes while this pane is still among its
// listeners, and the box's destructor finds no listeners left.
RichTextPane::~RichTextPane()
{
    m_document.removeListener(this);
}

// --- rewrites and notifications ---------------------------------------------------------

void RichTextPane::beginRewrite()
{
    // Counts nested rewrites; only the outermost begin tells accessibility that changes start.
    if (m_rewriteDepth++ == 0)
        RichTextAccessibility::beginChanges(*this);
}

void RichTextPane::endRewrite()
{
    // An end with no matching begin does nothing, and inner ends only count down. At the outermost
    // end the order matters: the top row is clamped first because lines may have gone, then the
    // bars, the delayed scroll to the caret, one repaint, and Change before SelChange.
    if (m_rewriteDepth == 0 || --m_rewriteDepth > 0)
        return;
    RichTextAccessibility::endChanges(*this);
    clampTopRow();
    updateScrollBars();
    if (m_pendingScroll) {
        m_pendingScroll = false;
        ensureCaretVisible();
    }
    viewport()->update();
    if (m_pendingChange) {
        m_pendingChange = false;
        emit Change();
    }
    if (m_pendingSelChange) {
        m_pendingSelChange = false;
        emit SelChange();
    }
}

void RichTextPane::scheduleRepaint()
{
    // While rewriting, endRewrite repaints the whole viewport once.
    if (!isRewriting())
        viewport()->update();
}

void RichTextPane::textRemoving(int pos, int len)
{
    RichTextAccessibility::textRemoving(*this, pos, len);
}

// The whole content changed: cached layouts and the remembered column are dropped, the view
// returns to the first line, and the longest line is counted again in one pass. While rewriting,
// the bars are left for endRewrite to set.
void RichTextPane::contentReplaced(int pos, int removed, int added)
{
    RichTextAccessibility::textEdited(*this, pos, removed, added);
    m_layouts.reset();
    m_desiredX = -1;
    m_topLine = 0;
    m_topRow = 0;
    m_lineCount = lineCount();
    m_longestLine = longestLineIn(0, length());
    if (!isRewriting()) {
        updateScrollBars();
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    scheduleRepaint();
    if (isRewriting())
        m_pendingChange = true;
    else
        emit Change();
}

// Counts UTF-16 units per line. At LF the count holds the CR before it, so one is taken off.
// Example: "ab\r\ncd" counts a, b, CR as 3, records 2 at the LF, then ends with 2 for "cd"; the
// result is 2.
int RichTextPane::longestLineIn(int from, int to) const
{
    // One pass: the longest run of characters between two line breaks.
    int longest = 0;
    int current = 0;
    store().visit(from, to - from, [&](const QChar *chars, const quint32 *, int count, int) {
        for (int i = 0; i < count; ++i) {
            if (chars[i] == u'\n') {
                longest = std::max(longest, current - 1);
                current = 0;
            } else {
                ++current;
            }
        }
        return true;
    });
    return std::max(longest, current);
}

void RichTextPane::textEdited(int pos, int removed, int added)
{
    RichTextAccessibility::textEdited(*this, pos, removed, added);
    m_desiredX = -1;
    const int first = GetLineFromChar(pos);
    const int newLast = GetLineFromChar(pos + added);
    const int lines = lineCount();
    const int oldLast = newLast - (lines - m_lineCount);
    m_lineCount = lines;
    if (first == oldLast && first == newLast)
        m_layouts.lineEdited(first, pos - lineStart(first), removed, added);
    else
        m_layouts.replaceLines(first, oldLast, newLast);
    // m_longestLine is only raised here; a removal leaves the old figure until contentReplaced
    // counts again.
    for (int line = first; line <= newLast; ++line)
        m_longestLine = std::max(m_longestLine, store().lineLength(line));
    if (!isRewriting()) {
        clampTopRow();
        updateScrollBars();
        // An edit inside one unwrapped line moves nothing below it.
        updateLines(first, first == oldLast && first == newLast && wrapWidth() == 0 ? first : -1);
        emit Change();
    } else {
        m_pendingChange = true;
    }
}

// Layouts drop the formats of the range; the repaint covers the lines from its start to its end.
void RichTextPane::formatEdited(int pos, int len)
{
    m_layouts.formatsEdited(pos, len);
    if (!isRewriting())
        updateLines(GetLineFromChar(pos), GetLineFromChar(pos + std::max(len, 0)));
}

// m_movingVertically is true only inside moveVertically, so Up, Down, PageUp and PageDown keep
// m_desiredX through this event.
void RichTextPane::selectionEdited()
{
    // Up and Down keep the column they started from; any other move forgets it.
    if (!m_movingVertically)
        m_desiredX = -1;
    // Inside a rewrite the scroll to the caret and SelChange wait for endRewrite.
    if (isRewriting()) {
        m_pendingScroll = true;
        m_pendingSelChange = true;
        return;
    }
    m_caretOn = true;
    ensureCaretVisible();
    if (m_layouts.widest() > m_widestInBars)
        updateScrollBars(); // the caret's line was laid out, and is wider than estimated
    // The lines the selection (or the caret) left and the lines it is on now.
    const int oldAnchor = std::min(m_shownAnchor, length());
    const int oldActive = std::min(m_shownActive, length());
    m_shownAnchor = anchor();
    m_shownActive = active();
    updateLines(GetLineFromChar(oldAnchor), GetLineFromChar(oldActive));
    updateLines(GetLineFromChar(anchor()), GetLineFromChar(active()));
    emit SelChange();
}

void RichTextPane::appearanceEdited()
{
    updateMetrics();
    updateScrollBars();
    scheduleRepaint();
}

// What a paint depends on besides the text; updateLines compares it with the place of the last
// paint.
RichTextPane::ViewPlace RichTextPane::currentPlace() const
{
    return {m_topLine, m_topRow, horizontalScrollBar()->value(), viewport()->size()};
}

// Lines above the top count as one row each. Summing stops once past the viewport's bottom, so a
// far line's result is only good for clamping. Example: m_topRow 1 and line height 16 put the top
// line at -16.
int RichTextPane::lineTop(int line) const
{
    if (line < m_topLine)
        return -(m_topLine - line) * m_lineHeight;
    int y = -m_topRow * m_lineHeight;
    for (int l = m_topLine; l < line && y <= viewport()->height(); ++l)
        y += lineRows(l) * m_lineHeight;
    return y;
}

// Only the rows that changed are painted again, so that a key costs a line, not the view;
// once the view has scrolled since it was last painted, all of it is.
void RichTextPane::updateLines(int first, int last)
{
    if (currentPlace() != m_paintedPlace) {
        viewport()->update();
        return;
    }
    // Callers pass anchor and active lines in either order; a negative last means up to the bottom
    // of the view.
    if (last >= 0 && last < first)
        std::swap(first, last);
    // A selection drawn on a line reaches a pixel into the next; the rows either side are
    // painted again with the lines, as a whole paint draws them.
    constexpr int Overhang = 2;
    const int height = viewport()->height();
    const int top = std::max(0, lineTop(first) - Overhang);
    // lineTop(last + 1) is the bottom of the last line, clamped to the viewport.
    const int bottom = last < 0 ? height : std::min(height, lineTop(last + 1) + Overhang);
    if (bottom > top)
        viewport()->update(0, top, viewport()->width(), bottom - top);
}

void RichTextPane::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

// --- metrics and scrolling ----------------------------------------------------------------

void RichTextPane::updateMetrics()
{
    // The line height is the larger of the regular and bold fonts, so a bold run never overflows
    // its row. m_charWidth is whole pixels for steps and minimum widths; m_charAdvance keeps the
    // fraction for estimating lines never laid out.
    QFont bold = Font();
    bold.setBold(true);
    const QFontMetrics fm(Font());
    const QFontMetrics bm(bold);
    m_lineHeight = std::max({fm.lineSpacing(), bm.lineSpacing(), 1});
    m_charWidth = std::max(fm.horizontalAdvance(QLatin1Char('x')), 1);
    m_charAdvance = std::max(QFontMetricsF(Font()).horizontalAdvance(QLatin1Char('x')), 1.0);
    m_layouts.setFont(Font(), m_lineHeight);
    // Tab stops every half inch, as rich text boxes have them.
    m_layouts.setTabStop(logicalDpiX() / 2.0);
    // wrapWidth may change with the right margin, so layouts hear it with the font.
    m_layouts.setWrapWidth(wrapWidth());
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, toQColor(BackColor()));
    viewport()->setPalette(pal);
}

int RichTextPane::wrapWidth() const
{
    // 0 means no wrapping. A margin of zero or less wraps at the viewport's width less both
    // margins; a positive one is twips turned to pixels. Either way at least one character fits a
    // row.
    const int margin = RightMargin();
    if (margin >= RichTextBox::NoWrapMargin)
        return 0;
    if (margin <= 0)
        return std::max(viewport()->width() - 2 * Margin, m_charWidth);
    return std::max(margin / TwipsPerPixel, m_charWidth);
}

int RichTextPane::visibleLineCount() const
{
    // At least 1, so page arithmetic never works with an empty page.
    return std::max(1, viewport()->height() / m_lineHeight);
}

int RichTextPane::lineRows(int line) const
{
    // Unwrapped lines are one row each without being laid out.
    if (wrapWidth() == 0)
        return 1;
    return m_layouts.layout(line)->rowCount();
}

void RichTextPane::clampTopRow()
{
    // An edit or a resize can leave the top line or row past the end; both are pulled back in
    // range.
    m_topLine = std::clamp(m_topLine, 0, std::max(0, lineCount() - 1));
    m_topRow = std::clamp(m_topRow, 0, lineRows(m_topLine) - 1);
}

void RichTextPane::updateScrollBars()
{
    // The bars' signals stay on, so that the pane shows or hides them as their ranges
    // change; only the scrolling their values would cause is left out here.
    const QScopedValueRollback settingBars(m_settingScrollBars, true);
    QScrollBar *v = verticalScrollBar();
    const int lines = lineCount();
    const int page = visibleLineCount();
    // Unwrapped, the range stops where the last page is full; wrapped, any line can be the top
    // one, since a single line may fill the page.
    if (wrapWidth() == 0)
        v->setRange(0, std::max(0, lines - page));
    else
        v->setRange(0, std::max(0, lines - 1));
    v->setPageStep(page);
    // Setting and reading back keeps m_topLine inside the new range.
    v->setValue(m_topLine);
    m_topLine = v->value();

    QScrollBar *h = horizontalScrollBar();
    // Remembered so that paintEvent and selectionEdited can tell when a line laid out since is
    // wider than the bars allow.
    m_widestInBars = m_layouts.widest();
    if (wrapWidth() == 0) {
        // Lines never laid out count as characters of the font's usual width.
        const qint64 widest = std::max<qint64>(m_layouts.widest(), qint64(std::ceil(m_longestLine * m_charAdvance)));
        // Grown in steps, so that typing at the end of the widest line does not
        // repaint the bar at every key.
        constexpr qint64 Step = 256;
        // Rounded up to a multiple of Step and kept below 2^30 so it fits an int. Example: a
        // widest line of 1000 px plus 2 * Margin is 1008, which becomes 1024. One more character
        // width lets the caret past the widest line's end be scrolled into view.
        const int content = int(std::min<qint64>((widest + 2 * Margin + Step - 1) / Step * Step, 1 << 30));
        h->setRange(0, std::max(0, content - viewport()->width() + m_charWidth));
        h->setPageStep(viewport()->width());
        h->setSingleStep(m_charWidth * 2);
    } else {
        h->setRange(0, 0);
    }
}

// The bar's signals are blocked so scrollContentsBy does not take this as a user scroll.
// Unwrapped, the line is then held to the bar's maximum so the last page stays full; wrapped, only
// the line count bounds it.
void RichTextPane::setFirstVisibleLine(int line)
{
    m_topRow = 0;
    m_topLine = std::clamp(line, 0, std::max(0, lineCount() - 1));
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(m_topLine);
    m_topLine = std::min(m_topLine, std::max(verticalScrollBar()->maximum(), 0));
    if (wrapWidth() > 0)
        m_topLine = std::clamp(line, 0, std::max(0, lineCount() - 1));
    viewport()->update();
}

// The pane draws itself from m_topLine, so the pixel offsets are unused. While updateScrollBars
// sets the bars, its own setValue calls are not scrolls and must not reset m_topRow.
void RichTextPane::scrollContentsBy(int, int)
{
    if (m_settingScrollBars)
        return;
    m_topLine = verticalScrollBar()->value();
    m_topRow = 0;
    viewport()->update();
}

void RichTextPane::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A wrap width that follows the viewport changes on resize, and so do the bars' page sizes.
    m_layouts.setWrapWidth(wrapWidth());
    updateScrollBars();
}

RichTextPane::VisualPos RichTextPane::visualPosOf(int offset) const
{
    VisualPos pos;
    pos.line = GetLineFromChar(offset);
    // The row is asked of the line's layout only when lines wrap.
    if (wrapWidth() > 0)
        pos.row = m_layouts.layout(pos.line)->rowOf(offset - lineStart(pos.line));
    return pos;
}

void RichTextPane::ensureCaretVisible()
{
    if (isRewriting()) {
        m_pendingScroll = true;
        return;
    }
    ensureVisible(active());
}

// Scrolling to the end first and then back to the caret moves the view as little as possible on
// the way back, which leaves the caret's line at the top of the page.
void RichTextPane::scrollCaretToTop()
{
    if (isRewriting()) {
        m_pendingScroll = true;
        return;
    }
    ensureVisible(length());
    ensureVisible(active());
    viewport()->update();
}

// Moves the view no more than needed: a caret above the top becomes the top; one below the page
// ends up on the page's last row. Only the vertical bar's value is set, with its signals blocked
// so m_topRow survives.
void RichTextPane::ensureVisible(int offset)
{
    const VisualPos caret = visualPosOf(offset);
    const int page = visibleLineCount();
    int topLine = m_topLine;
    int topRow = m_topRow;
    if (caret.line < topLine || (caret.line == topLine && caret.row < topRow)) {
        topLine = caret.line;
        topRow = caret.row;
    } else if (wrapWidth() == 0) {
        if (caret.line >= topLine + page)
            topLine = caret.line - page + 1;
    } else {
        // Count rows from the top down to the caret; scroll when it falls below the page.
        int rows = 0;
        for (int line = topLine; line <= caret.line && rows <= page; ++line)
            rows += (line == caret.line ? caret.row + 1 : lineRows(line)) - (line == topLine ? topRow : 0);
        if (rows > page) {
            // Rows left above the caret's row. Example: a page of 10 and caret row 2 leave 7; a
            // 4-row line above takes them to 3; the 5-row line above that does not fit, so the top
            // becomes its row 2, and 3 + 4 + 3 rows fill the page.
            int need = page - (caret.row + 1);
            topLine = caret.line;
            topRow = 0;
            if (need < 0) {
                // The caret's row lies further down its own line than a page reaches, so the top
                // is a row of that same line.
                topRow = caret.row - page + 1;
            } else {
                while (topLine > 0 && need >= lineRows(topLine - 1)) {
                    need -= lineRows(--topLine);
                }
                if (need > 0 && topLine > 0) {
                    --topLine;
                    topRow = lineRows(topLine) - need;
                }
            }
        }
    }
    if (topLine != m_topLine || topRow != m_topRow) {
        m_topLine = topLine;
        m_topRow = topRow;
        const QSignalBlocker block(verticalScrollBar());
        verticalScrollBar()->setValue(m_topLine);
    }

    // Horizontal scrolling only exists without wrapping. A caret left of the margin is brought to
    // a quarter of the width; one past the right edge to three quarters.
    if (wrapWidth() == 0) {
        const QRect caretBox = rectAt(offset);
        QScrollBar *h = horizontalScrollBar();
        const int x = caretBox.x() + h->value();
        const int width = viewport()->width();
        if (caretBox.x() < Margin) {
            h->setValue(std::max(0, x - width / 4));
        } else if (caretBox.x() > width - m_charWidth) {
            // The bars' range may be an estimate narrower than the caret's place; it is widened so
            // the caret can be reached.
            if (x > h->maximum() + width - m_charWidth)
                h->setMaximum(x - width + 2 * m_charWidth);
            h->setValue(x - width + width / 4);
        }
    }
}

// --- geometry -----------------------------------------------------------------------------

QRect RichTextPane::caretRect() const
{
    return rectAt(active());
}

QRect RichTextPane::rectAt(int offset) const
{
    // Snapped back so a place inside a character shows at its start.
    const int caret = m_document.snap(offset, false);
    const VisualPos pos = visualPosOf(caret);
    int y = 0;
    if (pos.line >= m_topLine) {
        // Summing stops a line below the viewport; a caret further down only needs to be off
        // screen.
        for (int line = m_topLine; line < pos.line && y < viewport()->height() + m_lineHeight; ++line)
            y += lineRows(line) * m_lineHeight;
        y -= m_topRow * m_lineHeight;
    } else {
        y = -(m_topLine - pos.line) * m_lineHeight;
    }
    y += pos.row * m_lineHeight;
    // Clamped before the cast so a far-off x cannot overflow an int.
    const qreal x = m_layouts.layout(pos.line)->cursorX(caret - lineStart(pos.line)) + Margin
                  - horizontalScrollBar()->value();
    // Rounded down, so that a position left of the view lands on the same pixel column.
    return QRect(int(std::floor(std::clamp(x, qreal(-(1 << 30)), qreal(1 << 30)))), y, 1, m_lineHeight);
}

// An empty rect stands for a character that is out of range or out of view; lines below the view
// are not laid out to say where they are.
QRect RichTextPane::characterBox(int offset) const
{
    if (offset < 0 || offset >= length())
        return {};
    // Lines out of view are not laid out to answer: counting rows stops below the view.
    const int line = GetLineFromChar(offset);
    if (line < m_topLine)
        return {};
    const int height = viewport()->height();
    int y = -m_topRow * m_lineHeight;
    for (int above = m_topLine; above < line; ++above) {
        y += lineRows(above) * m_lineHeight;
        if (y >= height)
            return {};
    }
    // The whole character around offset, so a letter with its marks or a surrogate pair gets one
    // box.
    const auto [start, end] = Clusters::around(store(), offset);
    const int lineBegin = lineStart(line);
    LineLayout *layout = m_layouts.layout(line);
    const int column = start - lineBegin;
    const int row = layout->rowOf(std::min(column, layout->length()));
    const int top = y + row * m_lineHeight;
    if (top + m_lineHeight <= 0 || top >= height)
        return {};
    qreal left = 0;
    qreal right = 0;
    // A column at or past the layout's length is the line break.
    if (column >= layout->length()) {
        // The line break: a narrow box after the line's text, as a selection shows it.
        left = layout->rowWidth(row);
        right = left + m_charWidth / 2 + 1;
    } else {
        const int endColumn = std::min(end - lineBegin, layout->length());
        left = layout->cursorX(column);
        // A character that reaches its row's end takes the box to the row's right edge, since
        // cursorX there would give the start of the next row.
        right = endColumn >= layout->rowEnd(row) ? layout->rowWidth(row) : layout->cursorX(endColumn);
        if (right < left) // right to left
            std::swap(left, right);
    }
    const qreal shift = Margin - horizontalScrollBar()->value();
    // QRect's corners are inclusive, so the right edge is one less than the rounded-up x.
    const QRect box(QPoint(int(std::floor(left + shift)), top), QPoint(int(std::ceil(right + shift)) - 1, top + m_lineHeight - 1));
    if (box.right() < 0 || box.left() >= viewport()->width())
        return {};
    return box;
}

// The inverse of rectAt: y is taken from the top line's first row, and the line is found by taking
// off whole lines' heights.
int RichTextPane::offsetAt(const QPoint &point) const
{
    int y = point.y() + m_topRow * m_lineHeight;
    int line = m_topLine;
    const int lines = lineCount();
    if (y < 0) {
        // Subtracting height - 1 first turns C++'s rounding toward zero into rounding down.
        // Example: height 16 and y -1 give -16 / 16, one line up; y -17 gives -2. Lines above are
        // counted as one row each.
        line = std::max(0, line + (y - m_lineHeight + 1) / m_lineHeight);
        y = 0;
    } else {
        // A point below the text lands in the last line, whose row is then clamped.
        while (line < lines - 1 && y >= lineRows(line) * m_lineHeight) {
            y -= lineRows(line) * m_lineHeight;
            ++line;
        }
    }
    LineLayout *layout = m_layouts.layout(line);
    const int row = std::clamp(y / m_lineHeight, 0, layout->rowCount() - 1);
    const qreal x = point.x() - Margin + horizontalScrollBar()->value();
    return m_document.snap(lineStart(line) + layout->columnAt(row, x), false);
}

QPoint RichTextPane::twips(const QPoint &pos) const
{
    return pos * TwipsPerPixel;
}

// Packs the buttons as left 1, right 2, middle 4.
int RichTextPane::buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// --- painting -------------------------------------------------------------------------------

void RichTextPane::paintEvent(QPaintEvent *event)
{
    // Only what the event asks for is laid out and drawn: a caret blink repaints the caret.
    QPainter painter(viewport());
    const QRect area = event->rect();
    m_paintedPlace = currentPlace();
    const QColor background = toQColor(BackColor());
    painter.fillRect(area, background);

    const int xOrigin = Margin - horizontalScrollBar()->value();
    const QPalette pal = palette();
    LineDecorations decorations;
    const int selStart = SelStart();
    const int selEnd = selStart + SelLength();
    decorations.selectionFormat.setBackground(pal.brush(QPalette::Highlight));
    decorations.selectionFormat.setForeground(pal.brush(QPalette::HighlightedText));
    // While a drag hovers, the drop place is drawn instead of the caret.
    const bool showCaret = hasFocus() && m_caretOn && m_dropOffset < 0;
    const int caret = active();
    const int marker = m_dropOffset >= 0 ? m_dropOffset : (showCaret ? caret : -1);
    const int lines = lineCount();
    // The text pen is black on a light background and white on a dark one.
    painter.setPen(background.lightness() > 128 ? Qt::black : Qt::white);

    // An edit inside a rewrite can leave the top past the end; painting from there would draw
    // nothing.
    clampTopRow();
    int line = m_topLine;
    int y = -m_topRow * m_lineHeight;
    if (wrapWidth() == 0 && area.top() >= m_lineHeight) {
        // Lines that do not wrap are a row each: those above the area are passed over
        // without being looked up, so that a key repaints one line at the cost of one.
        const int above = std::min(area.top() / m_lineHeight, std::max(lines - line, 0));
        line += above;
        y += above * m_lineHeight;
    }
    // Each line is laid out and drawn only if its rows reach into the area asked for.
    for (; line < lines && y <= area.bottom(); ++line) {
        LineLayout *layout = m_layouts.layout(line);
        const int rows = layout->rowCount();
        const int bottom = y + rows * m_lineHeight;
        if (bottom > area.top()) {
            const int start = lineStart(line);
            const int length = layout->length();
            // Selection ends are given as columns of this line and may fall before or after it.
            decorations.selectionStart = selStart - start;
            decorations.selectionEnd = selEnd - start;
            const bool hasPreedit = !m_preedit.isEmpty() && caret >= start && caret <= start + length;
            decorations.preeditColumn = hasPreedit ? caret - start : -1;
            decorations.preedit = hasPreedit ? m_preedit : QString();
            decorations.cursorColumn = marker >= start && marker <= start + length ? marker - start : -1;
            layout->draw(painter, QPointF(xOrigin, y), QRectF(area), decorations);
            // A selected line break shows as a narrow block after the line's text.
            if (selStart <= start + length && selEnd >= start + length + 2) {
                const qreal x = xOrigin + layout->rowWidth(rows - 1);
                if (x < area.right() + 1)
                    painter.fillRect(QRectF(x, bottom - m_lineHeight, m_charWidth / 2 + 1, m_lineHeight),
                                     pal.brush(QPalette::Highlight));
            }
        }
        y = bottom;
    }
    // Layouts more than 200 lines from the view are let go, so memory follows the view and not the
    // text.
    m_layouts.trim(m_topLine - 200, m_topLine + visibleLineCount() + 200);
    // Queued so the bars' ranges do not change in the middle of a paint.
    if (m_layouts.widest() > m_widestInBars)
        QMetaObject::invokeMethod(this, &RichTextPane::updateScrollBars, Qt::QueuedConnection);
}

// --- keyboard -------------------------------------------------------------------------------

bool RichTextPane::event(QEvent *event)
{
    // Accepting the override makes Qt deliver the key to keyPressEvent instead of a shortcut.
    // Without Ctrl or Alt every key but function keys and Escape is the pane's; with Ctrl or
    // Ctrl+Shift only the listed editing and moving keys are.
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the pane handles itself reach it before any menu shortcut.
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        const int k = key->key();
        const bool functionKey = k >= Qt::Key_F1 && k <= Qt::Key_F35;
        bool ours = false;
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier)))
            ours = !functionKey && k != Qt::Key_Escape;
        else if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
            ours = k == Qt::Key_Z || k == Qt::Key_R || k == Qt::Key_X || k == Qt::Key_C
                || k == Qt::Key_V || k == Qt::Key_A || k == Qt::Key_Left || k == Qt::Key_Right
                || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home || k == Qt::Key_End
                || k == Qt::Key_Insert;
        if (ours) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool RichTextPane::focusNextPrevChild(bool)
{
    // Returning false keeps Tab from moving focus, so it reaches keyPressEvent.
    return false; // Tab and Shift+Tab are keys of the text
}

void RichTextPane::keyPressEvent(QKeyEvent *event)
{
    // event->accept() comes first so the key never passes to the parent, even when a KeyDown
    // handler cancels it.
    PaneKey key{KeyCodes::fromQtKey(*event), KeyCodes::shiftState(event->modifiers())};
    event->accept();
    if (key.code != 0) {
        emit KeyDown(key);
        // The code is read again after the signal: a handler that sets it to 0 stops the key here,
        // before any moving or editing.
        if (key.code == 0)
            return;
    }
    m_caretOn = true;
    restartBlink();

    // Movement keys come before the clipboard keys and typing, and use none of them.
    if (navigate(event))
        return;

    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const int k = event->key();
    const bool ctrlOnly = mods == Qt::ControlModifier;
    const bool shiftOnly = mods == Qt::ShiftModifier;
    if ((ctrlOnly && (k == Qt::Key_C || k == Qt::Key_Insert))) {
        copySelection(QClipboard::Clipboard);
        return;
    }
    if ((ctrlOnly && k == Qt::Key_X) || (shiftOnly && k == Qt::Key_Delete)) {
        copySelection(QClipboard::Clipboard);
        // Cut copies first and then removes the selection, in the format of its first character.
        replaceRange(SelStart(), SelLength(), u"", formatAt(SelStart()));
        return;
    }
    if ((ctrlOnly && k == Qt::Key_V) || (shiftOnly && k == Qt::Key_Insert)) {
        pasteText(QApplication::clipboard()->text(QClipboard::Clipboard));
        return;
    }
    if (ctrlOnly && k == Qt::Key_A) {
        select(0, length());
        return;
    }
    if (k == Qt::Key_Delete && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        deleteForward();
        return;
    }
    // Insert alone does nothing; the pane has no overwrite mode.
    if (k == Qt::Key_Insert)
        return;
    typeCharacters(event->text(), key.shift, event->key());
}

// A key's characters, or its control code, are emitted one at a time as KeyPress; what a handler
// leaves in key.code is what gets typed. Ctrl+letter gives its place in the alphabet, so Ctrl+D is
// 4.
void RichTextPane::typeCharacters(const QString &text, int shift, int qtKey)
{
    // Gather the character codes this key produces.
    QList<int> codes;
    const bool ctrl = shift & KeyCodes::CtrlMask;
    const bool alt = shift & KeyCodes::AltMask;
    const bool printable = !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127;
    if (printable && !ctrl && !alt) {
        for (QChar c : text)
            codes.append(c.unicode());
    } else if (!alt) {
        // Enter, Tab, Backspace, Escape and Ctrl+letter arrive as control characters, which
        // for the first four are their keys' codes (Ctrl+Enter gives a line feed).
        if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
            codes.append(ctrl ? int(u'\n') : int(KeyCodes::Return));
        else if ((qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) && !ctrl)
            codes.append(KeyCodes::Tab);
        else if (qtKey == Qt::Key_Backspace && !ctrl)
            codes.append(KeyCodes::Back);
        else if (qtKey == Qt::Key_Escape)
            codes.append(KeyCodes::Escape);
        else if (ctrl && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            codes.append(qtKey - Qt::Key_A + 1);
    }
    for (int i = 0; i < codes.size(); ++i) {
        PaneKey key{codes[i], shift};
        emit KeyPress(key);
        QChar low;
        // A surrogate pair arrives as two codes: KeyPress hears the high half, and the low half is
        // taken along without a signal of its own.
        if (QChar::isHighSurrogate(char32_t(codes[i])) && i + 1 < codes.size())
            low = QChar(codes[++i]);
        applyTypedCode(key.code, low);
    }
}

// Returns whether the code changed the text. Codes below 32 other than Back, Tab and Return, 127
// and anything above 0xFFFF type nothing.
bool RichTextPane::applyTypedCode(int code, QChar low)
{
    // Half of a surrogate pair is no character: only a whole pair is typed.
    if (QChar::isSurrogate(char32_t(code)) && !(QChar::isHighSurrogate(char32_t(code)) && low.isLowSurrogate()))
        return false;
    switch (code) {
    case 0:
        return false;
    case KeyCodes::Back:
        deleteBackward();
        return true;
    case KeyCodes::Tab:
        setSelText(QStringLiteral("\t"));
        return true;
    case KeyCodes::Return:
        // Return types CR LF, the box's only line break.
        setSelText(QStringLiteral("\r\n"));
        return true;
    default:
        if (code < 32 || code == 127 || code > 0xFFFF)
            return false;
        QString text{QChar(char16_t(code))};
        if (QChar::isHighSurrogate(char32_t(code)))
            text.append(low);
        setSelText(text);
        return true;
    }
}

// A selection goes as a whole; otherwise backspaceStart says where the removed stretch begins, and
// nothing happens when that is the caret itself.
void RichTextPane::deleteBackward()
{
    if (SelLength() > 0) {
        setSelText(QString());
        return;
    }
    const int caret = SelStart();
    const int start = backspaceStart(store(), caret);
    if (start < caret)
        replaceRange(start, caret - start, u"", formatAt(start));
}

void RichTextPane::deleteForward()
{
    if (SelLength() > 0) {
        setSelText(QString());
        return;
    }
    // The whole character after the caret, as the caret moves over it: a letter goes with
    // its marks, which would otherwise fall onto the character before.
    const int caret = SelStart();
    if (caret >= length())
        return;
    replaceRange(caret, m_document.nextCharacter(caret) - caret, u"", formatAt(caret));
}

// The X11-style primary selection is only written where the platform has one.
void RichTextPane::copySelection(QClipboard::Mode mode) const
{
    if (SelLength() == 0)
        return;
    QClipboard *clipboard = QApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    clipboard->setText(SelText(), mode);
}

// Connecting to pasteRequested takes over pasting: the pane then inserts nothing itself.
void RichTextPane::pasteText(const QString &text)
{
    if (text.isEmpty())
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&RichTextPane::pasteRequested)))
        emit pasteRequested(text);
    else
        setSelText(text);
}

// pos and len are clamped to the text. An m_outsideEdit hook, when set, does the edit; otherwise
// the range is selected and replaced, which leaves the caret after the new text.
void RichTextPane::editFromOutside(int pos, int len, const QString &text)
{
    pos = std::clamp(pos, 0, length());
    len = std::clamp(len, 0, length() - pos);
    if (m_outsideEdit) {
        m_outsideEdit(pos, len, text);
        return;
    }
    select(pos, pos + len);
    setSelText(text);
}

void RichTextPane::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat releases are skipped, so KeyUp comes once per real release.
    if (event->isAutoRepeat())
        return;
    PaneKey key{KeyCodes::fromQtKey(*event), KeyCodes::shiftState(event->modifiers())};
    if (key.code != 0)
        emit KeyUp(key);
    event->accept();
}

// Returns true for keys it handled. Alt combinations are never navigation. Shift extends from the
// anchor.
bool RichTextPane::navigate(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (mods & Qt::AltModifier)
        return false;
    const bool extend = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const int caret = active();
    const bool hasSelection = SelLength() > 0;
    switch (event->key()) {
    case Qt::Key_Left:
        // Left or Right with a selection and no modifiers collapses it to the end on that side.
        if (hasSelection && !extend && !ctrl)
            moveCaret(SelStart(), false);
        else
            moveCaret(ctrl ? wordBoundary(caret, false) : m_document.previousCharacter(caret), extend);
        return true;
    case Qt::Key_Right:
        if (hasSelection && !extend && !ctrl)
            moveCaret(SelStart() + SelLength(), false);
        else
            moveCaret(ctrl ? wordBoundary(caret, true) : m_document.nextCharacter(caret), extend);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int rows = event->key() == Qt::Key_Up ? -1 : 1;
        // Ctrl+Up and Ctrl+Down scroll one line and leave the caret where it is.
        if (ctrl) {
            setFirstVisibleLine(m_topLine + rows);
            return true;
        }
        moveVertically(verticalMove(caret, rows), extend);
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page less one line, so one line of the old page stays in view; the target is found
        // before the view moves.
        const int rows = (event->key() == Qt::Key_PageUp ? -1 : 1) * std::max(1, visibleLineCount() - 1);
        const int target = verticalMove(caret, rows);
        setFirstVisibleLine(m_topLine + rows);
        moveVertically(target, extend);
        return true;
    }
    case Qt::Key_Home:
        moveCaret(ctrl ? 0 : visualRowStart(caret, false), extend);
        return true;
    case Qt::Key_End:
        moveCaret(ctrl ? length() : visualRowStart(caret, true), extend);
        return true;
    default:
        return false;
    }
}

// Extending keeps the anchor and moves only the active end.
void RichTextPane::moveCaret(int pos, bool extend)
{
    if (extend)
        select(anchor(), pos);
    else
        select(pos, pos);
}

void RichTextPane::moveVertically(int pos, bool extend)
{
    // Brackets the move so selectionEdited keeps the column that the first vertical move recorded.
    m_movingVertically = true;
    moveCaret(pos, extend);
    m_movingVertically = false;
}

// Forward, "foo  bar" from 0 stops at 5, past the word and its blanks; from a comma it stops after
// the comma and any blanks. Backward mirrors this. The result is snapped outward so it never falls
// inside a character.
int RichTextPane::wordBoundary(int pos, bool forward) const
{
    // A word and the blanks after it (before it, going back), or one other character.
    const int n = length();
    const auto isSpaceAt = [this, n](int at, bool after) {
        return (after ? at < n : at > 0) && QChar::isSpace(codePointAt(m_document, at, after).first);
    };
    if (forward) {
        if (pos < n && isWordCodePoint(codePointAt(m_document, pos, true).first))
            pos = wordEnd(m_document, pos, true);
        else if (pos < n && !isSpaceAt(pos, true))
            pos = m_document.nextCharacter(pos);
        while (isSpaceAt(pos, true))
            pos += codePointAt(m_document, pos, true).second;
        return m_document.snap(pos, true);
    }
    while (isSpaceAt(pos, false))
        pos -= codePointAt(m_document, pos, false).second;
    if (pos > 0 && isWordCodePoint(codePointAt(m_document, pos, false).first))
        pos = wordEnd(m_document, pos, false);
    else if (pos > 0)
        pos = m_document.previousCharacter(pos);
    return m_document.snap(pos, false);
}

int RichTextPane::verticalMove(int pos, int rows) const
{
    VisualPos vp = visualPosOf(pos);
    // The column is recorded once per run of vertical moves, as an x in pixels, so a short line
    // passed on the way does not pull the caret left.
    if (m_desiredX < 0)
        m_desiredX = m_layouts.layout(vp.line)->cursorX(pos - lineStart(vp.line));
    const int lines = lineCount();
    while (rows < 0) {
        if (vp.row > 0) {
            --vp.row;
        } else if (vp.line > 0) {
            --vp.line;
            vp.row = lineRows(vp.line) - 1;
        } else {
            // Moving up past the first row goes to the text's start; moving down past the last
            // row, to its end.
            return 0;
        }
        ++rows;
    }
    while (rows > 0) {
        if (vp.row + 1 < lineRows(vp.line)) {
            ++vp.row;
        } else if (vp.line + 1 < lines) {
            ++vp.line;
            vp.row = 0;
        } else {
            return length();
        }
        --rows;
    }
    return m_document.snap(lineStart(vp.line) + m_layouts.layout(vp.line)->columnAt(vp.row, m_desiredX), false);
}

int RichTextPane::visualRowStart(int pos, bool end) const
{
    const VisualPos vp = visualPosOf(pos);
    const int start = lineStart(vp.line);
    const LineLayout *layout = m_layouts.layout(vp.line);
    const int rowStart = layout->rowStart(vp.row);
    if (!end)
        return start + rowStart;
    // The last row's end is the end of the line's text, before its line break.
    const bool lastRow = vp.row == layout->rowCount() - 1;
    const int rowEnd = layout->rowEnd(vp.row);
    if (lastRow || rowEnd == rowStart)
        return start + rowEnd;
    // Before the row's last character, which a caret after it would show on the next row.
    return std::max(start + rowStart, m_document.previousCharacter(start + rowEnd));
}

// --- mouse ----------------------------------------------------------------------------------

void RichTextPane::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint t = twips(pos);
    const int shift = KeyCodes::shiftState(event->modifiers());
    // MouseDown hears of every press, in twips, before the selection changes.
    emit MouseDown(buttonCode(event->button()), shift, t.x(), t.y());
    const int offset = offsetAt(pos);
    if (event->button() == Qt::LeftButton) {
        const int selStart = SelStart();
        // A plain press inside the selection may start a drag; if no drag follows, the release
        // puts the caret at the press.
        if (!(shift & KeyCodes::ShiftMask) && SelLength() > 0 && offset >= selStart
            && offset < selStart + SelLength()) {
            m_mayDrag = true;
            m_pressOffset = offset;
            m_pressPoint = pos;
        } else {
            moveCaret(offset, shift & KeyCodes::ShiftMask);
            m_selecting = true;
        }
    } else if (event->button() == Qt::MiddleButton) {
        const QClipboard *clipboard = QApplication::clipboard();
        if (clipboard->supportsSelection()) {
            const QString text = clipboard->text(QClipboard::Selection);
            if (!text.isEmpty()) {
                setSelStart(offset);
                pasteText(text);
            }
        }
    }
    event->accept();
}

void RichTextPane::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint t = twips(pos);
    emit MouseMove(buttonCode(event->buttons()), KeyCodes::shiftState(event->modifiers()), t.x(), t.y());
    // A drag starts once the pointer has gone the platform's start distance, measured as a
    // Manhattan length.
    if (m_mayDrag && (pos - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        startDrag();
        return;
    }
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        moveCaret(offsetAt(pos), true);
        // While the pointer is outside the view with the button held, a 50 ms timer keeps
        // scrolling and extending.
        if (!viewport()->rect().contains(pos)) {
            if (!m_autoScroll.isActive())
                m_autoScroll.start(50, this);
        } else {
            m_autoScroll.stop();
        }
    }
}

void RichTextPane::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_mayDrag) {
        m_mayDrag = false;
        moveCaret(m_pressOffset, false);
    }
    m_selecting = false;
    m_autoScroll.stop();
    // A left-button release puts the selection into the primary selection, where there is one.
    if (event->button() == Qt::LeftButton)
        copySelection(QClipboard::Selection);
    const QPoint t = twips(event->position().toPoint());
    emit MouseUp(buttonCode(event->button()), KeyCodes::shiftState(event->modifiers()), t.x(), t.y());
    event->accept();
}

void RichTextPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint t = twips(pos);
    emit MouseDown(buttonCode(event->button()), KeyCodes::shiftState(event->modifiers()), t.x(), t.y());
    if (event->button() != Qt::LeftButton)
        return;
    const int offset = offsetAt(pos);
    // Runs back to the start of the word and forward to its end around offset, snapped outward;
    // outside a word both ends stay at offset and nothing is selected.
    select(m_document.snap(wordEnd(m_document, offset, false), false),
           m_document.snap(wordEnd(m_document, offset, true), true));
    // Stops a move after the double click from extending the word selection.
    m_selecting = false;
    event->accept();
}

void RichTextPane::startDrag()
{
    m_mayDrag = false;
    auto *mime = new QMimeData;
    mime->setText(SelText());
    QDrag *drag = new QDrag(this);
    drag->setMimeData(mime);
    // Only a copy is offered, so the dragged text always stays in the box.
    drag->exec(Qt::CopyAction);
}

void RichTextPane::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretOn = !m_caretOn;
        // Only the caret's column is repainted, widened two pixels each side.
        viewport()->update(caretRect().adjusted(-2, 0, 2, 0));
    } else if (event->timerId() == m_autoScroll.timerId()) {
        const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
        QScrollBar *v = verticalScrollBar();
        // Each tick moves the bar one line; its signals are on, so scrollContentsBy updates the
        // top, and then the selection extends to the point under the pointer.
        if (pos.y() < 0)
            v->setValue(v->value() - 1);
        else if (pos.y() > viewport()->height())
            v->setValue(v->value() + 1);
        moveCaret(offsetAt(pos), true);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void RichTextPane::wheelEvent(QWheelEvent *event)
{
    // Wrapped lines scroll by rows, so that every row of a long line can be reached.
    if (wrapWidth() == 0 || (event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Wheel deltas add up to notches of 120 and the rest is kept, so a fine-grained wheel sending
    // 60 twice scrolls once. A positive delta, turning up, scrolls up.
    m_wheelDelta += event->angleDelta().y();
    const int notches = m_wheelDelta / 120;
    m_wheelDelta %= 120;
    scrollRows(-notches * QApplication::wheelScrollLines());
    event->accept();
}

// Moves the top by rows across line boundaries, stopping at the first row of the text or the last
// row of its last line.
void RichTextPane::scrollRows(int rows)
{
    for (; rows > 0; --rows) {
        if (m_topRow + 1 < lineRows(m_topLine)) {
            ++m_topRow;
        } else if (m_topLine + 1 < lineCount()) {
            ++m_topLine;
            m_topRow = 0;
        } else {
            break;
        }
    }
    for (; rows < 0; ++rows) {
        if (m_topRow > 0) {
            --m_topRow;
        } else if (m_topLine > 0) {
            --m_topLine;
            m_topRow = lineRows(m_topLine) - 1;
        } else {
            break;
        }
    }
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(m_topLine);
    viewport()->update();
}

void RichTextPane::restartBlink()
{
    // Asked of the platform's theme once, not at every key.
    if (m_flashTime < 0)
        m_flashTime = QApplication::styleHints()->cursorFlashTime();
    // Half the flash time per toggle makes one full on-and-off cycle; a flash time of 0 leaves the
    // caret steady.
    if (hasFocus() && m_flashTime > 0)
        m_blink.start(m_flashTime / 2, this);
    else
        m_blink.stop();
}

void RichTextPane::focusInEvent(QFocusEvent *event)
{
    m_caretOn = true;
    restartBlink();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void RichTextPane::focusOutEvent(QFocusEvent *event)
{
    m_blink.stop();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

// --- drag and drop, input methods --------------------------------------------------------------

void RichTextPane::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
        // m_dropOffset is where paintEvent draws the drop marker in place of the caret.
        m_dropOffset = offsetAt(event->position().toPoint());
        viewport()->update();
    }
}

void RichTextPane::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    m_dropOffset = offsetAt(event->position().toPoint());
    viewport()->update();
}

void RichTextPane::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropOffset = -1;
    viewport()->update();
}

void RichTextPane::dropEvent(QDropEvent *event)
{
    // The offset is taken before the marker is cleared; the text then goes in at the drop point,
    // replacing nothing.
    const int offset = offsetAt(event->position().toPoint());
    m_dropOffset = -1;
    if (!event->mimeData()->hasText())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setSelStart(offset);
    pasteText(event->mimeData()->text());
    SetFocus();
}

void RichTextPane::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        // Composed text is typed text: it passes the key handlers like keys do.
        PaneKey down{KeyCodes::ProcessKey, 0};
        emit KeyDown(down);
        if (down.code != 0)
            typeCharacters(commit, 0, 0);
        PaneKey up{KeyCodes::ProcessKey, 0};
        emit KeyUp(up);
    }
    // The uncommitted text is not in the box; paintEvent draws it at the caret.
    if (m_preedit != event->preeditString()) {
        m_preedit = event->preeditString();
        viewport()->update();
    }
    event->accept();
}

QVariant RichTextPane::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The surrounding text is the caret's line, or a stretch of it around the caret.
    const int caret = active();
    const int line = GetLineFromChar(caret);
    const int lineBegin = lineStart(line);
    const int lineEnd = lineBegin + store().lineLength(line);
    // Its ends never cut a character.
    const int reach = std::max(lineBegin, std::min(caret - SurroundingReach / 2, lineEnd - SurroundingReach));
    const int start = m_document.snap(reach, true);
    const int end = m_document.snap(std::min(lineEnd, start + SurroundingReach), false);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return caretRect();
    case Qt::ImFont:
        return Font();
    case Qt::ImCursorPosition:
        // Positions are given relative to the window's start.
        return caret - start;
    case Qt::ImAnchorPosition:
        // The anchor may lie outside the window, so it is clamped to its ends.
        return std::clamp(anchor() - start, 0, end - start);
    case Qt::ImSurroundingText:
        return textRange(start, end - start);
    case Qt::ImCurrentSelection: {
        // A long selection is cut to SurroundingReach units, snapped back so the cut falls between
        // characters.
        const int selected = m_document.snap(SelStart() + std::min(SelLength(), SurroundingReach), false);
        return textRange(SelStart(), selected - SelStart());
    }
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
