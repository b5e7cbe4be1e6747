/*
 * Finds the default printer, readies a text document for it, and prints the document line by line,
 * choosing each line's page from where the layout placed it. prepareForPrinter comes before the
 * document is filled; printPages sets the page size and lays everything out before it paints.
 */
#include "pageprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void prepareForPrinter(QTextDocument &document, QPrinter &printer)
{
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

bool printPages(QTextDocument &document, QPrinter &printer, const QRectF &area)
{
    document.setPageSize(area.size());
    document.pageCount(); // lays the whole document out

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double pageHeight = area.height();
    int page = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // A line goes on the page its vertical middle falls on: with pageHeight 1000, a line
            // from y 995 to 1015 has its middle at 1005, so int(1.005) puts it on page 1.
            const int linePage = int((origin.y() + line.y() + line.height() / 2) / pageHeight);
            // Pages are only added, never revisited; if linePage jumps by two, a blank page is
            // emitted for the index passed over.
            for (; page < linePage; ++page) {
                if (!printer.newPage()) {
                    painter.end();
                    return false;
                }
            }
            // The line's layout position is shifted up by the height of all pages already passed,
            // so on every page the text starts at area's top.
            line.draw(&painter, area.topLeft() + origin - QPointF(0, page * pageHeight));
        }
    }
    return painter.end();
}
