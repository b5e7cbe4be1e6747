/*
 * Keeps a combo box of mounted volumes in step with a linked folder list. m_volumes holds the
 * volumes read from m_source, one per row in the same order. A choice the user makes reaches
 * driveChosen, which moves the folder list to that volume's root. showVolumeOf and refreshVolumes
 * change the row with m_quiet raised, so driveChosen ignores those changes. The folder list's
 * pathChanged calls showVolumeOf, so the box follows the folder list without moving it back.
 */
#include "drivelist.h"

#include "dirlist.h"
#include "sitepaths.h"

#include "platform/prompter.h"

#include <QScopedValueRollback>
#include <QStyle>

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Every change of row lands here, including the program's own, and m_quiet is what tells them
    // apart.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::driveChosen);
    refreshVolumes();
}

void DriveList::setDirList(DirList *folders)
{
    if (m_folders)
        disconnect(m_folders, nullptr, this, nullptr);
    m_folders = folders;
    if (m_folders) {
        connect(m_folders, &DirList::pathChanged, this, &DriveList::showVolumeOf);
        showVolumeOf(m_folders->Path());
    }
}

void DriveList::setVolumeSource(VolumeSource source)
{
    m_source = std::move(source);
    refreshVolumes();
}

void DriveList::refreshVolumes()
{
    const QString previous = Drive();
    {
        // While quiet, the clear and refill that move the row send the folder list nowhere; the
        // rollback lowers the flag on leaving the block.
        const QScopedValueRollback quiet(m_quiet, true);
        clear();
        m_volumes = m_source();
        const QIcon icon = QIcon::fromTheme(QStringLiteral("drive-harddisk"), style()->standardIcon(QStyle::SP_DriveHDIcon));
        for (const SiteVolume &volume : std::as_const(m_volumes)) {
            const bool named = !volume.displayName.isEmpty() && volume.displayName != volume.rootPath;
            addItem(icon, named ? QStringLiteral("%1 [%2]").arg(volume.rootPath, volume.displayName) : volume.rootPath);
        }
    }
    showVolumeOf(m_folders && !m_folders->Path().isEmpty() ? m_folders->Path() : previous);
}

QString DriveList::Drive() const
{
    const int index = currentIndex();
    return index >= 0 && index < m_volumes.size() ? m_volumes[index].rootPath : QString();
}

bool DriveList::setDrive(const QString &pathOrDrive)
{
    const int index = volumeIndexFor(m_volumes, cleanFolderPath(pathOrDrive));
    if (index < 0)
        return false;
    if (index == currentIndex())
        return true;
    setCurrentIndex(index);
    // setCurrentIndex runs driveChosen at once, and that can put the row back when the volume
    // cannot be read or opened; then this returns false.
    return currentIndex() == index;
}

void DriveList::showPopup()
{
    refreshVolumes();
    QComboBox::showPopup();
}

void DriveList::driveChosen(int index)
{
    if (m_quiet || index < 0 || index >= m_volumes.size() || !m_folders)
        return;
    const SiteVolume &volume = m_volumes[index];
    if (!isVolumeReadable(volume)) {
        Prompter::current().message(QStringLiteral("Device Not Ready"));
        showVolumeOf(m_folders->Path());
        return;
    }
    // The folder list tells the user itself why it cannot open the root.
    if (!m_folders->setPath(volume.rootPath))
        showVolumeOf(m_folders->Path());
}

void DriveList::showVolumeOf(const QString &path)
{
    const QScopedValueRollback quiet(m_quiet, true);
    // An empty path leaves no volume chosen.
    setCurrentIndex(path.isEmpty() ? -1 : volumeIndexFor(m_volumes, path));
}
