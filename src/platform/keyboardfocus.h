#pragma once

#include <QApplication>
#include <QWidget>

// Whether widget itself takes the keys typed now: not a frame whose focus proxy or child
// does, which QWidget::hasFocus also counts.
inline bool hasKeyboard(const QWidget &widget)
{
    return QApplication::focusWidget() == &widget;
}
