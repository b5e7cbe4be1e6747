/*
 * Builds and converts the organiser's texts. List entries sort case-insensitively, with a new
 * entry placed after any equal ones. Agenda text is split on any line break and rejoined with CR
 * LF for storage or with LF for display.
 */
#include "organisertext.h"

#include <QRegularExpression>

#include <algorithm>

namespace OrganiserText {

namespace {

const QString Crlf = QStringLiteral("\r\n");

QStringList splitLines(const QString &text)
{
    // CR LF comes before the single CR and LF, so the pair counts as one break; Unicode paragraph
    // and line separators also split.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n|\u2029|\u2028"));
    return text.split(breaks);
}

} // namespace

QString listEntry(const QString &name, const QString &value)
{
    return name + QStringLiteral("  ::  ") + value;
}

int sortedPosition(const QStringList &list, const QString &entry)
{
    // upper_bound places an entry after any that compare equal, which is the order the stable sort
    // below gives.
    const auto after = std::upper_bound(list.begin(), list.end(), entry, [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return int(after - list.begin());
}

QStringList sortedEntries(QStringList entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QString favouriteAddress(const QString &entry)
{
    const qsizetype separator = entry.indexOf(QStringLiteral(" :: "));
    // For "a  ::  b", " :: " is found at index 2, and 2 + 5 = 7 is where "b" starts.
    return entry.mid(separator < 0 ? 4 : separator + 5);
}

QString agendaFromBox(const QString &boxText)
{
    return splitLines(boxText).join(Crlf);
}

QString agendaForBox(const QString &kept)
{
    return splitLines(kept).join(QLatin1Char('\n'));
}

QString agendaHeading(const QString &monthName, const QString &day, const QString &year)
{
    return QStringLiteral("Agenda For: %1 %2, %3").arg(monthName, day, year);
}

QStringList agendaPrintLines(const QString &heading, const QString &kept)
{
    return QStringList{heading, QString()} + splitLines(kept);
}

} // namespace OrganiserText
