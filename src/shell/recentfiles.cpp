#include "recentfiles.h"

#include "menutree.h"

#include <QAction>

namespace {

// A path far longer than any menu can show (an edited setting, a deep folder tree) would
// spread the submenu over the screen and its parent menu: its middle gives way to "…".
QString menuCaption(const QString &path)
{
    constexpr qsizetype Longest = 255;
    constexpr qsizetype Kept = (Longest - 1) / 2;
    QString caption = path;
    if (path.size() > Longest) {
        qsizetype head = Kept;
        if (path[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = path.size() - Kept;
        if (path[tail].isLowSurrogate())
            ++tail;
        caption = path.left(head) + QChar(0x2026) + path.mid(tail);
    }
    // An "&" in a path is text, not a mnemonic.
    return caption.replace(u'&', QLatin1String("&&"));
}

} // namespace

std::optional<QStringList> listWithRecentFile(const QStringList &entries, const QString &file)
{
    QStringList list = entries;
    list.resize(RecentFileCount);
    if (list.contains(file, Qt::CaseSensitive))
        return std::nullopt;
    list.prepend(file);
    list.resize(RecentFileCount);
    return list;
}

void showRecentFiles(MenuTree &menus, const QStringList &entries)
{
    bool any = false;
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction *item = menus.action(recentFileItem(i));
        const QString path = entries.value(i);
        item->setData(path);
        item->setText(menuCaption(path));
        item->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    menus.setAvailable("mnuRecentFile", any);
    if (!any) {
        // A submenu needs one item to stay on its menu; the disabled submenu never opens.
        menus.action(recentFileItem(0))->setVisible(true);
    }
}

QString recentFilePath(const MenuTree &menus, int index)
{
    if (index < 0 || index >= RecentFileCount)
        return QString();
    return menus.action(recentFileItem(index))->data().toString();
}
