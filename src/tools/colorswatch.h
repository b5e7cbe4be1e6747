#pragma once

#include "textengine/charformat.h"

#include <QLabel>

// A label showing a colour, which the mouse or the keyboard (Space, Enter) asks to change.
// It takes the keyboard focus so that the colour can be changed without a mouse.
class ColorSwatch : public QLabel
{
    Q_OBJECT

public:
    ColorSwatch(const QString &name, const QString &accessibleName, ColorValue color, QWidget *parent);

    ColorValue color() const { return m_color; }
    void setColor(ColorValue color);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ColorValue m_color = 0;
};
