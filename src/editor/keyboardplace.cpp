#include "keyboardplace.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopedValueRollback>

namespace {

bool canTakeKeyboard(const QWidget &widget)
{
    return widget.isVisible() && widget.isEnabled() && widget.focusPolicy() != Qt::NoFocus;
}

} // namespace

KeyboardPlace::KeyboardPlace(QMdiSubWindow &window, QWidget &text)
    : m_window(window)
    , m_text(text)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
}

QWidget *KeyboardPlace::place() const
{
    return m_place && canTakeKeyboard(*m_place) ? m_place.data() : &m_text;
}

// The window itself holds the keyboard while minimised: no control of it has it then.
QWidget *KeyboardPlace::focusInWindow() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus != &m_window && m_window.isAncestorOf(focus) ? focus : nullptr;
}

void KeyboardPlace::give() const
{
    if (m_window.isMinimized())
        return;
    QWidget *target = place();
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

void KeyboardPlace::comeForward()
{
    // A click that brings the window forward gives the clicked control the keyboard first;
    // the window is activated while that change is still being announced.
    if (QWidget *focus = focusInWindow(); focus && focus->isVisible())
        m_place = focus;
    else
        give();
}

void KeyboardPlace::keepThrough(const std::function<void()> &change)
{
    const QPointer<QWidget> before = focusInWindow();
    {
        const QScopedValueRollback changing(m_changing, true);
        change();
    }
    if (before && canTakeKeyboard(*before)) {
        if (QApplication::focusWidget() != before)
            before->setFocus(Qt::OtherFocusReason);
    } else if (before || focusInWindow()) {
        give();
    }
}

void KeyboardPlace::focusChanged(QWidget *now)
{
    if (m_changing || !now || now == &m_window)
        return;
    if (m_window.isAncestorOf(now)) {
        // A control of a hidden window takes the keyboard only from the toolkit.
        if (now->isVisible())
            m_place = now;
        return;
    }
    // The menu bar holds the keyboard only while its menus are walked, and gives it back.
    const QMdiArea *area = m_window.mdiArea();
    if (area && area->activeSubWindow() == &m_window && now->window() == m_window.window() && !area->isAncestorOf(now)
        && !qobject_cast<QMenuBar *>(now))
        m_place.clear();
}
