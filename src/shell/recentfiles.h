#pragma once

#include "menuname.h"

#include <QStringList>

#include <optional>

class MenuTree;

// The recent-file list: four paths, newest first, "" for an empty slot.
constexpr int RecentFileCount = 4;
static_assert(MenuItems("mnuRecents").size() == RecentFileCount);

// The menu item of recent file index, "mnuRecents(index)".
inline MenuName recentFileItem(int index)
{
    return MenuItems("mnuRecents")[index];
}

// The list after file was saved: file on top, the oldest entry dropped. nullopt when the
// list holds file already, compared exactly (case and spelling), so it does not move.
std::optional<QStringList> listWithRecentFile(const QStringList &entries, const QString &file);

// Captions the "mnuRecents(i)" items with the entries and shows those that hold a path;
// "mnuRecentFile" is enabled only when one does.
void showRecentFiles(MenuTree &menus, const QStringList &entries);

// The path a recent-file item opens, as its caption shows it.
QString recentFilePath(const MenuTree &menus, int index);
