#pragma once

#include "textengine/charformat.h"
#include "textengine/twips.h"

#include <QList>
#include <QString>

#include <Qt>

#include <optional>

// One data cell of the table builder.
struct TableCell
{
    QString text;
    ColorValue foreColor = 0;
    std::optional<ColorValue> backColor; // none: shown, and written, as white
    double fontSize = 12;                // points
    QString picture;                     // bare file name; not empty: a picture cell

    bool isPicture() const { return !picture.isEmpty(); }
};

// The table-wide settings, as typed: every text goes into the markup unchanged.
struct TableSettings
{
    QString alignment;
    QString borderSize;
    QString borderColor;
    QString cellPadding = QStringLiteral("3");
    QString cellSpacing = QStringLiteral("2");
    QString frame;
    QString rules;
    QString gradientAngle;
    QString gradientColor;
    QString transparency;
    Qt::CheckState percentageWidth = Qt::Unchecked;
    QString tableWidth = QStringLiteral("100%");
    QString title;
    QString textAlignment = QStringLiteral("LEFT");
    QString verticalAlignment = QStringLiteral("TOP");
    Qt::CheckState includeHeights = Qt::Unchecked;
    Qt::CheckState transparentBackgrounds = Qt::Checked;
    Qt::CheckState textColor = Qt::Unchecked;
};

// The data cells of a table, row by row, with the column widths and row heights in twips.
// A table keeps at least one row and one column.
class TableModel
{
public:
    static constexpr int DefaultColumnWidth = 1900;
    static constexpr int DefaultRowHeight = 360;

    explicit TableModel(int rows = 2, int columns = 2);

    int rows() const { return int(m_rowHeights.size()); }
    int columns() const { return int(m_columnWidths.size()); }

    TableCell &cell(int row, int column) { return m_cells[row][column]; }
    const TableCell &cell(int row, int column) const { return m_cells[row][column]; }

    int columnWidth(int column) const { return m_columnWidths[column]; }
    void setColumnWidth(int column, int twips) { m_columnWidths[column] = twips; }
    int rowHeight(int row) const { return m_rowHeights[row]; }
    void setRowHeight(int row, int twips) { m_rowHeights[row] = twips; }

    // New rows and columns come at the end, with empty cells and the default size.
    void appendRow();
    void appendColumn();
    // The last row or column goes, with its cells; false when it is the only one.
    bool removeLastRow();
    bool removeLastColumn();
    // rows by columns, at least one of each: rows and columns kept keep their size, new
    // ones get the default size.
    void resize(int rows, int columns);

private:
    QList<QList<TableCell>> m_cells; // by row
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
};
