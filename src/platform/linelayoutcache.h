#pragma once

#include "textstore.h"

#include <QFont>
#include <QHash>
#include <QTextLayout>

#include <memory>

// Laid-out lines of a text store, made when a line is first painted or measured and kept
// until an edit touches the line. Rows of a wrapped line sit lineHeight apart.
class LineLayoutCache
{
public:
    void setStore(const TextStore *store) { m_store = store; }
    void setFont(const QFont &font, int lineHeight);
    void setWrapWidth(int width); // 0: no wrapping
    void setTabStop(qreal distance);

    QTextLayout *layout(int line);
    int widest() const { return m_widest; }

    void clear();
    void invalidate(int firstLine, int lastLine);
    // Lines first..oldLast were replaced by first..newLast; later lines move along.
    void replaceLines(int firstLine, int oldLastLine, int newLastLine);
    // Keeps memory bounded: drops lines far from the ones in view.
    void trim(int firstKept, int lastKept);

private:
    const TextStore *m_store = nullptr;
    QFont m_font;
    QFont m_boldFont;
    int m_lineHeight = 14;
    int m_wrapWidth = 0;
    qreal m_tabStop = 48;
    int m_widest = 0;
    QHash<int, std::shared_ptr<QTextLayout>> m_lines;
};
