/*
 * Prints a rich-text box through Qt's text layout. PrintRich picks a printer, turns the twip
 * margins into a drawing rectangle with drawingArea, copies the box's text into a QTextDocument
 * with fillDocument, and hands that document to printPages. The printed document keeps the box's
 * font, colours and boldness, with tabs every half inch. A missing default printer gives
 * NoPrinter; an empty drawing area or a failed print gives Failed.
 */
#include "richprint.h"

#include "platform/pageprinter.h"
#include "textengine/qcolorvalue.h"
#include "textengine/richtextbox.h"

#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr double TwipsPerInch = 1440.0;

// The box's text as a document laid out for the printer: one block per line, one
// fragment per run of equal colour and boldness.
void fillDocument(QTextDocument &document, const RichTextBox &box)
{
    QTextCursor cursor(&document);
    QString run;
    quint32 runFormat = 0;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        QTextCharFormat format;
        format.setForeground(toQColor(CharFormat::color(runFormat)));
        format.setFontWeight(CharFormat::bold(runFormat) ? QFont::Bold : QFont::Normal);
        cursor.insertText(run, format);
        run.clear();
    };
    // A line break is CR followed by LF. A lone CR is dropped, and an LF that does not follow a CR
    // stays in the run as text.
    bool afterCr = false;
    box.store().visit(0, box.length(), [&](const QChar *chars, const quint32 *formats, int count, int) {
        for (int i = 0; i < count; ++i) {
            const QChar c = chars[i];
            if (c == u'\r') {
                afterCr = true;
                continue;
            }
            if (c == u'\n' && afterCr) {
                afterCr = false;
                flush();
                cursor.insertBlock();
                continue;
            }
            afterCr = false;
            // A run ends only where the format word changes, so two red characters followed by one
            // bold character make two fragments.
            if (!run.isEmpty() && formats[i] != runFormat)
                flush();
            runFormat = formats[i];
            run += c;
        }
        return true;
    });
    flush();
}

} // namespace

QRectF drawingArea(QSizeF sheetPixels, double dpiX, double dpiY, const PageMargins &margins)
{
    // Twips become pixels: a one-inch margin of 1440 twips at 600 dpi is 600 pixels.
    const double left = margins.left * dpiX / TwipsPerInch;
    const double top = margins.top * dpiY / TwipsPerInch;
    const double right = sheetPixels.width() - margins.right * dpiX / TwipsPerInch;
    const double bottom = sheetPixels.height() - margins.bottom * dpiY / TwipsPerInch;
    // Margins that meet or cross leave no room, and PrintRich reads the empty rectangle as a
    // failure.
    if (right <= left || bottom <= top)
        return {};
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

PrintOutcome PrintRich(const RichTextBox &box, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                       QPrinter *printer)
{
    // Holds a default printer only when the caller gave none, so that printer lives until the
    // pages are printed.
    std::unique_ptr<QPrinter> ownPrinter;
    if (!printer) {
        ownPrinter = defaultPrinter();
        if (!ownPrinter)
            return PrintOutcome::NoPrinter;
        printer = ownPrinter.get();
    }
    // Coordinates from the sheet's corner, so the margins count from its edges whatever
    // strips the printer cannot reach.
    printer->setFullPage(true);
    const QRectF sheet = printer->paperRect(QPrinter::DevicePixel);
    const double dpiX = printer->logicalDpiX();
    const double dpiY = printer->logicalDpiY();
    const QRectF area = drawingArea(sheet.size(), dpiX, dpiY, {leftMargin, topMargin, rightMargin, bottomMargin});
    if (area.isEmpty())
        return PrintOutcome::Failed;

    QTextDocument document;
    prepareForPrinter(document, *printer);
    document.setDefaultFont(box.Font());
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(dpiX / 2); // every half inch, as on screen
    document.setDefaultTextOption(option);
    fillDocument(document, box);
    return printPages(document, *printer, area) ? PrintOutcome::Printed : PrintOutcome::Failed;
}
