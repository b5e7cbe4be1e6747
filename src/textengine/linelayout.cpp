/*
 * Lays out one document line for painting and hit testing by cutting it into pieces, each shaped
 * with its own QTextLayout only when it is drawn or measured. Without wrapping, pieceX fills m_x
 * lazily from piece widths estimated by measure and place, and shaped replaces an estimate with
 * the exact shaped width, lowering m_xKnown so later positions are recomputed. With wrapping,
 * breakRows decides where rows start and each piece is one row. Shaped layouts live in m_shaped
 * keyed by piece index, so any step that inserts or erases pieces must drop or renumber them, as
 * textEdited and rewrap do.
 */
#include "linelayout.h"

#include "clusters.h"
#include "textengine/charformat.h"
#include "glyphadvances.h"
#include "textengine/qcolorvalue.h"

#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

// Pieces of a line that does not wrap: shaping one costs well under a tenth of a
// millisecond, and a key reshapes the caret's piece.
constexpr int PieceSize = 256;
// A piece longer than this after an edit is cut again by splitLarge into pieces of about
// PieceSize.
constexpr int LargestPiece = 2 * PieceSize;
// After an edit, a piece shorter than this is merged with a neighbour in textEdited.
constexpr int SmallestPiece = PieceSize / 4;
// Shaped pieces kept per line: a few screens' worth.
constexpr int ShapedKept = 256;

// The first stop strictly past x: with tabStop 48, x = 10 gives 48 and x = 48 gives 96, so a Tab
// exactly on a stop still moves a full stop on.
qreal nextTabStop(qreal x, qreal tabStop)
{
    return (std::floor(x / tabStop) + 1) * tabStop;
}

} // namespace

// With wrapping, row 0 starts at column 0 and breakRows supplies each later row start; without,
// the line is cut into fixed-size pieces. Either way m_pieces holds at least one piece, even for
// an empty line.
LineLayout::LineLayout(const TextStore &store, const LineStyle &style, int start, int length)
    : m_store(store)
    , m_style(style)
    , m_start(start)
    , m_length(length)
{
    if (wraps()) {
        m_pieces.push_back(Piece{});
        breakRows(0, [this](int rowStart) {
            m_pieces.push_back(Piece{rowStart});
            return true;
        });
    } else {
        cutIntoPieces();
    }
}

LineLayout::~LineLayout() = default;

// --- pieces ---------------------------------------------------------------------------------

int LineLayout::pieceOf(int column) const
{
    // Finds the last piece whose start is not after column, so a column where a piece starts
    // belongs to that piece; a column before every start still gives piece 0.
    const auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), column,
                                     [](int c, const Piece &piece) { return c < piece.start; });
    return std::max(0, int(it - m_pieces.begin()) - 1);
}

int LineLayout::pieceEnd(int piece) const
{
    // The last piece ends at the line's length.
    return piece + 1 < int(m_pieces.size()) ? m_pieces[piece + 1].start : m_length;
}

int LineLayout::safeCut(int column) const
{
    // Never inside a character the user sees as one, which is shaped whole.
    return Clusters::snap(m_store, m_start + column, true) - m_start;
}

// Each piece starts where the previous cut fell: with m_length 600 and no character straddling a
// cut, pieces start at 0, 256 and 512; a line of 256 characters or fewer, an empty one included,
// stays one piece.
void LineLayout::cutIntoPieces()
{
    m_pieces.clear();
    int start = 0;
    while (true) {
        m_pieces.push_back(Piece{start});
        const int next = start + PieceSize < m_length ? safeCut(start + PieceSize) : m_length;
        if (next >= m_length)
            break;
        start = next;
    }
}

// Cuts about every PieceSize columns until what remains is at most LargestPiece: a piece spanning
// columns 0 to 1100 gets cuts at 256, 512 and 768, leaving a last piece of 332. A snapped cut
// reaching the piece's end stops the cutting. Pieces after piece are renumbered, so their shaped
// layouts no longer match.
void LineLayout::splitLarge(int piece)
{
    // All cuts go in at once: a long paste must not move the pieces after it for each.
    std::vector<Piece> cuts;
    const int end = pieceEnd(piece);
    for (int from = m_pieces[piece].start; end - from > LargestPiece;) {
        const int cut = safeCut(from + PieceSize);
        if (cut >= end)
            break;
        cuts.push_back(Piece{cut});
        from = cut;
    }
    m_pieces.insert(m_pieces.begin() + piece + 1, cuts.begin(), cuts.end());
}

