#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// Enter (the main key or the keypad's, with any modifiers) in widget runs action and goes no
// further: in a dialog it would otherwise press the default button. The hook goes with widget.
void onEnterKey(QWidget *widget, std::function<void()> action);

// Enter in field clicks button: for a box whose entry the button adds to a list.
void enterPresses(QWidget *field, QAbstractButton *button);
