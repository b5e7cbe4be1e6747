/*
 * Fills the in-memory key store from .reg files on first use: the first openKey makes one pass
 * over the folders, feeding each whole file's bytes to readRegistryExport with this store as the
 * target, and from then on MemoryKeyStore answers every lookup.
 */
#include "exportkeystore.h"

#include "formats/registryexport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

ExportKeyStore::ExportKeyStore(const QStringList &folders)
    : m_folders(folders)
{
}

QStringList ExportKeyStore::defaultFolders()
{
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/quorvanex/controls");
    // The user's own folder comes first in the list and is read last, to have the last word.
    std::reverse(folders.begin(), folders.end());
    return folders;
}

KeyStore::Handle ExportKeyStore::openKey(Handle parent, const QString &path)
{
    load();
    return MemoryKeyStore::openKey(parent, path);
}

void ExportKeyStore::load()
{
    if (m_loaded)
        return;
    // Set before any file is read, so the pass runs once even if openKey is reached again while it
    // reads; files that were skipped are not tried again later.
    m_loaded = true;
    for (const QString &folder : std::as_const(m_folders)) {
        // Files only, sorted by name without regard to case, so "B.reg" is read after "a.reg".
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.reg")}, QDir::Files,
                                                               QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &info : files) {
            if (info.size() > MaxFileSize)
                continue;
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The file may have grown since its size was taken.
            const QByteArray bytes = file.read(MaxFileSize + 1);
            if (bytes.size() > MaxFileSize)
                continue;
            readRegistryExport(bytes, *this);
        }
    }
}