void LineLayout::forgetShapedFrom(int piece)
{
    // m_shaped is keyed by piece index, so after pieces are inserted or erased the entries at or
    // after the change would name the wrong piece.
    for (auto it = m_shaped.begin(); it != m_shaped.end();) {
        if (it->first >= piece)
            it = m_shaped.erase(it);
        else
            ++it;
    }
}

// Only ever lowers m_xKnown, so pieceX recomputes m_x past piece on its next call; a negative
// piece counts as 0.
void LineLayout::positionsChangedFrom(int piece)
{
    // x of the pieces up to and including piece still hold.
    m_xKnown = std::min(m_xKnown, std::max(piece, 0));
}

// --- widths -----------------------------------------------------------------------------------

void LineLayout::measure(int piece)
{
    // What comes before the first Tab is as wide wherever the piece starts; what comes
    // after it starts on a tab stop, so it is as wide too.
    GlyphAdvances &advances = *m_style.advances;
    Piece &p = m_pieces[piece];
    qreal lead = 0;
    qreal x = 0;
    bool tab = false;
    const int storeLength = m_store.length();
    m_store.visit(m_start + p.start, pieceLength(piece), [&](const QChar *chars, const quint32 *formats, int count, int offset) {
        for (int k = 0; k < count; ++k) {
            const QChar c = chars[k];
            qreal advance = 0;
            if (c == u'\t') {
                // The first Tab restarts x at 0, the stop it reaches; later Tabs move x to stops
                // counted from that one, which line up with the line's stops because the first one
                // lies on a stop.
                x = tab ? nextTabStop(x, m_style.tabStop) : 0;
                tab = true;
                continue;
            }
            // A high surrogate takes the advance of the whole code point; its low half may begin
            // the next chunk, so it is read from the store past this chunk's end, and a pair cut
            // off at the store's end adds nothing.
            if (c.isHighSurrogate()) {
                const QChar low = k + 1 < count ? chars[k + 1]
                                                : (offset + count < storeLength ? m_store.at(offset + count) : QChar());
                if (low.isLowSurrogate())
                    advance = advances.advance(QChar::surrogateToUcs4(c, low), CharFormat::bold(formats[k]));
            } else {
                advance = advances.advance(c, CharFormat::bold(formats[k]));
            }
            if (tab)
                x += advance;
            else
                lead += advance;
        }
        return true;
    });
    p.lead = lead;
    p.tail = x;
    p.hasTab = tab;
    p.known = true;
    // No phase passed in by pieceX or shaped is negative, so the next place recomputes width from
    // the new lead and tail.
    p.phase = -1;
}

// The text before the first Tab starts at phase, the Tab reaches the next stop past phase + lead,
// and tail follows: with tabStop 48, phase 10, lead 30 and tail 20 the width is 48 - 10 + 20 = 58.
qreal LineLayout::widthAt(const Piece &piece, qreal phase) const
{
    if (!piece.hasTab)
        return piece.lead;
    return nextTabStop(phase + piece.lead, m_style.tabStop) - phase + piece.tail;
}

// A piece already placed at this phase keeps its width, which shaped may have made exact. At a new
// phase a piece with a Tab loses its shaped layout, whose tab positions were set for the old
// phase; one without a Tab keeps it.
void LineLayout::place(int piece, qreal phase)
{
    Piece &p = m_pieces[piece];
    if (!p.known)
        measure(piece);
    if (p.phase == phase)
        return;
    if (p.hasTab)
        m_shaped.erase(piece); // its tab stops moved
    p.width = widthAt(p, phase);
    p.phase = phase;
}

// Fills m_x from m_xKnown up to piece, each piece's phase being its x modulo the tab stop, and
// returns the x where piece starts; piece may equal the piece count, which gives the line's width.
// m_x is resized on each call because edits change the piece count.
qreal LineLayout::pieceX(int piece)
{
    const int count = int(m_pieces.size());
    m_x.resize(count + 1);
    m_x[0] = 0;
    m_xKnown = std::min(m_xKnown, count);
    while (m_xKnown < piece) {
        const int i = m_xKnown;
        Piece &p = m_pieces[i];
        if (!p.known)
            measure(i);
        // Only a piece with a Tab is wider or narrower for where it starts.
        if (p.hasTab)
            place(i, std::fmod(m_x[i], m_style.tabStop));
        else
            p.width = p.lead;
        m_x[i + 1] = m_x[i] + p.width;
        ++m_xKnown;
    }
    return m_x[piece];
}

