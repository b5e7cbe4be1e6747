#pragma once

#include <QPlainTextEdit>

// The program's plain text box. A paste takes only a clipboard that holds something: Qt 6.4
// reads the first of the clipboard's formats without asking whether there is one, so a paste
// with nothing copied on the display, or after the program that copied has ended, would take
// the whole program down. Every editable plain text box of the program is one of these.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
