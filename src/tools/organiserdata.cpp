/*
 * Loads and saves the organiser's agenda, phone list and favourites list in a SettingsStore. Each
 * list is stored as a count key followed by one key per index. The agenda is stored as a row count
 * followed by a date key and a text key for each row. storedCount turns a stored count into a safe
 * loop bound; readEntries and writeEntries handle the two plain lists; saveOrganiser wraps all of
 * its writes in one batch.
 */
#include "organiserdata.h"

#include "formats/valueforms.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <algorithm>
#include <cmath>

namespace {

// Far more than anyone types by hand; a count edited beyond it would only stall the opening.
constexpr int MostEntries = 100000;

// Counts below least give least, and others are floored and capped. For example, 3.7 gives 3, and
// -2 with least 1 gives 1.
int storedCount(const SettingsStore &store, const SettingKey &key, int least)
{
    const double value = numericValue(key.read(store));
    if (!(value >= least)) // NaN too
        return least;
    return int(std::min<double>(std::floor(value), MostEntries));
}

QStringList readEntries(const SettingsStore &store, const SettingKey &count, SettingKey (*entry)(int))
{
    QStringList entries;
    const int n = storedCount(store, count, 0);
    for (int i = 0; i < n; ++i)
        entries << entry(i).read(store);
    return entries;
}

bool writeEntries(SettingsStore &store, const SettingKey &count, SettingKey (*entry)(int),
                  const QStringList &entries)
{
    bool saved = count.write(store, QString::number(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        saved = entry(i).write(store, entries[i]) && saved;
    return saved;
}

} // namespace

AgendaTable::AgendaTable(QList<AgendaRow> rows)
    : m_rows(std::move(rows))
{
    // Even an empty list gets the placeholder row, which keeps the table from ever being empty.
    if (m_rows.isEmpty())
        m_rows.resize(1);
}

int AgendaTable::find(const QString &key) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].key == key)
            return i;
    }
    return -1;
}

int AgendaTable::findOrAppend(const QString &key)
{
    if (const int found = find(key); found >= 0)
        return found;
    // A new row starts with empty text, and its index is returned.
    m_rows.append({key, QString()});
    return int(m_rows.size()) - 1;
}

void AgendaTable::setText(int row, const QString &text)
{
    // row must be an index from find or findOrAppend.
    m_rows[row].text = text;
}

OrganiserData loadOrganiser(const SettingsStore &store)
{
    OrganiserData data;
    QList<AgendaRow> rows;
    // The least of 1 means at least one row is read, the slot of the placeholder row 0.
    const int n = storedCount(store, Keys::AgendaRows, 1);
    for (int i = 0; i < n; ++i)
        rows.append({Keys::agendaDate(i).read(store), Keys::agendaText(i).read(store)});
    data.agenda = AgendaTable(std::move(rows));
    data.phones = readEntries(store, Keys::PhoneCount, Keys::phoneEntry);
    data.favourites = readEntries(store, Keys::FavouriteCount, Keys::favouriteEntry);
    return data;
}

bool saveOrganiser(SettingsStore &store, const OrganiserData &data)
{
    // The batch groups every write below; its finish result and each write's result must all
    // succeed for the save to count.
    SettingsStore::Batch batch(store);
    const QList<AgendaRow> &rows = data.agenda.rows();
    bool saved = Keys::AgendaRows.write(store, QString::number(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        saved = Keys::agendaDate(i).write(store, rows[i].key) && saved;
    for (int i = 0; i < rows.size(); ++i)
        saved = Keys::agendaText(i).write(store, rows[i].text) && saved;
    saved = writeEntries(store, Keys::PhoneCount, Keys::phoneEntry, data.phones) && saved;
    saved = writeEntries(store, Keys::FavouriteCount, Keys::favouriteEntry, data.favourites) && saved;
    return batch.finish() && saved;
}

void deleteStoredAgenda(SettingsStore &store)
{
    store.deleteSection(Keys::OrganizerApplication, Keys::AgendaSection);
}
