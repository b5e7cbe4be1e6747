#pragma once

#include "formats/keystore.h"

#include <QList>
#include <QLocale>
#include <QString>

// One registered control: how the object tag builder names it.
struct ControlRow
{
    QString progId;      // "" when the class has none
    QString clsid;       // the class's key name, normally a CLSID in braces
    QString displayName; // the default value of the class's key
};

// One row per control, in the order the key store enumerates the classes.
using ControlTable = QList<ControlRow>;

// The rows of table in the order the builder lists them: by display name, as locale sorts
// names and without regard to letter case ("Ärger" next to "Apfel" in German); equal names
// keep the table's order.
QList<int> listOrder(const ControlTable &table, const QLocale &locale = QLocale());

// Fills table with the controls registered under CLSID in the classes root; leaves it as it
// was when that key does not open. Every key it opens it closes again.
void ListRegControls(KeyStore &store, ControlTable &table);
// Walks the subkeys of the open CLSID key, a row for each class marked as a control.
void EnumControls(KeyStore &store, KeyStore::Handle clsidKey, ControlTable &table);

// The subkey at path opened for reading; NoKey when it cannot be opened.
KeyStore::Handle OpenKeyRead(KeyStore &store, KeyStore::Handle parent, const QString &path);
void CloseKey(KeyStore &store, KeyStore::Handle key);
// The key's default value as text, "" when it has none.
QString GetKeyValue(const KeyStore &store, KeyStore::Handle key);
// The text before its first NUL, without the blanks at either end.
QString StripNull(const QString &text);
