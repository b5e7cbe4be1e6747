#pragma once

#include <QRectF>

#include <memory>

class QPrinter;
class QTextDocument;

// A text document printed page after page: the one way this program puts text on paper.

// The system's default printer at high resolution; none when there is no printer.
std::unique_ptr<QPrinter> defaultPrinter();

// Readies an empty document to be filled and printed on printer: measured in the printer's
// units, no margin of its own, and a line too wide for the page wrapped (anywhere within a
// word too long for a line).
void prepareForPrinter(QTextDocument &document, QPrinter &printer);

// Lays document out in pages the size of area and paints them on printer, area being where
// the text goes in the painter's coordinates. Each line stays whole on the page it was laid
// out on: the layout moves a line that would cross a page's foot to the top of the next.
// False when a step of printing failed.
bool printPages(QTextDocument &document, QPrinter &printer, const QRectF &area);
