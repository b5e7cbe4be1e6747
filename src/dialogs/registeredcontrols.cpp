/*
 * Finds registered controls in a key store and orders them for display. ListRegControls opens the
 * classes root's CLSID key and passes it to EnumControls. EnumControls keeps each class that has a
 * Control subkey and records its ProgID, key name and default value. OpenKeyRead, CloseKey and
 * GetKeyValue are thin wrappers over the store, and StripNull cleans the texts it returns.
 * listOrder sorts row indexes instead of the rows themselves.
 */
#include "registeredcontrols.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

QList<int> listOrder(const ControlTable &table, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // For example, with rows 0 to 2 named "b", "A" and "a", the order is 1, 2, 0. The stable sort
    // keeps "A" before "a" because they compare equal.
    QList<int> rows(table.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return collator.compare(table[a].displayName, table[b].displayName) < 0;
    });
    return rows;
}

void ListRegControls(KeyStore &store, ControlTable &table)
{
    const KeyStore::Handle clsid = OpenKeyRead(store, KeyStore::ClassesRoot, QStringLiteral("CLSID"));
    // When CLSID does not open, the table is left as it was.
    if (clsid == KeyStore::NoKey)
        return;
    EnumControls(store, clsid, table);
    CloseKey(store, clsid);
}

void EnumControls(KeyStore &store, KeyStore::Handle clsidKey, ControlTable &table)
{
    int rowCount = 0;
    for (int index = 0;; ++index) {
        const std::optional<QString> subkey = store.subkeyName(clsidKey, index);
        // A subkey index with no name marks the end of the enumeration.
        if (!subkey)
            break;
        const QString name = StripNull(*subkey);

        // Only classes with a Control subkey count. That key is opened just to test for it and is
        // closed right away.
        const KeyStore::Handle control = OpenKeyRead(store, clsidKey, name + QStringLiteral("\\Control"));
        if (control == KeyStore::NoKey)
            continue;
        CloseKey(store, control);

        const KeyStore::Handle classKey = OpenKeyRead(store, clsidKey, name);
        if (classKey == KeyStore::NoKey)
            continue;
        // Each kept class adds one row at rowCount, which counts kept classes, not subkey indexes.
        table.resize(rowCount + 1);
        ControlRow &row = table[rowCount];
        if (const KeyStore::Handle progId = OpenKeyRead(store, clsidKey, name + QStringLiteral("\\ProgID"));
            progId != KeyStore::NoKey) {
            row.progId = GetKeyValue(store, progId);
            CloseKey(store, progId);
        } else {
            // A class without a ProgID subkey gets "", so objectTag falls back to its CLSID.
            row.progId = QString();
        }
        row.clsid = name;
        row.displayName = GetKeyValue(store, classKey);
        ++rowCount;
        CloseKey(store, classKey);
    }
}

KeyStore::Handle OpenKeyRead(KeyStore &store, KeyStore::Handle parent, const QString &path)
{
    return store.openKey(parent, path);
}

void CloseKey(KeyStore &store, KeyStore::Handle key)
{
    store.closeKey(key);
}

QString GetKeyValue(const KeyStore &store, KeyStore::Handle key)
{
    return StripNull(store.defaultValue(key).value_or(QString()));
}

// For example, "  Calendar\0xyz" gives "Calendar". Only spaces are trimmed, not Tabs.
QString StripNull(const QString &text)
{
    QStringView kept(text);
    if (const qsizetype nul = kept.indexOf(QChar(0)); nul >= 0)
        kept = kept.left(nul);
    while (kept.startsWith(QLatin1Char(' ')))
        kept = kept.mid(1);
    while (kept.endsWith(QLatin1Char(' ')))
        kept.chop(1);
    return kept.toString();
}
