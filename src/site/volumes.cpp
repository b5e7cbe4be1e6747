/*
 * Turns QStorageInfo's mounted volumes into a list sorted by root path with one entry per root,
 * and finds the volume that holds a path as the longest root that matches whole path components.
 */
#include "volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

bool isWithin(const QString &root, const QString &path)
{
    // A root that already ends in "/", such as "/", only needs to be a prefix. Any other root must
    // match whole components, so "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab".
    if (root.endsWith(u'/'))
        return path.startsWith(root);
    return path == root || path.startsWith(root + u'/');
}

} // namespace

QList<SiteVolume> mountedSiteVolumes()
{
    QList<SiteVolume> volumes;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &info : mounted) {
        if (info.isValid())
            volumes.append({info.rootPath(), info.displayName(), info.isReady()});
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(volumes.begin(), volumes.end(),
              [](const SiteVolume &a, const SiteVolume &b) { return a.rootPath < b.rootPath; });
    // A folder mounted over keeps one entry: the list shows folders, not devices.
    volumes.erase(std::unique(volumes.begin(), volumes.end(),
                              [](const SiteVolume &a, const SiteVolume &b) { return a.rootPath == b.rootPath; }),
                  volumes.end());
    return volumes;
}

int volumeIndexFor(const QList<SiteVolume> &volumes, const QString &path)
{
    int best = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString &root = volumes[i].rootPath;
        // For "/home/u" with roots "/" and "/home", "/home" wins by length; an equal length keeps
        // the earlier index.
        if (isWithin(root, path) && (best < 0 || root.size() > volumes[best].rootPath.size()))
            best = i;
    }
    return best;
}

bool isVolumeReadable(const SiteVolume &volume)
{
    return volume.ready && isListableFolder(volume.rootPath);
}

bool isListableFolder(const QString &path)
{
    return QFileInfo(path).isDir() && QDir(path).isReadable();
}
