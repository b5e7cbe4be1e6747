/*
 * Holds the grid as a list of rows, each a list of cells of the same length, and tells attached
 * views of every change through the signals of QAbstractTableModel. The constructor starts with
 * one empty row, which removeLastRow keeps, so the table is never empty. Texts and colours change
 * only through setText and setColor on a list of indexes, and columns change only through
 * setColumnCount, which resizes every row alike.
 */
#include "rowgridmodel.h"

#include "textengine/qcolorvalue.h"

RowGridModel::RowGridModel(int columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
{
    // The one row that MinimumRows requires exists from the start.
    m_rows.append(emptyRow());
}

int RowGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RowGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const RowGridCell &c = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::ForegroundRole:
        // With colours hidden no foreground is given, so the view draws the text in its own
        // colour.
        return m_colorsShown ? QVariant(toQColor(c.color)) : QVariant();
    default:
        return {};
    }
}

QVariant RowGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_labels.value(section);
    return {};
}

void RowGridModel::setText(const QModelIndexList &cells, const QString &text)
{
    for (const QModelIndex &index : cells) {
        m_rows[index.row()][index.column()].text = text;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
}

void RowGridModel::setColor(const QModelIndexList &cells, ColorValue color)
{
    for (const QModelIndex &index : cells) {
        m_rows[index.row()][index.column()].color = color;
        emit dataChanged(index, index, {Qt::ForegroundRole});
    }
}

void RowGridModel::setColumnCount(int columns)
{
    if (columns == m_columns)
        return;
    if (columns < m_columns)
        beginRemoveColumns({}, columns, m_columns - 1);
    else
        beginInsertColumns({}, m_columns, columns - 1);
    // This is taken before m_columns changes, because afterwards the comparison could no longer
    // tell. For example, going from 3 to 2 removes column 2, and going from 2 to 4 inserts columns
    // 2 and 3.
    const bool removing = columns < m_columns;
    m_columns = columns;
    for (QList<RowGridCell> &row : m_rows)
        row.resize(columns);
    if (removing)
        endRemoveColumns();
    else
        endInsertColumns();
}

void RowGridModel::setColumnLabels(const QStringList &labels)
{
    m_labels = labels;
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void RowGridModel::setColorsShown(bool shown)
{
    m_colorsShown = shown;
    // One signal covers the whole grid, from the first cell to the last.
    emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1), {Qt::ForegroundRole});
}

void RowGridModel::appendRow()
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_rows.append(emptyRow());
    endInsertRows();
}

bool RowGridModel::removeLastRow()
{
    if (rowCount() <= MinimumRows)
        return false;
    const int row = rowCount() - 1;
    beginRemoveRows({}, row, row);
    m_rows.removeLast();
    endRemoveRows();
    return true;
}
