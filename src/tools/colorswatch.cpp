/*
 * A focusable, sunken label whose background shows a colour. setColor stores the value, paints it
 * into the palette and describes it for screen readers. A left-button release inside the swatch,
 * or Space, Return or Enter, emits clicked so the owner can offer a new colour.
 */
#include "colorswatch.h"

#include "formats/htmlcolor.h"
#include "textengine/qcolorvalue.h"

#include <QKeyEvent>
#include <QMouseEvent>

ColorSwatch::ColorSwatch(const QString &name, const QString &accessibleName, ColorValue color, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumSize(48, 22);
    setColor(color);
}

void ColorSwatch::setColor(ColorValue color)
{
    m_color = color;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, toQColor(color));
    setPalette(colors);
    // Screen readers say the colour, which the swatch otherwise only shows.
    setAccessibleDescription(HtmlColor(color));
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only inside the swatch, so a press dragged off it and let go elsewhere
    // emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ColorSwatch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}
