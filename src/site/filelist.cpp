#include "filelist.h"

#include "sitepaths.h"
#include "volumes.h"

#include "platform/keycodes.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMouseEvent>

FileList::FileList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    const int keep = keepName.isEmpty() ? -1 : int(names.indexOf(keepName));
    if (keep >= 0)
        setCurrentRow(keep);
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    if (KeyCodes::fromQtKey(*event) == KeyCodes::Return) {
        emit fileActivated();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed(event->globalPosition().toPoint());
}

void FileList::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button has brought the menu up on its press already.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QListWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    emit rightButtonPressed(keyboardMenuPoint(*this));
}

QPoint keyboardMenuPoint(const QListWidget &list)
{
    const QListWidgetItem *current = list.currentItem();
    const QPoint at = current ? list.visualItemRect(current).bottomLeft() : QPoint(0, 0);
    return list.viewport()->mapToGlobal(at);
}
