/*
 * Keeps three lists in step: m_cells holds one list of cells per row, each as long as
 * m_columnWidths, and m_rowHeights holds one height per row. Adding or dropping a column walks
 * every row, so the grid stays rectangular.
 */
#include "tablemodel.h"

TableModel::TableModel(int rows, int columns)
{
    // Zero or negative sizes still give one column and one row.
    for (int c = 0; c < std::max(columns, 1); ++c)
        appendColumn();
    for (int r = 0; r < std::max(rows, 1); ++r)
        appendRow();
}

void TableModel::appendRow()
{
    // The new row gets one default cell for each existing column.
    m_cells.append(QList<TableCell>(columns()));
    m_rowHeights.append(DefaultRowHeight);
}

void TableModel::appendColumn()
{
    for (QList<TableCell> &row : m_cells)
        row.append(TableCell());
    m_columnWidths.append(DefaultColumnWidth);
}

bool TableModel::removeLastRow()
{
    // The last row stays, and the caller learns that nothing went.
    if (rows() <= 1)
        return false;
    m_cells.removeLast();
    m_rowHeights.removeLast();
    return true;
}

void TableModel::resize(int rows, int columns)
{
    // The clamp keeps the loops finite: the remove calls refuse to drop the last row or column, so
    // a request for zero would loop forever.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    while (this->columns() > columns)
        removeLastColumn();
    while (this->columns() < columns)
        appendColumn();
    while (this->rows() > rows)
        removeLastRow();
    while (this->rows() < rows)
        appendRow();
}

bool TableModel::removeLastColumn()
{
    if (columns() <= 1)
        return false;
    for (QList<TableCell> &row : m_cells)
        row.removeLast();
    m_columnWidths.removeLast();
    return true;
}
