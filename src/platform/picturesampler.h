#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Takes from a picture of size canvas only the pixels that make a grid of a smaller size,
// each grid pixel the canvas pixel at its centre, so a decoder can write a huge picture
// into a small image. Canvas pixels never written stay transparent.
class PictureSampler
{
public:
    // grid must not be larger than canvas on either side.
    PictureSampler(const QSize &canvas, const QSize &grid);

    // The grid column or row a canvas column or row goes to, or -1 when it is passed over.
    int column(int x) const { return m_columns[size_t(x)]; }
    int row(int y) const { return m_rows[size_t(y)]; }
    // The canvas column a grid column takes its pixels from.
    int sourceColumn(int gridX) const { return m_sourceColumns[size_t(gridX)]; }
    void set(int gridX, int gridY, QRgb argb) { m_lines[size_t(gridY)][gridX] = argb; }
    QRgb *gridLine(int gridY) { return m_lines[size_t(gridY)]; }

    const QSize &canvas() const { return m_canvas; }
    int gridWidth() const { return m_grid.width(); }
    bool isNull() const { return m_grid.isNull(); }
    QImage take() { return std::move(m_grid); }

private:
    QSize m_canvas;
    QImage m_grid;
    std::vector<int> m_columns;
    std::vector<int> m_rows;
    std::vector<int> m_sourceColumns;
    std::vector<QRgb *> m_lines;
};
