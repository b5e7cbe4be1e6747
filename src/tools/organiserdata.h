#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SettingsStore;

// One day's agenda: its date key (OrganiserCalendar::dateKey) and its text, lines joined
// with CR LF.
struct AgendaRow
{
    QString key;
    QString text;

    bool operator==(const AgendaRow &) const = default;
};

// The agenda, one row per day that was ever selected, in the order the rows were made. Row
// 0 is a placeholder whose key and text stay empty, so the table is never empty; rows go
// only all at once.
class AgendaTable
{
public:
    AgendaTable() : m_rows(1) {}
    // Stored rows; an empty list still gets the placeholder.
    explicit AgendaTable(QList<AgendaRow> rows);

    int rowCount() const { return int(m_rows.size()); }
    const AgendaRow &row(int index) const { return m_rows.at(index); }
    const QList<AgendaRow> &rows() const { return m_rows; }

    // The first row with the key, or -1.
    int find(const QString &key) const;
    // The first row with the key, made at the end when there is none.
    int findOrAppend(const QString &key);
    void setText(int row, const QString &text);
    // Back to the placeholder alone.
    void clear() { m_rows = QList<AgendaRow>(1); }

private:
    QList<AgendaRow> m_rows;
};

// Everything the organiser keeps.
struct OrganiserData
{
    AgendaTable agenda;
    QStringList phones;     // as stored: whatever order the list had when it was saved
    QStringList favourites;
};

// Reads the organiser's application; a store without it gives the placeholder row and
// empty lists. Counts are read as far as their leading number goes.
OrganiserData loadOrganiser(const SettingsStore &store);
// Writes the counts and every entry; entries beyond a shorter list's count stay in the
// store, unread. False when the store could not be saved.
bool saveOrganiser(SettingsStore &store, const OrganiserData &data);
// Deletes the stored agenda; a store without one is no failure.
void deleteStoredAgenda(SettingsStore &store);
