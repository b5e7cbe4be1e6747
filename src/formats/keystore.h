#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A read-only tree of keys, each with named subkeys and an unnamed default value, reached
// through handles: the registry of class information that the object tag builder walks.
// Key names compare without regard to letter case. A handle is a 32-bit number; NoKey stands
// for a key that is not open. ClassesRoot is always open and closing it does nothing.
class KeyStore
{
public:
    using Handle = quint32;
    static constexpr Handle NoKey = 0;
    static constexpr Handle ClassesRoot = 0x80000000u;

    virtual ~KeyStore() = default;

    // Opens the key at path under parent, its names joined by "\"; an empty path opens
    // parent again. NoKey when parent is not open or the key does not exist.
    virtual Handle openKey(Handle parent, const QString &path) = 0;
    // The name of key's subkey at index, in enumeration order; nothing past the last
    // subkey or when key is not open.
    virtual std::optional<QString> subkeyName(Handle key, int index) const = 0;
    // The key's default value as text; nothing when it has none or key is not open.
    virtual std::optional<QString> defaultValue(Handle key) const = 0;
    virtual void closeKey(Handle key) = 0;
};
