#pragma once

#include "menuname.h"

#include <array>
#include <bitset>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menus, built from one table in the order they show (menutable.h). Every
// item is an action named after its menu item, and every item shows from the start. An item
// is enabled once a command is bound to it and while the program allows it (no document open
// takes some away); an item whose tool is not part of the program yet stays greyed.
class MenuTree
{
public:
    using Entry = MenuEntry;
    // The whole table, in menu order: each menu followed by its items.
    static std::span<const Entry> entries() { return MenuTable; }

    void build(QMenuBar *bar, QWidget *owner);

    // The item's action (a submenu's too); nullptr for a menu of the bar or a popup menu.
    QAction *action(MenuName name) const { return m_actions[std::size_t(name.row())]; }
    // A menu, a popup menu or a submenu; nullptr for an item.
    QMenu *menu(MenuName name) const { return m_menus[std::size_t(name.row())]; }

    // Binds a command to an item and enables it, unless the program holds it back.
    void bind(MenuName name, std::function<void()> command);
    bool isBound(MenuName name) const { return m_bound[std::size_t(name.row())]; }

    // Lets an item or a menu be used, or holds it back. A held-back item stays greyed even
    // when a command is bound to it later; an item that has no command stays greyed either way.
    void setAvailable(MenuName name, bool available);
    bool isAvailable(MenuName name) const { return !m_heldBack[std::size_t(name.row())]; }

private:
    void refresh(MenuName name);

    std::array<QAction *, MenuNames::RowCount> m_actions{};
    std::array<QMenu *, MenuNames::RowCount> m_menus{};
    std::bitset<MenuNames::RowCount> m_bound;
    std::bitset<MenuNames::RowCount> m_heldBack;
};
