#include "siteoperations.h"

#include "sitepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool containsAny(const QString &name, const QStringList &parts)
{
    for (const QString &part : parts) {
        if (!part.isEmpty() && name.contains(part, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/');
}

} // namespace

SiteFileKind siteFileKind(const QString &name, bool documentOpen, const QStringList &imageTypes,
                          const QStringList &documentTypes)
{
    static const QStringList soundTypes = {".AU", ".WAV", ".MID", ".RMI"};
    if (documentOpen && containsAny(name, imageTypes))
        return SiteFileKind::Picture;
    if (documentOpen && containsAny(name, soundTypes))
        return SiteFileKind::Sound;
    if (name.contains(QLatin1String("caching."), Qt::CaseInsensitive))
        return SiteFileKind::PreviewFile;
    if (containsAny(name, documentTypes))
        return SiteFileKind::Document;
    return SiteFileKind::Other;
}

RenameOutcome renameSiteFile(const QString &folder, const QString &oldName, const QString &newName)
{
    if (!isPlainName(oldName) || !isPlainName(newName))
        return RenameOutcome::Failed;
    const QString target = joinSitePath(folder, newName);
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink())
        return RenameOutcome::NameInUse;
    // Renaming refuses to replace a file that appeared after the check, too.
    return QFile::rename(joinSitePath(folder, oldName), target) ? RenameOutcome::Renamed : RenameOutcome::Failed;
}

bool deleteSiteFile(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return false;
    const QString path = joinSitePath(folder, name);
    const QFileInfo file(path);
    if (file.isDir() && !file.isSymLink())
        return false;
    return QFile::remove(path);
}

bool createSiteFolder(const QString &folder, const QString &name)
{
    return isPlainName(name) && QDir(folder).mkdir(name);
}
