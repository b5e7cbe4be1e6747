#include "keyboardplace.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopedValueRollback>

KeyboardPlace::KeyboardPlace(QMdiSubWindow &window, QWidget &text)
    : m_window(window)
    , m_text(text)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
}

QWidget *KeyboardPlace::place() const
{
    if (m_place && m_place->isVisible() && m_place->isEnabled() && m_place->focusPolicy() != Qt::NoFocus)
        return m_place;
    return &m_text;
}

void KeyboardPlace::give() const
{
    if (m_window.isMinimized())
        return;
    QWidget *target = place();
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

void KeyboardPlace::keepThrough(const std::function<void()> &change)
{
    const QWidget *focus = QApplication::focusWidget();
    const bool held = focus && m_window.isAncestorOf(focus);
    {
        const QScopedValueRollback changing(m_changing, true);
        change();
    }
    if (held)
        give();
}

void KeyboardPlace::focusChanged(QWidget *now)
{
    if (m_changing || !now)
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
