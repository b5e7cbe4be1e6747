#include "filelist.h"

#include "sitepaths.h"
#include "volumes.h"

#include <QDir>

#include <algorithm>

FileList::FileList(QWidget *parent)
    : SiteList(parent)
{
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &FileList::fileActivated);
}

bool FileList::setPath(const QString &path)
{
    const QString folder = cleanFolderPath(path);
    if (!isListableFolder(folder))
        return false;
    const QString keep = folder == m_path ? FileName() : QString();
    m_path = folder;
    fill(keep);
    return true;
}

QString FileList::FileName() const
{
    const int index = ListIndex();
    return index < 0 ? QString() : item(index)->text();
}

int FileList::ListIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void FileList::setListIndex(int index)
{
    if (index < 0 || index >= count())
        clearSelection();
    else
        setCurrentRow(index);
}

void FileList::Refresh()
{
    if (!m_path.isEmpty())
        fill(FileName());
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    Refresh();
}

void FileList::fill(const QString &keepName)
{
    clear();
    const QStringList filters = m_pattern.split(u';', Qt::SkipEmptyParts);
    const QStringList names = QDir(m_path).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    addItems(names);
    fitLongestName(names);
    const int keep = keepName.isEmpty() ? -1 : int(names.indexOf(keepName));
    if (keep >= 0)
        setCurrentRow(keep);
}

void FileList::fitLongestName(const QStringList &names)
{
    // The list takes every entry to be the size of its first, which is quick for a large
    // folder; the first is given the size of the longest name, so that no name is cut short
    // and a horizontal scroll bar shows it whole.
    if (names.size() < 2)
        return;
    const QFontMetrics metrics(font());
    const auto longest = std::max_element(names.begin(), names.end(), [&metrics](const QString &a, const QString &b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize size = itemDelegate()->sizeHint(option, model()->index(int(longest - names.begin()), 0));
    item(0)->setSizeHint(size);
}
