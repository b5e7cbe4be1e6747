#pragma once

#include "menutable.h"

#include <QString>
#include <QStringView>

#include <iterator>
#include <optional>
#include <string_view>

namespace MenuNames {

// Reached only when a name written in the code is not in the menu table: the call makes
// the lookup fail to compile.
void notANameOfTheMenuTable();
void notAnItemArrayOfTheMenuTable();

inline constexpr int RowCount = int(std::size(MenuTable));

consteval int rowOf(std::string_view name)
{
    for (int row = 0; row < RowCount; ++row) {
        if (name == MenuTable[row].name)
            return row;
    }
    notANameOfTheMenuTable();
    return -1;
}

// Whether name is array's item index: "mnuHItem(2)" for "mnuHItem" and 2.
constexpr bool isItemOf(std::string_view name, std::string_view array, int index)
{
    if (!name.starts_with(array) || !name.ends_with(')'))
        return false;
    name.remove_prefix(array.size());
    if (!name.starts_with('('))
        return false;
    name = name.substr(1, name.size() - 2);
    if (name.empty() || (name.size() > 1 && name.front() == '0'))
        return false;
    int number = 0;
    for (const char digit : name) {
        if (digit < '0' || digit > '9')
            return false;
        number = number * 10 + (digit - '0');
    }
    return number == index;
}

} // namespace MenuNames

// A menu or an item of the menu table. One written out in the code ("mnuOpenItem") is
// looked up when the code compiles, so a name the table does not hold fails to compile in
// every build.
class MenuName
{
public:
    consteval MenuName(const char *name)
        : m_row(MenuNames::rowOf(name))
    {
    }

    // A name known only at run time (an action's object name, a test's row); nothing when
    // the table does not hold it.
    static std::optional<MenuName> find(QStringView name);

    int row() const { return m_row; }
    const char *latin1() const { return MenuTable[m_row].name; }
    QString text() const { return QString::fromLatin1(latin1()); }
    const MenuEntry &entry() const { return MenuTable[m_row]; }

    friend constexpr bool operator==(MenuName, MenuName) = default;

private:
    friend class MenuItems;
    struct Row
    {
        int row;
    };
    constexpr explicit MenuName(Row row)
        : m_row(row.row)
    {
    }

    int m_row;
};

// The items of an array named with an index, "mnuHItem(0)" to "mnuHItem(5)", standing one
// after another in the table. The array's name is looked up when the code compiles.
class MenuItems
{
public:
    consteval MenuItems(const char *array)
        : m_first(firstRow(array))
        , m_size(countFrom(m_first, array))
    {
    }

    constexpr int size() const { return m_size; }
    // The item at index, which must be below size(): an index past the array stops the
    // program, in every build, rather than reach another item.
    MenuName operator[](int index) const;

private:
    static consteval int firstRow(std::string_view array)
    {
        for (int row = 0; row < MenuNames::RowCount; ++row) {
            if (MenuNames::isItemOf(MenuTable[row].name, array, 0))
                return row;
        }
        MenuNames::notAnItemArrayOfTheMenuTable();
        return -1;
    }
    static consteval int countFrom(int first, std::string_view array)
    {
        int count = 0;
        while (first + count < MenuNames::RowCount && MenuNames::isItemOf(MenuTable[first + count].name, array, count))
            ++count;
        return count;
    }

    int m_first;
    int m_size;
};
