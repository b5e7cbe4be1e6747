/*
 * Makes the program's cache folder and named subfolders below it, creating each path and narrowing
 * it to owner-only read, write and search; any failing step gives an empty path.
 */
#include "cachefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString ownerOnlyFolder(const QString &path)
{
    // mkpath succeeding is not enough: the path must be a folder, and its permissions are narrowed
    // even when it already existed.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir() || !QFile::setPermissions(path, OwnerOnly))
        return {};
    return path;
}

} // namespace

QString programCacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    return ownerOnlyFolder(QDir::cleanPath(cache + QStringLiteral("/quorvanex")));
}

QString programCacheSubfolder(const QString &name)
{
    const QString folder = programCacheFolder();
    if (folder.isEmpty())
        return {};
    return ownerOnlyFolder(folder + QLatin1Char('/') + name);
}
