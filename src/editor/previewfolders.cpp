#include "previewfolders.h"

#include "files/cachefolder.h"
#include "files/previewfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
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

namespace {

// Long enough for another copy of the program to make its folder or sweep the cache.
constexpr int SweepWaitMs = 5000;

// Held while a folder is made and its owner's lock taken, and while abandoned folders are
// looked for, so that a sweep never finds a folder whose owner has not yet locked it.
QString sweepLockPath(const QString &cache)
{
    return cache + QStringLiteral("/unsaved.lock");
}

QString ownerLockPath(const QString &folder)
{
    return folder + QStringLiteral(".lock");
}

// A lock held only while its owner runs: its age never makes it stale.
std::unique_ptr<QLockFile> ownerLock(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(ownerLockPath(folder));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

UnsavedPreviewFolder::UnsavedPreviewFolder() = default;
UnsavedPreviewFolder::~UnsavedPreviewFolder() = default;

QString UnsavedPreviewFolder::path()
{
    // Made again when something removed it meanwhile (a cache cleaner, say).
    if (!m_folder || !QFileInfo(m_folder->path()).isDir()) {
        m_folder.reset();
        m_owner.reset();
        const QString cache = programCacheFolder();
        if (cache.isEmpty())
            return {};
        QLockFile sweep(sweepLockPath(cache));
        if (!sweep.tryLock(SweepWaitMs))
            return {};
        // A new folder of the owner's alone, under a name no one can take beforehand.
        auto folder = std::make_unique<QTemporaryDir>(cache + QStringLiteral("/unsaved-XXXXXX"));
        if (!folder->isValid())
            return {};
        auto owner = ownerLock(folder->path());
        if (!owner->tryLock(0))
            return {};
        m_owner = std::move(owner);
        m_folder = std::move(folder);
    }
    return m_folder->path();
}

void removeAbandonedPreviewFolders()
{
    const QString cache = programCacheFolder();
    if (cache.isEmpty())
        return;
    QLockFile sweep(sweepLockPath(cache));
    if (!sweep.tryLock(SweepWaitMs))
        return;
    const QDir folder(cache);
    const QDir::Filters entries = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    // A folder whose lock can be taken has no owner running: its lock names a program gone,
    // or it has none.
    for (const QFileInfo &previews : folder.entryInfoList({QStringLiteral("unsaved-*")}, QDir::Dirs | entries)) {
        const auto owner = ownerLock(previews.absoluteFilePath());
        if (owner->tryLock(0))
            QDir(previews.absoluteFilePath()).removeRecursively();
    }
    // Locks left without their folder.
    for (const QFileInfo &lock : folder.entryInfoList({QStringLiteral("unsaved-*.lock")}, QDir::Files | entries)) {
        const QString previews = lock.absoluteFilePath().chopped(5);
        if (!QFileInfo::exists(previews))
            ownerLock(previews)->tryLock(0); // taken and let go again: removed
    }
}
