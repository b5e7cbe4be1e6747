#pragma once

#include <QRectF>
#include <QSizeF>

class QPrinter;
class RichTextBox;

// Page margins in twips (1440 to the inch), each measured from the sheet's edge.
struct PageMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where text goes on a sheet of sheetPixels at dpiX x dpiY, in device pixels from the
// sheet's top-left corner. Empty when the margins leave no room.
QRectF drawingArea(QSizeF sheetPixels, double dpiX, double dpiY, const PageMargins &margins);

enum class PrintOutcome { Printed, NoPrinter, Failed };

// Prints box's text with its colours, bold and font inside the margins, page after page,
// each page going on exactly where the last ended. printer nullptr: the default printer.
PrintOutcome PrintRich(const RichTextBox &box, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                       QPrinter *printer = nullptr);
