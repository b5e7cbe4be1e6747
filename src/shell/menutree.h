#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menus, built from one table in design order. Every item is an action
// named after its menu item; an item stays hidden until a command is bound to it, and a
// menu shows only while one of its items does.
class MenuTree
{
public:
    void build(QMenuBar *bar, QWidget *owner);

    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }

    // Binds a command to an item and shows it.
    void bind(const QString &name, std::function<void()> command);
    // Hides menus and separators that have nothing visible around them.
    void tidy();

private:
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
};
