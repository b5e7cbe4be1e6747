#include "contextmenukey.h"

#include "applicationfilter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The browser engine's page answers Shift+F10 itself, with the menu its right button opens.
bool insideBrowserPage(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->inherits("QWebEngineView"))
            return true;
    }
    return false;
}

// The widget a key press goes to first: the one holding the keyboard.
QWidget *keyReceiver()
{
    if (QWidget *grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// The widget whose menu the keyboard asks for, as the menu key would.
QWidget *menuTarget(QWidget *receiver)
{
    // An editable combo box keeps the focus for its text field, whose menu the right button opens.
    if (auto *combo = qobject_cast<QComboBox *>(receiver); combo && combo->lineEdit())
        return combo->lineEdit();
    return receiver;
}

class ContextMenuKey : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return false;
        // The press reaches the filter once for each widget it is offered to on its way up;
        // only the first counts: the widget holding the keyboard, or (sent to a window not
        // active) the one that holds it in that window.
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *receiver = keyReceiver();
        if (!widget || (receiver ? widget != receiver : widget != widget->window()->focusWidget()))
            return false;
        receiver = widget;
        QWidget *target = menuTarget(receiver);
        if (!target->isEnabled() || insideBrowserPage(target))
            return false;
        const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), key->modifiers());
        QCoreApplication::sendEvent(target, &menu);
        return true;
    }
};

} // namespace

void installContextMenuKey()
{
    installApplicationFilterOnce<ContextMenuKey>();
}
