/*
 * Decides what activating a site file does, and renames, deletes and creates entries in the site
 * folder. Each file operation first checks that the name is one bare component, then joins it to
 * the folder with joinSitePath. Failure comes back as the return value.
 */
#include "siteoperations.h"

#include "sitepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool containsAny(const QString &name, const QStringList &parts)
{
    for (const QString &part : parts) {
        // An empty part is skipped because every name contains the empty string, so it would match
        // every file.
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
    // Order decides the kind. With a document open, a name matching both an image type and a sound
    // type is a picture. With none open, both tests are passed over.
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
    // exists() follows links, so a dangling link at the target reads as absent, yet it still holds
    // the name.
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
    struct stat info {};
    // lstat judges a link as the link itself, so a link to a folder may be removed while a real
    // folder is refused.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    // Root could delete it, but its owner marked it read-only (a link is no such file).
    if (S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR))
        return false;
    return QFile::remove(path);
}

bool createSiteFolder(const QString &folder, const QString &name)
{
    return isPlainName(name) && QDir(folder).mkdir(name);
}
