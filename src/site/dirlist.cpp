/*
 * Shows a folder's path as a chain of open folders from the root down, followed by the folder's
 * subfolders, in a flat list indented by level. setPath checks the folder and passes it to the
 * linked file list, if one is set. Only when both accept it does setPath refill the list and
 * announce the new path. A failure is reported with one of two texts, chosen by whether the
 * folder's volume can be read. Double-clicking an entry or pressing Enter opens that entry's
 * stored path the same way.
 */
#include "dirlist.h"

#include "filelist.h"
#include "sitepaths.h"

#include "platform/prompter.h"

#include <QDir>
#include <QStyledItemDelegate>

namespace {

constexpr int IndentStep = 12;

// Shifts each entry right by its indent level.
class IndentDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted = option;
        shifted.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    // Example: an entry at level 3 is drawn 36 pixels to the right, and its size hint is widened
    // by 36.
    static int indent(const QModelIndex &index)
    {
        return index.data(DirList::IndentRole).toInt() * IndentStep;
    }
};

} // namespace

DirList::DirList(QWidget *parent)
    : SiteList(parent)
{
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, &DirList::openItem);
}

void DirList::setFileList(FileList *files)
{
    m_files = files;
}

void DirList::setVolumeSource(VolumeSource source)
{
    m_volumes = std::move(source);
}

void DirList::setFailureTexts(const QString &deviceNotReady, const QString &otherFailure)
{
    m_deviceNotReady = deviceNotReady;
    m_otherFailure = otherFailure;
}

bool DirList::setPath(const QString &path)
{
    const QString folder = cleanFolderPath(path);
    // With a file list attached, that list's refusal also fails the change, before m_path or these
    // entries change, so the two lists stay on the same folder.
    if (!isListableFolder(folder) || (m_files && !m_files->setPath(folder))) {
        reportFailure(folder);
        return false;
    }
    // Setting the same path again still refills the list but emits no pathChanged.
    const bool changed = folder != m_path;
    m_path = folder;
    fill();
    if (changed)
        emit pathChanged(m_path);
    return true;
}

void DirList::Refresh()
{
    // Before any successful setPath there is nothing to refill.
    if (!m_path.isEmpty())
        fill();
}

void DirList::fill()
{
    clear();
    const QIcon openIcon = QIcon::fromTheme(QStringLiteral("folder-open"), style()->standardIcon(QStyle::SP_DirOpenIcon));
    const QIcon closedIcon = QIcon::fromTheme(QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirClosedIcon));

    const auto add = [this](const QIcon &icon, const QString &text, const QString &path, int indent) {
        auto *entry = new QListWidgetItem(icon, text, this);
        entry->setData(PathRole, path);
        entry->setData(IndentRole, indent);
        entry->setToolTip(path);
        return entry;
    };

    // The root is always the first entry, at level 0, and each path part follows with its position
    // as its level. For /home/a the list is / at 0, home at 1 and a at 2, then a's subfolders at
    // level 3.
    QString ancestor = QStringLiteral("/");
    add(openIcon, ancestor, ancestor, 0);
    const QStringList parts = m_path.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        ancestor = joinSitePath(ancestor, part);
        add(openIcon, part, ancestor, int(count()));
    }
    // The last ancestor entry is the folder itself; it becomes the current item even though its
    // subfolders follow it.
    QListWidgetItem *current = item(count() - 1);

    const int depth = int(count());
    const QStringList subfolders = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders)
        add(closedIcon, name, joinSitePath(m_path, name), depth);

    setCurrentItem(current);
}

void DirList::reportFailure(const QString &folder) const
{
    const QList<SiteVolume> volumes = m_volumes();
    const int volume = volumeIndexFor(volumes, folder);
    // A folder outside every listed volume counts as device not ready, as does one on an
    // unreadable volume.
    const bool deviceNotReady = volume < 0 || !isVolumeReadable(volumes[volume]);
    const QString &text = deviceNotReady ? m_deviceNotReady : m_otherFailure;
    // A text left empty by setFailureTexts means that kind of failure shows no message.
    if (!text.isEmpty())
        Prompter::current().message(text);
}

void DirList::openItem(QListWidgetItem *item)
{
    // A null item, as when Enter is pressed with no current item, does nothing.
    if (item)
        setPath(item->data(PathRole).toString());
}

void DirList::enterPressed()
{
    openItem(currentItem());
}
