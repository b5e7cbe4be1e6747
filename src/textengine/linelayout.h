#pragma once

#include "textstore.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class GlyphAdvances;
class QPainter;

// What every line of one pane shares.
struct LineStyle
{
    QFont font;
    int lineHeight = 14;
    int wrapWidth = 0; // 0: lines do not wrap
    qreal tabStop = 48;
    GlyphAdvances *advances = nullptr;
};

// What a line shows besides its characters; columns count from the line's start.
struct LineDecorations
{
    int selectionStart = 0;
    int selectionEnd = 0;
    QTextCharFormat selectionFormat;
    int preeditColumn = -1; // where the input method's uncommitted text shows
    QString preedit;
    int cursorColumn = -1; // the caret (after the preedit text there), or -1
};

// One line of a document laid out for showing, of any length. The line is cut into pieces
// that are shaped on their own, only when they are shown or measured: without wrapping,
// pieces of some hundred characters set side by side, each at the sum of the widths of
// those before it; with wrapping, one piece per row. Widths of pieces never shaped are
// estimated from each character's advance. An edit reshapes only the pieces it touches,
// so the cost of a key does not grow with the length of its line.
class LineLayout
{
public:
    LineLayout(const TextStore &store, const LineStyle &style, int start, int length);
    ~LineLayout();
    LineLayout(const LineLayout &) = delete;
    LineLayout &operator=(const LineLayout &) = delete;

    // The line's first offset in the store, which moves with edits above the line.
    void setStart(int start) { m_start = start; }
    int length() const { return m_length; }

    int rowCount() const { return wraps() ? int(m_pieces.size()) : 1; }
    // The row that shows column: a column where a row starts belongs to that row.
    int rowOf(int column) const { return wraps() ? pieceOf(column) : 0; }
    int rowStart(int row) const { return wraps() ? m_pieces[row].start : 0; }
    int rowEnd(int row) const { return wraps() ? pieceEnd(row) : m_length; }

    // x of the caret before column, within its row (without wrapping, from the line's start).
    qreal cursorX(int column);
    // The column nearest to x in row.
    int columnAt(int row, qreal x);
    // Without wrapping: the whole line. With wrapping: the widest row.
    qreal width();
    qreal rowWidth(int row);

    // Paints the part of the line inside clip; origin is the line's top left, both in the
    // painter's coordinates.
    void draw(QPainter &painter, const QPointF &origin, const QRectF &clip, const LineDecorations &decorations);

    // The store changed inside this line: [column, column + removed) became added
    // characters, or the formats of [column, column + length) changed.
    void textEdited(int column, int removed, int added);
    void formatsEdited(int column, int length);

private:
    struct Piece
    {
        int start = 0;    // column
        qreal lead = 0;   // width before the first Tab, or of all when there is none
        qreal tail = 0;   // width from the first Tab's stop on
        qreal width = 0;  // starting at phase; measured exactly once shaped
        qreal phase = -1; // where the piece starts between two tab stops
        bool known = false; // lead, tail and hasTab hold
        bool hasTab = false;
    };

    bool wraps() const { return m_style.wrapWidth > 0; }
    int pieceOf(int column) const;
    int pieceEnd(int piece) const;
    int pieceLength(int piece) const { return pieceEnd(piece) - m_pieces[piece].start; }
    qreal pieceX(int piece); // without wrapping
    int pieceAtX(qreal x);   // without wrapping
    void measure(int piece);
    qreal widthAt(const Piece &piece, qreal phase) const;
    void place(int piece, qreal phase); // measures piece where it starts
    QTextLayout *shaped(int piece);
    std::unique_ptr<QTextLayout> shape(int piece, qreal phase, int preeditAt, const QString &preedit) const;
    void forgetShapedFrom(int piece);
    void positionsChangedFrom(int piece);

    void cutIntoPieces();
    void splitLarge(int piece);
    int safeCut(int column) const; // column, or the end of the character it falls inside
    // Wrapping: the row starts after from, each handed to next until it returns false.
    void breakRows(int from, const std::function<bool(int)> &next) const;
    void rewrap(int firstChanged, int stableFrom);

    const TextStore &m_store;
    const LineStyle &m_style;
    int m_start;
    int m_length;
    std::vector<Piece> m_pieces; // in order; the first starts at column 0
    std::vector<qreal> m_x;      // without wrapping: x of each piece, then the line's width
    int m_xKnown = 0;            // m_x[0..m_xKnown] hold
    std::unordered_map<int, std::unique_ptr<QTextLayout>> m_shaped; // by piece
};
