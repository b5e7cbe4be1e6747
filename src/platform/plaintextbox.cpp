/*
 * Hands a paste to QPlainTextEdit only when it has data with at least one format.
 */
#include "plaintextbox.h"

#include <QMimeData>

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && !source->formats().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}
