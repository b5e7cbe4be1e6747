#pragma once

#include "volumes.h"

#include <QComboBox>

class DirList;

// The mounted volumes. Choosing one moves the linked folder list to its root; a volume that
// cannot be read is reported and the choice falls back to the folder list's volume.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    // Follows the folder list onto the volume of each folder it shows.
    void setDirList(DirList *folders);
    // Re-reads the volumes from source.
    void setVolumeSource(VolumeSource source);
    void refreshVolumes();

    QString Drive() const; // the root path of the chosen volume
    // Chooses the volume holding pathOrDrive; false when none does or the change fails.
    bool setDrive(const QString &pathOrDrive);

    // Volumes come and go: the list is read afresh each time it drops down.
    void showPopup() override;

private:
    void driveChosen(int index);
    void showVolumeOf(const QString &path); // without moving the folder list

    QList<SiteVolume> m_volumes;
    VolumeSource m_source = mountedSiteVolumes;
    DirList *m_folders = nullptr;
    bool m_quiet = false;
};
