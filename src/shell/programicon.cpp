/*
 * Paints the program's icon once per size and gathers the pixmaps in one QIcon, which serves the
 * size nearest the one asked for. Each pixmap is a rounded tile with a bold serif X centred on it
 * above an offset grey shadow.
 */
#include "programicon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0xFF));
    const qreal radius = size / 6.0;
    painter.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);

    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(int(size * 0.9));
    QPainterPath x;
    x.addText(0, 0, font, QStringLiteral("X"));
    const QRectF box = x.boundingRect();
    const QPointF centre(size / 2.0 - box.center().x(), size / 2.0 - box.center().y());
    // The shadow's offset grows with the tile but never drops below one pixel: 1 up to 32, 1.5 at
    // 48, 4 at 128.
    const qreal shadow = std::max(1.0, size / 32.0);
    painter.setBrush(QColor(0x60, 0x60, 0x60));
    painter.drawPath(x.translated(centre + QPointF(shadow, shadow)));
    painter.setBrush(QColor(0xFF, 0xC0, 0x80));
    painter.drawPath(x.translated(centre));
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawIcon(size));
    return icon;
}
