/*
 * A QObject filter, parented to the widget it watches, runs the stored action on each Return or
 * Enter key press and swallows that press; enterPresses supplies an action that clicks the button
 * only while it still exists.
 */
#include "enterkey.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class EnterKeyHook : public QObject
{
public:
    EnterKeyHook(QWidget *widget, std::function<void()> action)
        : QObject(widget)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                // Returning true ends the press here, so neither the widget nor anything above it
                // receives it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void onEnterKey(QWidget *widget, std::function<void()> action)
{
    new EnterKeyHook(widget, std::move(action));
}

void enterPresses(QWidget *field, QAbstractButton *button)
{
    onEnterKey(field, [button = QPointer<QAbstractButton>(button)] {
        if (button)
            button->click();
    });
}
