#pragma once

#include "tablemodel.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPixmap>

#include <functional>

// The table builder's cells as the grid shows them: text, text and background colours,
// font size and picture per cell. Every change goes through here so that the grid follows.
class TableGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr const char *FontName = "Times New Roman";

    explicit TableGridModel(QObject *parent = nullptr);

    const TableModel &table() const { return m_table; }
    const TableCell &cell(const QModelIndex &index) const { return m_table.cell(index.row(), index.column()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Applies change to each of cells.
    void changeCells(const QModelIndexList &cells, const std::function<void(TableCell &)> &change);
    void changeAllCells(const std::function<void(TableCell &)> &change);
    // Makes a picture cell of index: the picture's bare name, and what the grid shows of it.
    void setPicture(const QModelIndex &index, const QString &name, const QPixmap &picture);
    void clearPictures();
    // Every cell made afresh, as text alone, in a table of rows by columns: the sizes of the
    // rows and columns kept stay, new ones get the default.
    void replaceCells(int rows, int columns, const std::function<QString(int row, int column)> &text);

    void setColumnWidth(int column, int twips) { m_table.setColumnWidth(column, twips); }
    void setRowHeight(int row, int twips) { m_table.setRowHeight(row, twips); }
    void appendRow();
    void appendColumn();
    bool removeLastRow();
    bool removeLastColumn();

private:
    TableModel m_table;
    QHash<QPair<int, int>, QPixmap> m_pictures; // by row and column
};

