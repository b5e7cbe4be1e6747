/*
 * Looks up menu table rows at run time: find scans the table in order for a name, and MenuItems
 * indexes an array's rows from its first row.
 */
#include "menuname.h"

#include <QtGlobal>

std::optional<MenuName> MenuName::find(QStringView name)
{
    for (int row = 0; row < MenuNames::RowCount; ++row) {
        if (name == QLatin1String(MenuTable[row].name))
            return MenuName(Row{row});
    }
    return std::nullopt;
}

MenuName MenuItems::operator[](int index) const
{
    // A negative index fails too, not just one at or past m_size.
    if (index < 0 || index >= m_size)
        qFatal("Item %d of the menu array %s is not in the menu table", index, MenuTable[m_first].name);
    return MenuName(MenuName::Row{m_first + index});
}
