#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Takes from a picture of size canvas only the pixels that make a grid of a smaller size,
// each grid pixel the canvas pixel at its centre, so a decoder can write a huge picture
// into a small image. Canvas pixels never written stay transparent. What it holds follows
// the grid, not the canvas, whatever size the canvas claims.
class PictureSampler
{
public:
    // grid must not be larger than canvas on either side.
    PictureSampler(const QSize &canvas, const QSize &grid);

    // The grid column or row a canvas column or row goes to, or -1 when it is passed over.
    int column(int x) const { return m_columns.empty() ? gridLineOf(x, m_canvas.width(), gridWidth()) : m_columns[size_t(x)]; }
    int row(int y) const { return m_rows.empty() ? gridLineOf(y, m_canvas.height(), gridHeight()) : m_rows[size_t(y)]; }
    // The canvas column or row a grid column or row takes its pixels from.
    int sourceColumn(int gridX) const { return centre(gridX, m_canvas.width(), gridWidth()); }
    int sourceRow(int gridY) const { return centre(gridY, m_canvas.height(), gridHeight()); }

    void set(int gridX, int gridY, QRgb argb) { m_lines[size_t(gridY)][gridX] = argb; }
    QRgb *gridLine(int gridY) { return m_lines[size_t(gridY)]; }

    const QSize &canvas() const { return m_canvas; }
    int gridWidth() const { return m_grid.width(); }
    int gridHeight() const { return m_grid.height(); }
    bool isNull() const { return m_grid.isNull(); }
    QImage take() { return std::move(m_grid); }

private:
    static int centre(int gridLine, int canvas, int grid)
    {
        return int((2 * qint64(gridLine) + 1) * canvas / (2 * qint64(grid)));
    }
    static int gridLineOf(int canvasLine, int canvas, int grid);

    QSize m_canvas;
    QImage m_grid;
    // Looked up for canvases of ordinary size, worked out for larger ones.
    std::vector<int> m_columns;
    std::vector<int> m_rows;
    std::vector<QRgb *> m_lines;
};
