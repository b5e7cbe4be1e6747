#pragma once

#include <QListWidget>
#include <QStringList>

// The texts of a list box's entries, top to bottom.
inline QStringList listEntries(const QListWidget &list)
{
    QStringList texts;
    texts.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}
