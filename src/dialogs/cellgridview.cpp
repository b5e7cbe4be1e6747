#include "cellgridview.h"

#include <QItemSelectionModel>

CellGridView::CellGridView(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the grid, as it leaves any other control; it does not walk the cells.
    setTabKeyNavigation(false);
}

QModelIndexList CellGridView::selectedCells() const
{
    QModelIndexList cells = selectionModel()->selectedIndexes();
    const QModelIndex current = currentIndex();
    if (current.isValid() && !cells.contains(current))
        cells.append(current);
    return cells;
}

void CellGridView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    emit released();
}
