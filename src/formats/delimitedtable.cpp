/*
 * Turns delimited text into a DelimitedTable: readDelimitedFile decodes the file through
 * decodeTextFile, and splitDelimitedText makes two passes over the CR LF text it gives, one
 * counting lines and fields against the import limits and one cutting out the cells.
 */
#include "delimitedtable.h"

#include "files/documentfile.h"
#include "files/textfilecodec.h"

// Any entry other than the three named, "Tab" among them, gives a tab.
QChar cellSeparator(const QString &entry)
{
    if (entry == QLatin1String("Comma"))
        return u',';
    if (entry == QLatin1String("Space"))
        return u' ';
    if (entry == QLatin1String("Semicolon"))
        return u';';
    return u'\t';
}

DelimitedRead splitDelimitedText(QStringView text, QChar separator)
{
    // Counted first, so that a table too large is refused before anything is made of it.
    qint64 lines = 1;
    qint64 widest = 1;
    qint64 fields = 1;
    for (const QChar c : text) {
        if (c == separator) {
            ++fields;
        } else if (c == u'\n') {
            ++lines;
            widest = std::max(widest, fields);
            fields = 1;
        }
    }
    widest = std::max(widest, fields);
    if (lines > MaxImportRows || widest > MaxImportColumns || lines * widest > MaxImportCells) {
        return {{}, QStringLiteral("Cannot import file.  Tables of up to %1 rows and %2 columns, and %3 cells in "
                                   "all, can be imported.")
                        .arg(MaxImportRows)
                        .arg(MaxImportColumns)
                        .arg(MaxImportCells)};
    }

    DelimitedRead read;
    DelimitedTable &table = read.table;
    table.rows = int(lines);
    table.columns = int(widest);
    table.cells.reserve(table.rows);
    QStringList row;
    qsizetype cellStart = 0;
    const auto endCell = [&](qsizetype end) {
        QString cell = text.sliced(cellStart, end - cellStart).toString();
        // Drops the CR of each CR LF break decodeTextFile leaves, and any other carriage return in
        // the cell.
        cell.remove(u'\r');
        row.append(cell);
        cellStart = end + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == separator) {
            endCell(i);
        } else if (c == u'\n') {
            // A line feed that ends the text leaves the empty row after it as it is.
            endCell(i);
            if (i + 1 < text.size()) {
                table.cells.append(row);
                row.clear();
            }
        }
    }
    if (cellStart <= text.size())
        endCell(text.size());
    table.cells.append(row);
    // Counted rows the split left without a list get an empty one, which cell reads as empty
    // cells.
    while (table.cells.size() < table.rows)
        table.cells.append(QStringList());
    return read;
}

DelimitedRead readDelimitedFile(const QString &path, QChar separator)
{
    const DocumentFileRead file = readDocumentFile(path);
    if (file.refusal != FileRefusal::None)
        return {{}, fileRefusalMessage(file.refusal)};
    return splitDelimitedText(decodeTextFile(file.bytes).text, separator);
}
