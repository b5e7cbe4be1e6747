#pragma once

#include "keystore.h"

#include <QHash>

#include <memory>
#include <vector>

// A key store held in memory. Keys keep the order in which they were first made; the
// counts of opened and closed handles let a caller check that every key opened was closed.
class MemoryKeyStore : public KeyStore
{
public:
    MemoryKeyStore();
    ~MemoryKeyStore() override;
    MemoryKeyStore(const MemoryKeyStore &) = delete;
    MemoryKeyStore &operator=(const MemoryKeyStore &) = delete;

    // Makes the key at path under the classes root, with every key on the way. Empty
    // names (a doubled or trailing "\") are left out of the path.
    void addKey(const QString &path);
    void setDefaultValue(const QString &path, const QString &value);

    int openHandles() const { return int(m_open.size()); }
    int keysOpened() const { return m_opened; }

    Handle openKey(Handle parent, const QString &path) override;
    std::optional<QString> subkeyName(Handle key, int index) const override;
    std::optional<QString> defaultValue(Handle key) const override;
    void closeKey(Handle key) override;

private:
    struct Node;
    Node *find(Handle key) const;
    Node *make(const QString &path);

    std::unique_ptr<Node> m_root;
    QHash<Handle, Node *> m_open;
    Handle m_next = 1;
    int m_opened = 0;
};
