#include "lineprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

bool printLines(const QStringList &lines, double pointSize, QPrinter *printer)
{
    std::unique_ptr<QPrinter> defaultPrinter;
    if (!printer) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        defaultPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer = defaultPrinter.get();
    }
    const QRectF area = printer->pageRect(QPrinter::DevicePixel);
    if (area.isEmpty())
        return false;

    QTextDocument document;
    document.documentLayout()->setPaintDevice(printer);
    document.setDocumentMargin(0);
    QFont font = document.defaultFont();
    font.setPointSizeF(pointSize);
    document.setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines[i]);
    }
    document.setPageSize(area.size());
    document.pageCount(); // lays the whole document out

    // The painter starts at the printable area's corner (the printer is not full page).
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const double pageHeight = area.height();
    int page = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int linePage = int((origin.y() + line.y() + line.height() / 2) / pageHeight);
            for (; page < linePage; ++page) {
                if (!printer->newPage()) {
                    painter.end();
                    return false;
                }
            }
            line.draw(&painter, origin - QPointF(0, page * pageHeight));
        }
    }
    return painter.end();
}
