/*
 * Builds the centre maps for columns and rows, a transparent ARGB grid image, and pointers to its
 * scan lines for direct writes.
 */
#include "picturesampler.h"

namespace {

// For each of the canvas's lines, the grid line it goes to or -1.
std::vector<int> centres(int canvas, int grid)
{
    std::vector<int> map(size_t(canvas), -1);
    for (int g = 0; g < grid; ++g)
        map[size_t((2 * qint64(g) + 1) * canvas / (2 * qint64(grid)))] = g;
    return map;
}

} // namespace

PictureSampler::PictureSampler(const QSize &canvas, const QSize &grid)
    : m_canvas(canvas)
    , m_grid(grid, QImage::Format_ARGB32)
    , m_columns(centres(canvas.width(), grid.width()))
    , m_rows(centres(canvas.height(), grid.height()))
{
    m_grid.fill(Qt::transparent);
    for (int x = 0; x < canvas.width(); ++x) {
        if (m_columns[size_t(x)] >= 0)
            m_sourceColumns.push_back(x);
    }
    for (int y = 0; y < m_grid.height(); ++y)
        m_lines.push_back(reinterpret_cast<QRgb *>(m_grid.scanLine(y)));
}