// Extends m_x only until a known position passes x, so a click near the start of a long line
// measures few pieces. With m_x 0, 100, 220, x = 150 gives piece 1; an x past the whole line gives
// the last piece, a negative one piece 0.
int LineLayout::pieceAtX(qreal x)
{
    const int count = int(m_pieces.size());
    // Resizes m_x and sets m_x[0] before the loop reads them.
    pieceX(0);
    while (m_xKnown < count && m_x[m_xKnown] <= x)
        pieceX(m_xKnown + 1);
    const auto end = m_x.begin() + m_xKnown + 1;
    const auto it = std::upper_bound(m_x.begin(), end, x);
    return std::clamp(int(it - m_x.begin()) - 1, 0, count - 1);
}

// With wrapping a row's width is set only when it is shaped, so only rows shaped so far count;
// without, every piece is measured by advances but none is shaped.
qreal LineLayout::width()
{
    if (wraps()) {
        qreal widest = 0;
        for (const Piece &p : m_pieces)
            widest = std::max(widest, p.width);
        return widest;
    }
    return pieceX(int(m_pieces.size()));
}

// Shaping the row first makes its width exact.
qreal LineLayout::rowWidth(int row)
{
    if (!wraps())
        return width();
    shaped(row);
    return m_pieces[row].width;
}

// --- shaping ------------------------------------------------------------------------------------

