#pragma once

#include <QObject>
#include <QStringList>

class QListWidget;

// Two unsorted lists holding records of two fields, entry i of one belonging to entry i of
// the other: filled together, emptied together, and kept at the same selected entry.
class PairedLists : public QObject
{
    Q_OBJECT

public:
    PairedLists(QListWidget &first, QListWidget &second, QObject *parent = nullptr);

    void append(const QString &first, const QString &second);
    // Removes the selected record from both lists; with nothing selected nothing happens.
    // Afterwards nothing is selected.
    void removeSelected();

    QStringList firstEntries() const;
    QStringList secondEntries() const;
    int count() const;

private:
    void follow(QListWidget &from, QListWidget &to);

    QListWidget &m_first;
    QListWidget &m_second;
    bool m_following = false;
};
