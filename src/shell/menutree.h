#pragma once

#include <QHash>
#include <QKeySequence>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menus, built from one table in the order they show. Every item is an action
// named after its menu item, and every item shows from the start. An item is enabled once
// a command is bound to it and while the program allows it (no document open takes some
// away); an item whose tool is not part of the program yet stays greyed.
class MenuTree
{
public:
    // One row of the table. depth 0: a menu of the bar (or a popup menu); 1: its item or
    // submenu; 2: an item of a submenu.
    struct Entry
    {
        int depth;
        const char *name;
        const char *caption; // "-" for a separator
        const char *shortcut = "";
        bool popup = false;  // a menu that never shows on the bar
    };
    // The whole table, in menu order: each menu followed by its items.
    static const QList<Entry> &entries();

    void build(QMenuBar *bar, QWidget *owner);

    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }

    // Binds a command to an item and enables it, unless the program holds it back.
    void bind(const QString &name, std::function<void()> command);
    bool isBound(const QString &name) const { return m_bound.contains(name); }

    // Lets an item or a menu be used, or holds it back. A held-back item stays greyed even
    // when a command is bound to it later; an item that has no command stays greyed either way.
    void setAvailable(const QString &name, bool available);
    bool isAvailable(const QString &name) const { return !m_heldBack.contains(name); }

private:
    void refresh(const QString &name);

    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QSet<QString> m_bound;
    QSet<QString> m_heldBack;
};
