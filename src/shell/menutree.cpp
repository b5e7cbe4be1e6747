/*
 * Builds the menu bar and popup menus from the table in one pass in table order, keeping each
 * row's action or menu. bind records a command and setAvailable records a hold-back, per row, and
 * both end in refresh. refresh works out an item's enabled state from those two bits, so the two
 * calls may come in either order.
 */
#include "menutree.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

bool isSeparator(const MenuTree::Entry &entry)
{
    return QLatin1String(entry.caption) == QLatin1String("-");
}

} // namespace

void MenuTree::build(QMenuBar *bar, QWidget *owner)
{
    QMenu *top = nullptr;
    QMenu *sub = nullptr;
    const std::span<const Entry> table = entries();
    const int count = int(table.size());
    for (int i = 0; i < count; ++i) {
        const Entry &entry = table[i];
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        // A depth-1 entry becomes a submenu only when the next row is depth 2. For example, rows
        // at depths 0, 1, 2, 2 give a menu, a submenu and two items in it, while 0, 1, 1 give two
        // plain items.
        const bool opensSubmenu = entry.depth == 1 && i + 1 < count && table[i + 1].depth == 2;
        if (entry.depth == 0) {
            // A popup entry is parented to owner and not added to the bar. It has no action in
            // m_actions, so bind and action give nothing for it.
            top = entry.popup ? new QMenu(caption, owner) : bar->addMenu(caption);
            top->setObjectName(name);
            top->menuAction()->setObjectName(name);
            m_menus[i] = top;
            continue;
        }
        if (opensSubmenu) {
            sub = top->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            m_menus[i] = sub;
            m_actions[i] = sub->menuAction();
            continue;
        }
        // Depth-2 rows go into the last submenu opened, so the table must place them after their
        // submenu row. A depth-2 row with no submenu before it would leave sub null.
        QMenu *parent = entry.depth == 2 ? sub : top;
        QAction *action = isSeparator(entry) ? parent->addSeparator() : parent->addAction(caption);
        action->setObjectName(name);
        if (*entry.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        // Greyed until its command is bound.
        if (!isSeparator(entry))
            action->setEnabled(false);
        m_actions[i] = action;
    }
}

void MenuTree::bind(MenuName name, std::function<void()> command)
{
    QAction *item = action(name);
    // A menu of the bar has no action to bind; an item always has one once built.
    Q_ASSERT_X(item, "MenuTree::bind", name.latin1());
    if (!item)
        return;
    // The command is moved into the lambda. The connection is made in the item's context, so it
    // lasts as long as the action does.
    QObject::connect(item, &QAction::triggered, item, [command = std::move(command)] { command(); });
    m_bound[std::size_t(name.row())] = true;
    refresh(name);
}

void MenuTree::setAvailable(MenuName name, bool available)
{
    // This is recorded whether or not a command is bound yet, so a later bind still leaves the
    // item greyed.
    m_heldBack[std::size_t(name.row())] = !available;
    refresh(name);
}

void MenuTree::refresh(MenuName name)
{
    // Menus and submenus open whenever they are allowed; items also need their command.
    if (QMenu *submenu = menu(name)) {
        // Menus and submenus ignore m_bound, since a command is never bound to them.
        submenu->menuAction()->setEnabled(isAvailable(name));
        return;
    }
    if (QAction *item = action(name))
        item->setEnabled(isBound(name) && isAvailable(name));
}
