#pragma once

#include "dialogs/cellgridview.h"

class QAbstractButton;
class TableGridModel;
class TableModel;

// The table builder's grid: one fixed row above and one fixed column beside the data cells,
// whose borders the user drags to size columns and rows, and a corner cell where they meet.
// The sizes are kept in twips in the table; the grid shows them in pixels.
class TableGrid : public CellGridView
{
    Q_OBJECT

public:
    static constexpr int FixedColumnWidth = 500; // twips

    explicit TableGrid(QWidget *parent = nullptr);

    TableGridModel &cells() const { return *m_cells; }
    const TableModel &table() const;

    // Where a cell lies inside the viewport, sized from the table's twips.
    QRect cellRect(const QModelIndex &index) const;

    static int pixels(int twips);

signals:
    // The current cell may have moved on screen: scrolled, resized, added, removed.
    void cellsMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSizes();
    void sectionDragged(Qt::Orientation orientation, int section, int pixels);

    TableGridModel *m_cells = nullptr;
    QAbstractButton *m_corner = nullptr; // where the fixed row meets the fixed column
    bool m_showingSizes = false;
};
