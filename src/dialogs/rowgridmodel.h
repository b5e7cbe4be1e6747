#pragma once

#include "textengine/charformat.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A cell of a builder's row grid: its text and its own text colour, black until one is set.
struct RowGridCell
{
    QString text;
    ColorValue color = 0;
};

// The rows of a builder's grid. One row always remains: removing stops there.
class RowGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int MinimumRows = 1;

    explicit RowGridModel(int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const RowGridCell &cell(int row, int column) const { return m_rows.at(row).at(column); }
    QString text(int row, int column) const { return cell(row, column).text; }

    void setText(const QModelIndexList &cells, const QString &text);
    void setColor(const QModelIndexList &cells, ColorValue color);
    // Fewer columns drop the texts of the columns that go; columns that come start empty.
    void setColumnCount(int columns);
    void setColumnLabels(const QStringList &labels);
    // Whether the grid shows each cell in its own colour.
    void setColorsShown(bool shown);

    void appendRow();
    // Removes the last row with its texts; false when only the minimum is left.
    bool removeLastRow();

private:
    QList<RowGridCell> emptyRow() const { return QList<RowGridCell>(m_columns); }

    QList<QList<RowGridCell>> m_rows;
    int m_columns;
    QStringList m_labels;
    bool m_colorsShown = false;
};
