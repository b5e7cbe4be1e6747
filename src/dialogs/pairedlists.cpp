/*
 * Pairs two list widgets row by row and keeps the same row current in both. The constructor turns
 * off sorting and single-selects both lists, then connects each list's row changes to follow(),
 * which moves the other list to match. m_following is shared state that stops follow() from
 * re-entering, both while it runs and while removeSelected() deletes entries. Entries are always
 * added and removed in pairs through this class.
 */
#include "pairedlists.h"

#include "platform/listentries.h"

PairedLists::PairedLists(QListWidget &first, QListWidget &second, QObject *parent)
    : QObject(parent)
    , m_first(first)
    , m_second(second)
{
    for (QListWidget *list : {&m_first, &m_second}) {
        // With sorting off, the row numbers in the two lists stay aligned.
        list->setSortingEnabled(false);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    connect(&m_first, &QListWidget::currentRowChanged, this, [this] { follow(m_first, m_second); });
    connect(&m_second, &QListWidget::currentRowChanged, this, [this] { follow(m_second, m_first); });
}

void PairedLists::follow(QListWidget &from, QListWidget &to)
{
    // Setting the other list's row sends its own currentRowChanged. Without this guard, the two
    // lists would keep calling follow() on each other.
    if (m_following)
        return;
    m_following = true;
    const int row = from.currentRow();
    // No current row in one list clears the current row in the other as well.
    if (row < 0)
        to.setCurrentRow(-1);
    else
        to.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    m_following = false;
}

void PairedLists::append(const QString &first, const QString &second)
{
    m_first.addItem(first);
    m_second.addItem(second);
}

void PairedLists::removeSelected()
{
    // The current entry counts only while it is selected: a list can have a current entry
    // that the user never picked.
    const auto selectedRow = [](const QListWidget &list) {
        const QList<QListWidgetItem *> selected = list.selectedItems();
        return selected.isEmpty() ? -1 : list.row(selected.first());
    };
    // Each list's selected row is found separately. The two lists usually agree, but either may
    // have no selection.
    const int firstRow = selectedRow(m_first);
    const int secondRow = selectedRow(m_second);
    if (firstRow < 0 && secondRow < 0)
        return;
    // Removing moves each list's current entry on; the other list must not follow that move.
    m_following = true;
    if (firstRow >= 0)
        delete m_first.takeItem(firstRow);
    if (secondRow >= 0)
        delete m_second.takeItem(secondRow);
    // Both lists are left with no current entry and nothing selected. Their rows still match
    // because each list has lost at most one entry.
    for (QListWidget *list : {&m_first, &m_second}) {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    m_following = false;
}

QStringList PairedLists::firstEntries() const
{
    return listEntries(m_first);
}

QStringList PairedLists::secondEntries() const
{
    return listEntries(m_second);
}

int PairedLists::count() const
{
    // The count is taken from the first list, since the lists are filled in pairs.
    return m_first.count();
}
