#pragma once

#include <QList>
#include <QString>

#include <functional>

// A mounted volume as the drive list shows it.
struct SiteVolume
{
    QString rootPath;
    QString displayName;
    bool ready = true;
};

// Where the drive and folder lists learn the mounted volumes; tests put their own in place.
using VolumeSource = std::function<QList<SiteVolume>()>;

// The valid mounted volumes, sorted by root path.
QList<SiteVolume> mountedSiteVolumes();

// The volume whose root is the longest prefix of path (whole path components); -1 if none.
int volumeIndexFor(const QList<SiteVolume> &volumes, const QString &path);

// Whether the volume is ready and its root folder can be listed.
bool isVolumeReadable(const SiteVolume &volume);

// Whether path is an existing folder whose entries can be listed.
bool isListableFolder(const QString &path);
