#pragma once

#include <QString>
#include <QStringList>

// The organiser's texts: the entries of its phone and favourites lists, the agenda as the
// box shows it and as it is kept, and the agenda's printed form.
namespace OrganiserText {

// name, "  ::  " and value, exactly as typed.
QString listEntry(const QString &name, const QString &value);
// Where entry takes its place in a list kept in order of the whole text, letter case
// aside: after every entry that sorts before it or equal to it.
int sortedPosition(const QStringList &list, const QString &entry);
// The entries in the order that adding them one by one at their sortedPosition gives.
QStringList sortedEntries(QStringList entries);
// The favourite's address: what follows the first " :: " by five characters, which for an
// entry made by listEntry is the text after the separator; without one, the text from its
// fifth character on.
QString favouriteAddress(const QString &entry);

// The box's lines as kept, joined with CR LF whatever breaks the box used.
QString agendaFromBox(const QString &boxText);
// Kept text as the box shows it, one line break character per line.
QString agendaForBox(const QString &kept);

// "Agenda For: March 7, 2024"
QString agendaHeading(const QString &monthName, const QString &day, const QString &year);
// The heading, an empty line, then each line of the kept text.
QStringList agendaPrintLines(const QString &heading, const QString &kept);

} // namespace OrganiserText
