/*
 * Paints 32 by 32 gallery icons. Each icon starts with the same white page with a folded corner,
 * drawn with antialiasing, and then gets a mark for its NewChoice, drawn with antialiasing off so
 * the thin lines and small squares stay on whole pixels. Ink and Accent are the two colours the
 * marks share.
 */
#include "galleryicons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Size = 32;
const QColor Ink(0x20, 0x40, 0x80);
const QColor Accent(0xE0, 0x70, 0x10);

void drawPage(QPainter &p)
{
    QPainterPath page;
    // Half-pixel coordinates put the 1-pixel pen in the middle of a pixel, so the outline fills
    // whole pixels.
    page.moveTo(6.5, 2.5);
    page.lineTo(20.5, 2.5);
    page.lineTo(26.5, 8.5);
    page.lineTo(26.5, 29.5);
    page.lineTo(6.5, 29.5);
    page.closeSubpath();
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The fold runs down from the top edge and across to the right edge.
    p.drawPolyline(QPolygonF({QPointF(20.5, 2.5), QPointF(20.5, 8.5), QPointF(26.5, 8.5)}));
}

// Draws count lines, 3 pixels apart, from top. Every second line ends 4 pixels short: with the
// defaults the first and third lines end at x 24, the second at x 20.
void drawLines(QPainter &p, int top, int count, int left = 9, int right = 24)
{
    p.setPen(QPen(Ink, 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(left, top + 3 * i, right - (i % 2) * 4, top + 3 * i);
}

void drawMark(QPainter &p, NewChoice item)
{
    switch (item) {
    // A blank document gets the bare page.
    case NewChoice::BlankDocument:
        break;
    case NewChoice::StructuralTags: {
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Ink);
        p.drawText(QRect(6, 10, 21, 14), Qt::AlignCenter, QStringLiteral("</>"));
        break;
    }
    case NewChoice::QuickstartWizard:
        drawLines(p, 7, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawPolygon(QPolygon({QPoint(18, 14), QPoint(11, 23), QPoint(15, 23), QPoint(13, 29), QPoint(21, 19),
                                QPoint(17, 19), QPoint(19, 14)}));
        break;
    case NewChoice::FrameBuilder:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(9, 10, 15, 16);
        p.drawLine(9, 15, 24, 15);
        p.drawLine(15, 15, 15, 26);
        break;
    case NewChoice::TableOfContents:
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        for (int i = 0; i < 5; ++i)
            p.drawRect(9, 8 + 4 * i, 2, 2);
        drawLines(p, 9, 5, 13, 24);
        break;
    case NewChoice::ResumeWizard:
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(10, 7, 6, 6);
        // drawPie angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half,
        // shoulders below the head.
        p.drawPie(8, 13, 10, 10, 0, 180 * 16);
        drawLines(p, 22, 3);
        break;
    case NewChoice::SlideShowWizard:
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xC8, 0xE0, 0xF8));
        p.drawRect(9, 9, 15, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawPolygon(QPolygon({QPoint(13, 22), QPoint(21, 25), QPoint(13, 28)}));
        break;
    case NewChoice::HtmlApplication:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(8, 9, 17, 15);
        p.fillRect(9, 10, 16, 3, Ink);
        p.fillRect(21, 10, 3, 2, Accent);
        break;
    case NewChoice::ExternalStyleSheet: {
        QFont font = p.font();
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Accent);
        p.drawText(QRect(6, 8, 21, 18), Qt::AlignCenter, QStringLiteral("{ }"));
        break;
    }
    }
}

} // namespace

QPixmap galleryIcon(NewChoice item)
{
    QPixmap pixmap(Size, Size);
    // The transparent fill lets only the page and mark show on any background.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawPage(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawMark(p, item);
    return pixmap;
}
