#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// A delimited text file read as a table: a row per line and a cell per field.
struct DelimitedTable
{
    int rows = 1;
    int columns = 1; // the most fields a line has
    // Row by row; a row with fewer fields than columns leaves the rest of its cells empty.
    QList<QStringList> cells;

    QString cell(int row, int column) const { return cells.value(row).value(column); }
};

// The largest tables an import makes: rows and columns as the builder counts them, and
// cells in all so that the builder and the markup it writes stay small enough to edit.
inline constexpr int MaxImportRows = 32766;
inline constexpr int MaxImportColumns = 32766;
inline constexpr qint64 MaxImportCells = 250000;

// The separator the importer's list entry names: "Tab", "Semicolon", "Comma" or "Space".
QChar cellSeparator(const QString &entry);

struct DelimitedRead
{
    DelimitedTable table;
    QString error; // the message to show when the file gives no table

    bool ok() const { return error.isEmpty(); }
};

// Splits text: every line feed starts a row, except one that ends the text, which leaves an
// empty last row; every separator starts a cell; carriage returns are dropped.
DelimitedRead splitDelimitedText(QStringView text, QChar separator);
// Reads the file at path (UTF-8 or Windows-1252, as its bytes say) and splits it.
DelimitedRead readDelimitedFile(const QString &path, QChar separator);
