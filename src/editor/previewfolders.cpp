#include "previewfolders.h"

#include "files/previewfile.h"
#include "files/cachefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

QString builtInPagePath()
{
    const QString folder = programCacheSubfolder(QStringLiteral("pages"));
    return folder.isEmpty() ? QString() : pagePreviewPath(folder);
}

bool isInProgramCache(const QString &path)
{
    const QString cache = programCacheFolder();
    return !cache.isEmpty() && QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(cache + QLatin1Char('/'));
}

UnsavedPreviewFolder::UnsavedPreviewFolder() = default;
UnsavedPreviewFolder::~UnsavedPreviewFolder() = default;

QString UnsavedPreviewFolder::path()
{
    // Made again when something removed it meanwhile (a cache cleaner, say).
    if (!m_folder || !QFileInfo(m_folder->path()).isDir()) {
        m_folder.reset();
        const QString cache = programCacheFolder();
        if (cache.isEmpty())
            return {};
        // A new folder of the owner's alone, under a name no one can take beforehand.
        auto folder = std::make_unique<QTemporaryDir>(cache + QStringLiteral("/unsaved-XXXXXX"));
        if (!folder->isValid())
            return {};
        m_folder = std::move(folder);
    }
    return m_folder->path();
}
