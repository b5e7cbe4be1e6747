#pragma once

#include "formats/memorykeystore.h"

#include <QStringList>

// The classes registry read from the text registry exports (".reg" files) found in the
// given folders, read when a key is first opened. Each file is data only and is read whole
// or not at all: one larger than MaxFileSize is passed over. Folders and the files in each
// (by name) are read in order, so a later file's default value wins over an earlier one's.
class ExportKeyStore : public MemoryKeyStore
{
public:
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    explicit ExportKeyStore(const QStringList &folders);

    // "quorvanex/controls" in the system's data folders ($XDG_DATA_DIRS), the least
    // important first, then in the user's ($XDG_DATA_HOME, by default ~/.local/share).
    static QStringList defaultFolders();

    Handle openKey(Handle parent, const QString &path) override;

private:
    void load();

    QStringList m_folders;
    bool m_loaded = false;
};
