#pragma once

#include "glyphadvances.h"
#include "linelayout.h"
#include "textstore.h"

#include <QFont>
#include <QHash>

#include <memory>

// Laid-out lines of a text store, made when a line is first painted or measured and kept
// until an edit touches the line. Rows of a wrapped line sit lineHeight apart. A long line
// follows the edits made inside it instead of being laid out again.
class LineLayoutCache
{
public:
    LineLayoutCache();
    LineLayoutCache(const LineLayoutCache &) = delete;
    LineLayoutCache &operator=(const LineLayoutCache &) = delete;

    void setStore(const TextStore *store) { m_store = store; }
    void setFont(const QFont &font, int lineHeight);
    void setWrapWidth(int width); // 0: no wrapping
    void setTabStop(qreal distance);

    LineLayout *layout(int line);
    // The widest line laid out so far, without wrapping.
    int widest() const { return m_widest; }

    void clear();
    // Clears, and forgets how wide the lines were: the text was replaced.
    void reset();
    void invalidate(int firstLine, int lastLine);
    // Lines first..oldLast were replaced by first..newLast; later lines move along.
    void replaceLines(int firstLine, int oldLastLine, int newLastLine);
    // [column, column + removed) of line became added characters, no line break among them.
    void lineEdited(int line, int column, int removed, int added);
    // The formats of [pos, pos + len) changed.
    void formatsEdited(int pos, int len);
    // Keeps memory bounded: drops lines far from the ones in view.
    void trim(int firstKept, int lastKept);

private:
    struct Entry
    {
        std::shared_ptr<LineLayout> layout;
        int editsUnseen = 0; // edits followed since the line was last asked for
    };

    bool followsEdits(Entry &entry, int line);
    void noteWidth(LineLayout &layout);

    const TextStore *m_store = nullptr;
    GlyphAdvances m_advances;
    LineStyle m_style;
    int m_widest = 0;
    QHash<int, Entry> m_lines;
};
