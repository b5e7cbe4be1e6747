#pragma once

#include "keyboardreach.h"

#include "textengine/richtextpane.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

// Every box of a window that takes a paste: text fields (also those of editable combo boxes
// and spin boxes), plain and rich text boxes and the document's editing pane, shown or not
// (a panel the window shows later holds boxes too), as long as they are usable.
namespace PasteTargets {

inline bool editable(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return qobject_cast<const RichTextPane *>(widget) != nullptr;
}

inline QList<QWidget *> targetsOf(const QWidget &window)
{
    QList<QWidget *> targets;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->window() == &window && widget->isEnabled() && editable(widget))
            targets << widget;
    }
    return targets;
}

inline QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    return qobject_cast<const RichTextPane *>(box)->Text();
}

inline void setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->setPlainText(text);
    else
        qobject_cast<RichTextPane *>(box)->setText(text);
}

// The box holding the keyboard where it can (a document's pane so makes its window the
// active one, whose paste the key runs), the caret after the last character, nothing
// selected: a paste then only adds.
inline void caretToEnd(QWidget *box)
{
    if (box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->end(false);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->moveCursor(QTextCursor::End);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->moveCursor(QTextCursor::End);
    else if (auto *pane = qobject_cast<RichTextPane *>(box))
        pane->setSelStart(pane->length());
}

// A box that takes any text typed into it, where a pasted digit must show.
inline bool takesAnyText(const QWidget *box)
{
    const auto *line = qobject_cast<const QLineEdit *>(box);
    return !line || (!line->validator() && line->inputMask().isEmpty() && line->text().size() < line->maxLength());
}

// Pastes into every box with Ctrl+V and, where it is shown, with the middle button. With
// nothing to paste on the clipboard (clipboard names what it holds), a box stays as it was;
// the program must live through it all.
inline QStringList pastingNothingChangesNothing(const QWidget &window, const QString &clipboard)
{
    QStringList problems;
    for (const QPointer<QWidget> box : targetsOf(window)) {
        const QString before = textOf(box);
        caretToEnd(box);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (box && box->isVisible()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(box.data());
            QTest::mouseClick(area ? area->viewport() : box.data(), Qt::MiddleButton);
        }
        if (box && textOf(box) != before)
            problems << QStringLiteral("a paste of %1 changed %2").arg(clipboard, KeyboardReach::describe(box));
    }
    return problems;
}

// Ctrl+V with text on the clipboard puts it into every box that takes any text: the keys
// reach each box's paste. Each box gets its text back afterwards.
inline QStringList pastingTextReachesEveryBox(const QWidget &window, const QString &text)
{
    QStringList problems;
    for (const QPointer<QWidget> box : targetsOf(window)) {
        if (!takesAnyText(box))
            continue;
        const QString before = textOf(box);
        caretToEnd(box);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (!box)
            continue;
        if (!textOf(box).contains(text))
            problems << QStringLiteral("a paste of text did not reach %1").arg(KeyboardReach::describe(box));
        setTextOf(box, before);
    }
    return problems;
}

} // namespace PasteTargets
