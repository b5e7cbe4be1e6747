/*
 * Holds the key tree as Nodes, each owning its children, so node pointers stay valid for the
 * store's life. addKey and setDefaultValue build paths through make. openKey walks a path from an
 * open key and maps a new handle to the node in m_open, where it stays until closeKey removes it.
 * ClassesRoot is never in m_open: find maps it straight to the root.
 */
#include "memorykeystore.h"

#include <QStringList>

// children keeps the order keys were made in, for subkeyName; byName finds the same nodes by
// case-folded name.
struct MemoryKeyStore::Node
{
    QString name;
    std::optional<QString> value;
    std::vector<std::unique_ptr<Node>> children;
    QHash<QString, Node *> byName; // case-folded name

    Node *child(const QString &childName) const { return byName.value(childName.toCaseFolded()); }
};

MemoryKeyStore::MemoryKeyStore()
    : m_root(std::make_unique<Node>())
{
}

MemoryKeyStore::~MemoryKeyStore() = default;

MemoryKeyStore::Node *MemoryKeyStore::make(const QString &path)
{
    Node *node = m_root.get();
    for (const QString &name : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        // A name met again in another case reuses the key and keeps its first spelling.
        Node *next = node->child(name);
        if (!next) {
            auto made = std::make_unique<Node>();
            made->name = name;
            next = made.get();
            node->byName.insert(name.toCaseFolded(), next);
            node->children.push_back(std::move(made));
        }
        node = next;
    }
    return node;
}

void MemoryKeyStore::addKey(const QString &path)
{
    make(path);
}

void MemoryKeyStore::setDefaultValue(const QString &path, const QString &value)
{
    make(path)->value = value;
}

MemoryKeyStore::Node *MemoryKeyStore::find(Handle key) const
{
    if (key == ClassesRoot)
        return m_root.get();
    return m_open.value(key);
}

KeyStore::Handle MemoryKeyStore::openKey(Handle parent, const QString &path)
{
    Node *node = find(parent);
    if (!node)
        return NoKey;
    for (const QString &name : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        node = node->child(name);
        if (!node)
            return NoKey;
    }
    // A fresh number for every opening, never one still in use.
    while (m_next == NoKey || m_next == ClassesRoot || m_open.contains(m_next))
        ++m_next;
    // Past 0xFFFFFFFF the count wraps to 0 and moves on to 1.
    const Handle handle = m_next++;
    m_open.insert(handle, node);
    // Counts every opening and never falls, so keysOpened minus openHandles is the number closed.
    ++m_opened;
    return handle;
}

std::optional<QString> MemoryKeyStore::subkeyName(Handle key, int index) const
{
    const Node *node = find(key);
    if (!node || index < 0 || std::size_t(index) >= node->children.size())
        return std::nullopt;
    return node->children[std::size_t(index)]->name;
}

std::optional<QString> MemoryKeyStore::defaultValue(Handle key) const
{
    const Node *node = find(key);
    return node ? node->value : std::nullopt;
}

void MemoryKeyStore::closeKey(Handle key)
{
    // Closing ClassesRoot, an unknown handle or one already closed changes nothing.
    m_open.remove(key);
}
