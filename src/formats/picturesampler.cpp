#include "picturesampler.h"

namespace {

// Canvases up to this on a side get a table of their lines.
constexpr int MostTabledLines = 1 << 16;

} // namespace

int PictureSampler::gridLineOf(int canvasLine, int canvas, int grid)
{
    // The centre of grid line g lies in its share of the canvas, so it is g or g + 1 here.
    const int g = int(qint64(canvasLine) * grid / canvas);
    if (g + 1 < grid && centre(g + 1, canvas, grid) == canvasLine)
        return g + 1;
    return centre(g, canvas, grid) == canvasLine ? g : -1;
}

PictureSampler::PictureSampler(const QSize &canvas, const QSize &grid)
    : m_canvas(canvas)
    , m_grid(grid, QImage::Format_ARGB32)
{
    if (m_grid.isNull())
        return;
    m_grid.fill(Qt::transparent);
    for (int y = 0; y < m_grid.height(); ++y)
        m_lines.push_back(reinterpret_cast<QRgb *>(m_grid.scanLine(y)));
    if (canvas.width() <= MostTabledLines) {
        m_columns.assign(size_t(canvas.width()), -1);
        for (int g = 0; g < grid.width(); ++g)
            m_columns[size_t(sourceColumn(g))] = g;
    }
    if (canvas.height() <= MostTabledLines) {
        m_rows.assign(size_t(canvas.height()), -1);
        for (int g = 0; g < grid.height(); ++g)
            m_rows[size_t(sourceRow(g))] = g;
    }
}
