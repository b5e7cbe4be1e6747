/*
 * Wraps a TableModel as a Qt table model and keeps each picture cell's pixmap beside it, keyed by
 * row and column, while the cell itself holds only the picture's name. Every edit goes through a
 * method that changes m_table and then emits dataChanged, an insert or remove pair, or a reset, so
 * attached views repaint or resize.
 */
#include "tablegridmodel.h"
#include "textengine/qcolorvalue.h"

#include <QFont>


TableGridModel::TableGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int TableGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rows();
}

int TableGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.columns();
}

QVariant TableGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TableCell &c = cell(index);
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::FontRole: {
        QFont font(QString::fromLatin1(FontName));
        font.setPointSizeF(c.fontSize);
        return font;
    }
    case Qt::ForegroundRole:
        return toQColor(c.foreColor);
    case Qt::BackgroundRole:
        // A cell without a background colour of its own is shown white.
        return toQColor(c.backColor.value_or(0xFFFFFF));
    case Qt::DecorationRole:
        // Cells without a picture get a null pixmap from the hash.
        return m_pictures.value({index.row(), index.column()});
    default:
        return {};
    }
}

QVariant TableGridModel::headerData(int, Qt::Orientation, int role) const
{
    // The fixed row and column carry nothing.
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

void TableGridModel::changeCells(const QModelIndexList &cells, const std::function<void(TableCell &)> &change)
{
    for (const QModelIndex &index : cells) {
        change(m_table.cell(index.row(), index.column()));
        // One dataChanged per cell, each covering that cell alone.
        emit dataChanged(index, index);
    }
}

void TableGridModel::changeAllCells(const std::function<void(TableCell &)> &change)
{
    for (int r = 0; r < m_table.rows(); ++r) {
        for (int c = 0; c < m_table.columns(); ++c)
            change(m_table.cell(r, c));
    }
    // One signal for the whole table, sent after every cell has changed.
    emit dataChanged(index(0, 0), index(m_table.rows() - 1, m_table.columns() - 1));
}

void TableGridModel::setPicture(const QModelIndex &index, const QString &name, const QPixmap &picture)
{
    TableCell &c = m_table.cell(index.row(), index.column());
    c.picture = name;
    // A picture cell holds no text.
    c.text.clear();
    m_pictures.insert({index.row(), index.column()}, picture);
    emit dataChanged(index, index);
}

void TableGridModel::clearPictures()
{
    m_pictures.clear();
    changeAllCells([](TableCell &c) { c.picture.clear(); });
}

void TableGridModel::replaceCells(int rows, int columns, const std::function<QString(int, int)> &text)
{
    // A reset rather than insert or remove signals, as the size and every cell change together;
    // the pictures are dropped since the cells are new.
    beginResetModel();
    m_table.resize(rows, columns);
    m_pictures.clear();
    for (int r = 0; r < m_table.rows(); ++r) {
        for (int c = 0; c < m_table.columns(); ++c) {
            TableCell &cell = m_table.cell(r, c);
            cell = TableCell();
            cell.text = text(r, c);
        }
    }
    endResetModel();
}

void TableGridModel::appendRow()
{
    // The new row goes after the last, so the signal names the current row count as its position.
    beginInsertRows({}, m_table.rows(), m_table.rows());
    m_table.appendRow();
    endInsertRows();
}

void TableGridModel::appendColumn()
{
    beginInsertColumns({}, m_table.columns(), m_table.columns());
    m_table.appendColumn();
    endInsertColumns();
}

bool TableGridModel::removeLastRow()
{
    const int last = m_table.rows() - 1;
    // This never removes the only row left: with a single row last is 0. Pictures are keyed by
    // position, and removing only the last row leaves the keys of the others valid.
    if (last < 1)
        return false;
    beginRemoveRows({}, last, last);
    m_table.removeLastRow();
    m_pictures.removeIf([last](const auto &entry) { return entry.key().first == last; });
    endRemoveRows();
    return true;
}

bool TableGridModel::removeLastColumn()
{
    const int last = m_table.columns() - 1;
    if (last < 1)
        return false;
    beginRemoveColumns({}, last, last);
    m_table.removeLastColumn();
    m_pictures.removeIf([last](const auto &entry) { return entry.key().second == last; });
    endRemoveColumns();
    return true;
}
