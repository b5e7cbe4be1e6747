/*
 * Builds a text document with one paragraph per line in the requested point size and hands it to
 * printPages, with the printer's printable area as the page.
 */
#include "lineprinter.h"

#include "pageprinter.h"

#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

bool printLines(const QStringList &lines, double pointSize, QPrinter *printer)
{
    // Owns a default printer fetched here for the length of the call; a printer passed in is only
    // borrowed.
    std::unique_ptr<QPrinter> ownPrinter;
    if (!printer) {
        ownPrinter = defaultPrinter();
        if (!ownPrinter)
            return false;
        printer = ownPrinter.get();
    }
    // The printer's own margins: the painter starts at the printable area's corner.
    const QRectF area(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size());
    if (area.isEmpty())
        return false;

    QTextDocument document;
    prepareForPrinter(document, *printer);
    QFont font = document.defaultFont();
    font.setPointSizeF(pointSize);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    // A block opens before each line but the first, so three lines make three paragraphs and no
    // empty last one.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines[i]);
    }
    return printPages(document, *printer, area);
}