std::unique_ptr<QTextLayout> LineLayout::shape(int piece, qreal phase, int preeditAt, const QString &preedit) const
{
    // Builds the piece's text from the store and one format range per run of equal formats, each
    // with its colour and, when bold, bold weight. Nothing is cached here: shaped keeps its
    // result, while draw uses one holding preedit text for a single paint.
    const int start = m_start + m_pieces[piece].start;
    const int length = pieceLength(piece);
    QString text;
    text.reserve(length);
    QList<QTextLayout::FormatRange> ranges;
    quint32 runFormat = 0;
    int runStart = 0;
    auto closeRun = [&](int end) {
        if (end <= runStart)
            return;
        QTextLayout::FormatRange range;
        range.start = runStart;
        range.length = end - runStart;
        range.format.setForeground(toQColor(CharFormat::color(runFormat)));
        if (CharFormat::bold(runFormat))
            range.format.setFontWeight(QFont::Bold);
        ranges.append(range);
    };
    m_store.visit(start, length, [&](const QChar *chars, const quint32 *formats, int count, int offset) {
        const int base = offset - start;
        text.append(chars, count);
        for (int i = 0; i < count; ++i) {
            // The first character opens the first run, so a piece whose characters share one
            // format gets a single range from closeRun(length); an empty piece gets none.
            if (base + i == 0) {
                runFormat = formats[i];
            } else if (formats[i] != runFormat) {
                closeRun(base + i);
                runStart = base + i;
                runFormat = formats[i];
            }
        }
        return true;
    });
    closeRun(length);
    // These would start a new row inside the layout; each row here is laid out on its own.
    for (QChar &c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }

    auto layout = std::make_unique<QTextLayout>(text, m_style.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(m_style.tabStop);
    // A piece starting between stops gets its own tab positions: with tabStop 48 and phase 10 they
    // are 38, 86, 134 and on, reaching four stops past the piece's width; at phase 0 the regular
    // distance serves.
    if (phase > 0 && text.contains(u'\t')) {
        // The piece starts between two stops of its line: its own stops move back by as much.
        QList<QTextOption::Tab> tabs;
        const qreal reach = m_pieces[piece].width + 4 * m_style.tabStop;
        for (qreal stop = m_style.tabStop - phase; stop <= reach; stop += m_style.tabStop)
            tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
        option.setTabs(tabs);
    }
    layout->setTextOption(option);
    layout->setFormats(ranges);
    if (preeditAt >= 0)
        layout->setPreeditArea(preeditAt, preedit);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        // A width far past any piece keeps the single line unbroken, besides NoWrap.
        line.setLineWidth(1.0e7);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

// Without wrapping the piece is first placed at its current x, which also drops a cached layout
// whose tab positions moved. A new layout's natural width becomes the piece's width, and lead or
// tail take up the difference so widthAt gives that same width at this phase.
QTextLayout *LineLayout::shaped(int piece)
{
    qreal phase = 0;
    if (!wraps()) {
        phase = std::fmod(pieceX(piece), m_style.tabStop);
        place(piece, phase);
    }
    if (const auto it = m_shaped.find(piece); it != m_shaped.end())
        return it->second.get();
    std::unique_ptr<QTextLayout> layout = shape(piece, phase, -1, QString());
    const QTextLine line = layout->lineAt(0);
    const qreal width = line.isValid() ? line.naturalTextWidth() : 0;
    Piece &p = m_pieces[piece];
    if (!wraps() && p.width != width) {
        // Shaping measures exactly what the advances estimated.
        positionsChangedFrom(piece);
        if (p.hasTab)
            p.tail += width - p.width;
        else
            p.lead = width;
    }
    p.width = width;

    // Once ShapedKept layouts are cached, those more than 128 pieces from this one are dropped
    // before it is added.
    if (int(m_shaped.size()) >= ShapedKept) {
        for (auto it = m_shaped.begin(); it != m_shaped.end();) {
            if (std::abs(it->first - piece) > ShapedKept / 2)
                it = m_shaped.erase(it);
            else
                ++it;
        }
    }
    QTextLayout *result = layout.get();
    m_shaped.emplace(piece, std::move(layout));
    return result;
}

// --- positions ----------------------------------------------------------------------------------

qreal LineLayout::cursorX(int column)
{
    // A column where two pieces meet is measured at the start of the later piece; column m_length
    // gives the end of the last piece.
    column = std::clamp(column, 0, m_length);
    const int piece = pieceOf(column);
    const QTextLine line = shaped(piece)->lineAt(0);
    const qreal local = line.isValid() ? line.cursorToX(column - m_pieces[piece].start) : 0;
    return wraps() ? local : pieceX(piece) + local;
}

int LineLayout::columnAt(int row, qreal x)
{
    // With wrapping x counts within the given row, and a column past a row's end is capped to its
    // last column: with rows at 0 and 40, a click past the end of row 0 gives 39, since 40 would
    // show at the start of row 1. The last row may return its end.
    if (wraps()) {
        row = std::clamp(row, 0, rowCount() - 1);
        const QTextLine line = shaped(row)->lineAt(0);
        int column = m_pieces[row].start + (line.isValid() ? line.xToCursor(x) : 0);
        // Past the end of a row that wraps, the caret stays on that row.
        if (row + 1 < rowCount())
            column = std::min(column, std::max(pieceEnd(row) - 1, m_pieces[row].start));
        return column;
    }
    // An x before the line gives column 0 without measuring anything.
    if (x <= 0)
        return 0;
    const int piece = pieceAtX(x);
    const QTextLine line = shaped(piece)->lineAt(0);
    // x is made local to the piece before hit testing.
    const int local = line.isValid() ? line.xToCursor(x - pieceX(piece)) : 0;
    return m_pieces[piece].start + local;
}

// --- painting -----------------------------------------------------------------------------------

void LineLayout::draw(QPainter &painter, const QPointF &origin, const QRectF &clip, const LineDecorations &decorations)
{
    // With wrapping the rows drawn come from the clip's top and bottom by line height; without,
    // drawing starts at the piece under the clip's left edge and stops at the first piece starting
    // past its right edge.
    const int count = int(m_pieces.size());
    int first = 0;
    int last = count - 1;
    if (wraps()) {
        const int height = m_style.lineHeight;
        first = std::clamp(int(std::floor((clip.top() - origin.y()) / height)), 0, count - 1);
        last = std::clamp(int(std::floor((clip.bottom() - origin.y()) / height)), 0, count - 1);
    } else {
        first = pieceAtX(clip.left() - origin.x());
    }
    const bool hasPreedit = decorations.preeditColumn >= 0 && !decorations.preedit.isEmpty();
    const int preeditPiece = hasPreedit ? pieceOf(decorations.preeditColumn) : -1;
    // A caret at a column where two pieces meet is drawn by the later piece.
    const int cursorPiece = decorations.cursorColumn >= 0 ? pieceOf(decorations.cursorColumn) : -1;
    qreal preeditShift = 0; // text being composed widens its piece and moves those after it

    for (int i = first; i <= last; ++i) {
        const QPointF at = wraps() ? QPointF(origin.x(), origin.y() + qreal(i) * m_style.lineHeight)
                                   : QPointF(origin.x() + pieceX(i) + preeditShift, origin.y());
        if (!wraps() && at.x() > clip.right())
            break;
        QTextLayout *layout = shaped(i);
        const int start = m_pieces[i].start;
        const int end = pieceEnd(i);
        std::unique_ptr<QTextLayout> composing;
        // The piece holding the preedit is shaped again with the preedit text for this paint only;
        // without wrapping, the pieces after it move right by the width it gains.
        if (i == preeditPiece) {
            const qreal phase = wraps() ? 0 : std::fmod(pieceX(i), m_style.tabStop);
            composing = shape(i, phase, decorations.preeditColumn - start, decorations.preedit);
            const QTextLine line = composing->lineAt(0);
            preeditShift += (line.isValid() ? line.naturalTextWidth() : 0) - m_pieces[i].width;
            layout = composing.get();
        }
        QList<QTextLayout::FormatRange> selections;
        // The selection is cut to the piece and made local: one from 250 to 300 over a piece
        // spanning 256 to 512 gives start 0 and length 44.
        if (decorations.selectionEnd > start && decorations.selectionStart < end) {
            QTextLayout::FormatRange range;
            range.start = std::max(decorations.selectionStart - start, 0);
            range.length = std::min(decorations.selectionEnd, end) - start - range.start;
            range.format = decorations.selectionFormat;
            selections.append(range);
        }
        layout->draw(&painter, at, selections);
        if (i == cursorPiece) {
            int column = decorations.cursorColumn - start;
            // With the preedit at the caret, the caret is drawn after the preedit text.
            if (i == preeditPiece && decorations.preeditColumn == decorations.cursorColumn)
                column += int(decorations.preedit.size());
            layout->drawCursor(&painter, at, column, 1);
        }
    }
}

// --- edits --------------------------------------------------------------------------------------

void LineLayout::textEdited(int column, int removed, int added)
{
    const int delta = added - removed;
    if (wraps()) {
        // Rows from two before the edit are broken again: text that shrinks can pull a word up.
        const int first = std::max(rowOf(column) - 2, 0);
        // Later row starts move to the edited text's new offsets before rewrap compares new starts
        // with them: with rows at 0, 40, 80 and 120, inserting 5 at column 85 gives first row 0,
        // leaves 40 and 80, moves 120 to 125, and rewrap keeps old rows from the first new start
        // at or past 90 that matches one.
        for (std::size_t k = first + 1; k < m_pieces.size(); ++k) {
            int &start = m_pieces[k].start;
            if (start >= column + removed)
                start += delta;
            else if (start > column)
                start = -1; // began in removed text: never taken again
        }
        m_length += delta;
        rewrap(first, column + added);
        return;
    }

    // Without wrapping, the pieces the edit touched merge into the first of them and later starts
    // shift: with pieces at 0, 256, 512 and 768, removing 300 at column 200 merges pieces 0 and 1
    // and moves the rest to 212 and 468.
    int first = pieceOf(column);
    const int last = removed > 0 ? pieceOf(column + removed - 1) : first;
    m_pieces.erase(m_pieces.begin() + first + 1, m_pieces.begin() + last + 1);
    for (std::size_t k = first + 1; k < m_pieces.size(); ++k)
        m_pieces[k].start += delta;
    m_length += delta;
    // A merged piece under SmallestPiece joins the one before it, or the one after when it is
    // first; a line of one piece stays as it is.
    if (pieceLength(first) < SmallestPiece && m_pieces.size() > 1) {
        if (first > 0)
            --first;
        m_pieces.erase(m_pieces.begin() + first + 1);
    }
    // The piece is measured again and split if it grew past LargestPiece, and every shaped layout
    // from it on is dropped because merging and splitting renumber the pieces after it.
    m_pieces[first].known = false;
    splitLarge(first);
    forgetShapedFrom(first);
    positionsChangedFrom(first);
}

void LineLayout::formatsEdited(int column, int length)
{
    // An empty range changes nothing.
    if (length <= 0)
        return;
    if (wraps()) {
        // Bold characters may be wider.
        rewrap(std::max(rowOf(column) - 2, 0), column + length);
        return;
    }
    // Only the pieces whose formats changed are measured and shaped again; later pieces keep their
    // layouts, and place drops any with a Tab whose phase then moves.
    const int first = pieceOf(column);
    const int last = pieceOf(column + length - 1);
    for (int k = first; k <= last; ++k) {
        m_pieces[k].known = false;
        m_shaped.erase(k);
    }
    positionsChangedFrom(first);
}

// --- wrapping -----------------------------------------------------------------------------------

void LineLayout::breakRows(int from, const std::function<bool(int)> &next) const
{
    // A row breaks after the last blank that fits, or before the character that does not
    // fit when the row has no blank. Blanks at the end of a row hang past the margin.
    GlyphAdvances &advances = *m_style.advances;
    const qreal width = m_style.wrapWidth;
    const int storeLength = m_store.length();
    qreal x = 0;
    int rowStart = from;
    int lastBreak = -1;
    qreal xAtBreak = 0;
    m_store.visit(m_start + from, m_length - from, [&](const QChar *chars, const quint32 *formats, int count, int offset) {
        const int base = offset - m_start;
        for (int k = 0; k < count; ++k) {
            const QChar c = chars[k];
            const int column = base + k;
            const bool bold = CharFormat::bold(formats[k]);
            // A blank never starts a new row: it only moves x and marks a break after itself, so
            // blanks at a row's end hang past the margin.
            if (c == u' ' || c == u'\t') {
                x = c == u' ' ? x + advances.advance(c, bold) : nextTabStop(x, m_style.tabStop);
                lastBreak = column + 1;
                xAtBreak = x;
                continue;
            }
            qreal advance = 0;
            if (c.isHighSurrogate()) {
                const QChar low = k + 1 < count ? chars[k + 1]
                                                : (offset + count < storeLength ? m_store.at(offset + count) : QChar());
                if (low.isLowSurrogate())
                    advance = advances.advance(QChar::surrogateToUcs4(c, low), bold);
            } else {
                advance = advances.advance(c, bold);
            }
            // A row breaks only between characters the user sees as one; which the store
            // says only where a break is due.
            const auto mayBreakBefore = [&] {
                return !c.isLowSurrogate() && !c.isMark() && Clusters::isBoundary(m_store, m_start + column);
            };
            // Loops because breaking at the last blank may still leave the word too wide, which
            // then breaks before this character with x 0. With width 100, ten per character and
            // "aaaaaaa bbbbb", the blank at column 7 marks a break at 8 with x 80; the b at column
            // 10 would reach 110, so the next row starts at 8 and x drops to 20.
            while (column > rowStart && x + advance > width && mayBreakBefore()) {
                int start = column;
                if (lastBreak > rowStart) {
                    start = lastBreak;
                    x -= xAtBreak; // what follows the blank is a word: no Tab inside
                } else {
                    x = 0;
                }
                // A false from next ends the walk and is handed back to the store's visit.
                if (!next(start))
                    return false;
                rowStart = start;
                lastBreak = -1;
            }
            x += advance;
        }
        return true;
    });
}

void LineLayout::rewrap(int first, int stableFrom)
{
    // Breaks rows again from row first until a row starts where an old one did, past the
    // changed text: from there on the old rows hold.
    std::vector<Piece> fresh;
    const int oldCount = int(m_pieces.size());
    int reuse = oldCount;
    int search = first + 1;
    // search only moves forward because old and new row starts both ascend; old starts set to -1
    // by textEdited fall below every new start and are passed over.
    breakRows(m_pieces[first].start, [&](int start) {
        if (start >= stableFrom) {
            while (search < oldCount && m_pieces[search].start < start)
                ++search;
            if (search < oldCount && m_pieces[search].start == start) {
                reuse = search;
                return false;
            }
        }
        fresh.push_back(Piece{start});
        return true;
    });

    // Rows first + 1 up to reuse - 1 give way to the fresh rows, and shift is how far rows from
    // reuse on move. Layouts of rows before first are kept, those from reuse on renumbered, and
    // the rest, row first included, dropped because their text or end changed.
    const int shift = first + 1 + int(fresh.size()) - reuse;
    std::unordered_map<int, std::unique_ptr<QTextLayout>> kept;
    for (auto &[row, layout] : m_shaped) {
        if (row < first)
            kept.emplace(row, std::move(layout));
        else if (row >= reuse)
            kept.emplace(row + shift, std::move(layout));
    }
    m_shaped = std::move(kept);

    m_pieces[first].known = false;
    // With equal counts the fresh starts overwrite in place; otherwise the old rows are erased and
    // the fresh inserted. When no old row matched, reuse is the old count and every row after
    // first is replaced.
    if (shift == 0) {
        std::copy(fresh.begin(), fresh.end(), m_pieces.begin() + first + 1);
    } else {
        m_pieces.erase(m_pieces.begin() + first + 1, m_pieces.begin() + reuse);
        m_pieces.insert(m_pieces.begin() + first + 1, fresh.begin(), fresh.end());
    }
}
