/*
 * Draws one group of frames as a headerless, scroll-free, one-line table whose cells stand for the
 * frames. A mouse press or Space on a cell becomes framePicked with that frame's position. m_along
 * decides whether positions count rows or columns, and setFrameCount, frameCount and both pick
 * paths all follow it.
 */
#include "framegroupgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

FrameGroupGrid::FrameGroupGrid(Qt::Orientation framesAlong, const QString &name, QWidget *parent)
    : QTableWidget(1, 1, parent)
    , m_along(framesAlong)
{
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Both headers stretch, so the cells always share the widget's fixed size evenly: three frames
    // get a third each.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabKeyNavigation(false);
    setFrameCount(1);
    connect(this, &QTableWidget::cellPressed, this, [this](int row, int column) {
        // Vertical groups count frames by row, horizontal ones by column.
        emit framePicked(m_along == Qt::Vertical ? row : column);
    });
}

void FrameGroupGrid::setFrameCount(int count)
{
    clearSelection();
    if (m_along == Qt::Vertical)
        setRowCount(count);
    else
        setColumnCount(count);
    // The cells show nothing; screen readers still tell the frames apart.
    for (int p = 0; p < count; ++p) {
        auto *cell = new QTableWidgetItem;
        cell->setData(Qt::AccessibleTextRole, tr("Frame %1").arg(p + 1));
        if (m_along == Qt::Vertical)
            setItem(p, 0, cell);
        else
            setItem(0, p, cell);
    }
}

int FrameGroupGrid::frameCount() const
{
    return m_along == Qt::Vertical ? rowCount() : columnCount();
}

void FrameGroupGrid::keyPressEvent(QKeyEvent *event)
{
    // Without a current cell, Space goes on to the table as usual.
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        emit framePicked(m_along == Qt::Vertical ? currentRow() : currentColumn());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
