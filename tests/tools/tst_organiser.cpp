/*
 * Tests the organiser's calendar arithmetic, its list and agenda text helpers, the agenda table,
 * and the saving and loading of all of these through a settings store. Each test function gets an
 * emptied temporary folder and a new SettingsStore from init, and cleanup drops that store again.
 * Tests that touch the store save through saveOrganiser and then read single keys back through
 * stored(), so both the stored layout and the read-back are checked. Calendar results are compared
 * with QDate for every month from year 1 to LastYear, and year 0 is checked only by how it runs on
 * into year 1.
 */
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"
#include "tools/organisercalendar.h"
#include "tools/organiserdata.h"
#include "tools/organisertext.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace C = OrganiserCalendar;
namespace T = OrganiserText;

// The organiser's calendar arithmetic, what it keeps and how, and its texts: plain
// functions, no window.
class TstOrganiser : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Held by pointer so init can build a new store for each test and cleanup can release it.
    std::unique_ptr<SettingsStore> m_store;

    SettingsStore &store() { return *m_store; }
    // QVERIFY here returns only from this helper, so a failed write is recorded as a failure while
    // the calling test carries on.
    void write(const char *section, const char *key, const QString &value)
    {
        QVERIFY(store().write(Keys::OrganizerApplication, QString::fromLatin1(section), QString::fromLatin1(key),
                              value));
    }
    // The "<absent>" default lets a test tell a missing key apart from a key stored with an empty
    // value.
    QString stored(const char *section, const QString &key)
    {
        return store().read(Keys::OrganizerApplication, QString::fromLatin1(section), key, QStringLiteral("<absent>"));
    }

private slots:
    void init()
    {
        // One QTemporaryDir serves every test function, so its contents are wiped and the folder
        // made again before the store is built on it.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_store = std::make_unique<SettingsStore>(m_dir.path());
    }
    // The store is released before the next init wipes the folder under it.
    void cleanup() { m_store.reset(); }

    // first is the button of day 1, with 0 for Sunday up to 6 for Saturday; 1 February 2000 was a
    // Tuesday, hence 2.
    void monthLayouts_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("days");
        QTest::newRow("February 2000, divisible by 400") << 2 << 2000 << 2 << 29;
        // 1900 and 2100 are centuries that 400 does not divide, so they are not leap years; 2000
        // is.
        QTest::newRow("February 1900") << 2 << 1900 << 4 << 28;
        QTest::newRow("February 2100") << 2 << 2100 << 1 << 28;
        QTest::newRow("February 2024") << 2 << 2024 << 4 << 29;
        QTest::newRow("February of year 0") << 2 << 0 << 2 << 29;
        // Year 0 counts as a leap year of 366 days, and 366 mod 7 = 2, so a Saturday start puts 1
        // January of year 1 on Monday, as the next rows expect.
        QTest::newRow("January of year 0 starts on a Saturday") << 1 << 0 << 6 << 31;
        QTest::newRow("March of year 0") << 3 << 0 << 3 << 31;
        QTest::newRow("December of year 0") << 12 << 0 << 5 << 31;
        QTest::newRow("January of year 1 starts on a Monday") << 1 << 1 << 1 << 31;
        QTest::newRow("31 days from a Saturday") << 1 << 2022 << 6 << 31;
        QTest::newRow("28 days from a Sunday") << 2 << 2015 << 0 << 28;
        QTest::newRow("30-day month") << 9 << 2024 << 0 << 30;
        // December 3000 is the last month the calendar offers.
        QTest::newRow("last month offered") << 12 << 3000 << 1 << 31;
        QTest::newRow("February 3000") << 2 << 3000 << 6 << 28;
    }
    void monthLayouts()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, first);
        QFETCH(int, days);
        const C::MonthLayout layout = C::monthLayout(month, year);
        QCOMPARE(layout.first, first);
        QCOMPARE(layout.days, days);
        // Days on the buttons from first on, every other button empty.
        for (int button = 0; button < C::DayButtons; ++button) {
            // For February 2024 (first 4, days 29), button 4 shows 1, button 32 shows 29, and
            // every button before 4 or after 32 shows 0.
            const int day = button >= first && button < first + days ? button - first + 1 : 0;
            QCOMPARE(layout.dayAt(button), day);
        }
    }

    // Every month from year 1 to the last year against Qt's own proleptic Gregorian
    // calendar, and year 0 running on into year 1 without a gap.
    void agreesWithTheGregorianCalendar()
    {
        for (int year = 1; year <= C::LastYear; ++year) {
            QCOMPARE(C::isLeapYear(year), QDate::isLeapYear(year));
            for (int month = 1; month <= 12; ++month) {
                const QDate first(year, month, 1);
                // QDate numbers Monday 1 to Sunday 7, so % 7 turns Sunday into 0 to match weekday;
                // only a failing month is reported, naming its first day.
                if (C::weekday(year, month, 1) != first.dayOfWeek() % 7 || C::daysInMonth(month, year) != first.daysInMonth())
                    QFAIL(qPrintable(first.toString(Qt::ISODate)));
            }
        }
        QVERIFY(C::isLeapYear(0));
        // The day after 31 December of year 0 must be 1 January of year 1, with no weekday
        // skipped.
        QCOMPARE((C::weekday(0, 12, 31) + 1) % 7, C::weekday(1, 1, 1));
        QCOMPARE((C::weekday(0, 2, 28) + 1) % 7, C::weekday(0, 2, 29));
        QCOMPARE((C::weekday(0, 2, 29) + 1) % 7, C::weekday(0, 3, 1));
        int leapDays = 0;
        for (int year = C::FirstYear; year <= C::LastYear; ++year)
            leapDays += C::daysInMonth(2, year) == 29;
        // 3001 / 4 + 1 = 751 multiples of four from 0 to 3000, less 23 of the 30 centuries from
        // 100 to 3000 (all but 400, 800, ... 2800), leaves 728.
        QCOMPARE(leapDays, 3001 / 4 + 1 - 23); // every fourth year, less the centuries 400 does not divide
    }

    void dateKeys()
    {
        // Keys are month/day/year with no zero padding, in that order.
        QCOMPARE(C::dateKey(3, 7, 2024), QStringLiteral("3/7/2024"));
        QCOMPARE(C::dateKey(12, 25, 5), QStringLiteral("12/25/5"));
        QCOMPARE(C::dateKey(1, 1, 0), QStringLiteral("1/1/0"));
        QCOMPARE(C::monthNames().size(), 12);
        // Month names are indexed from 0, so index 8 is the ninth month.
        QCOMPARE(C::monthNames().at(8), QStringLiteral("September"));
    }

    void listEntriesKeepTheirOrder()
    {
        QCOMPARE(T::listEntry("Ann", "555-0100"), QStringLiteral("Ann  ::  555-0100"));
        QStringList list;
        QStringList stored;
        // Inserting each entry at sortedPosition must build the same list that sortedEntries gives
        // for all the entries in the order they came.
        for (const char *name : {"Ann", "bob", "Al", "ann", "Anna", "Zed", "al"}) {
            const QString entry = T::listEntry(QString::fromLatin1(name), "1");
            list.insert(T::sortedPosition(list, entry), entry);
            stored << entry;
        }
        QCOMPARE(T::sortedEntries(stored), list);
        // Letter case aside; an entry equal but for case goes after the one already there.
        QCOMPARE(list, QStringList({"Al  ::  1", "al  ::  1", "Ann  ::  1", "ann  ::  1", "Anna  ::  1", "bob  ::  1",
                                    "Zed  ::  1"}));
    }

    // The rows fit one rule: the address starts five characters past the first " :: " with single
    // blanks, or at index 4 when there is none, and is empty when that lies past the end.
    void favouriteAddresses_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("address");
        QTest::newRow("made by Add") << "Home  ::  www.example.org" << "www.example.org";
        QTest::newRow("address with blanks kept") << "Docs  ::  file:///tmp/a b.html" << "file:///tmp/a b.html";
        QTest::newRow("no separator: from the fifth character") << "abcdefgh" << "efgh";
        QTest::newRow("shorter than five") << "abc" << "";
        QTest::newRow("name holding the separator") << "a :: b  ::  www.example.org" << "  ::  www.example.org";
        QTest::newRow("single blanks: five on from the first") << "x :: http://y" << "ttp://y";
        QTest::newRow("empty address") << "Name  ::  " << "";
    }
    void favouriteAddresses()
    {
        QFETCH(QString, entry);
        QFETCH(QString, address);
        QCOMPARE(T::favouriteAddress(entry), address);
    }

    void agendaTexts()
    {
        // Line ends from the box, including the U+2029 paragraph separator, become CR LF; an empty
        // box gives a null string.
        QCOMPARE(T::agendaFromBox("one\ntwo\n"), QStringLiteral("one\r\ntwo\r\n"));
        QCOMPARE(T::agendaFromBox(QStringLiteral("a\r\nb\u2029c")), QStringLiteral("a\r\nb\r\nc"));
        QCOMPARE(T::agendaFromBox(""), QString());
        QCOMPARE(T::agendaForBox("one\r\ntwo"), QStringLiteral("one\ntwo"));
        QCOMPARE(T::agendaHeading("March", "7", "2024"), QStringLiteral("Agenda For: March 7, 2024"));
        // Print lines split on CR LF, keep the empty lines and leave markup as it is.
        QCOMPARE(T::agendaPrintLines("Agenda For: May 1, 0", "9:00 <b>\r\n\r\nlast"),
                 QStringList({"Agenda For: May 1, 0", "", "9:00 <b>", "", "last"}));
    }

    void agendaTableRows()
    {
        AgendaTable table;
        // A table always holds a placeholder row 0 with an empty key; findOrAppend gives back the
        // row already there for a repeated key, and both clear and an empty row list leave only
        // the placeholder.
        QCOMPARE(table.rowCount(), 1);
        QCOMPARE(table.find(QString()), 0); // the placeholder, which no date key matches
        QCOMPARE(table.findOrAppend("3/7/2024"), 1);
        QCOMPARE(table.findOrAppend("3/8/2024"), 2);
        QCOMPARE(table.findOrAppend("3/7/2024"), 1);
        table.setText(1, "x");
        QCOMPARE(table.rows(), QList<AgendaRow>({{}, {"3/7/2024", "x"}, {"3/8/2024", {}}}));
        table.clear();
        QCOMPARE(table.rows(), QList<AgendaRow>({{}}));
        QCOMPARE(AgendaTable(QList<AgendaRow>()).rowCount(), 1);
    }

    void emptyStoreGivesThePlaceholderAndNoLists()
    {
        // With nothing stored, loading still gives the placeholder row.
        const OrganiserData data = loadOrganiser(store());
        QCOMPARE(data.agenda.rows(), QList<AgendaRow>({{}}));
        QVERIFY(data.phones.isEmpty());
        QVERIFY(data.favourites.isEmpty());
    }

    void savedDataReadsBack()
    {
        OrganiserData data;
        const int row = data.agenda.findOrAppend("3/7/2024");
        // Line breaks, blanks at the ends and the characters an INI file gives meaning to.
        data.agenda.setText(row, "  9:00 [meet] a=b ; c\r\n\r\n\\end  ");
        data.agenda.findOrAppend("12/25/5");
        data.phones = {"bob  ::  2", "Al  ::  1"};
        data.favourites = {"Home  ::  www.example.org"};
        QVERIFY(saveOrganiser(store(), data));

        // The agenda count includes the placeholder, so one placeholder and two dated rows give 3;
        // the agenda keys start at 1 while phone keys start at 0.
        QCOMPARE(stored("Data", "Number"), QStringLiteral("3"));
        // The lower-case key finds the same value, so key lookup here ignores letter case.
        QCOMPARE(stored("Data", "number"), QStringLiteral("3"));
        // The keys "0" and "A0" read back empty rather than absent.
        QCOMPARE(stored("Data", "0"), QString());
        QCOMPARE(stored("Data", "A0"), QString());
        QCOMPARE(stored("Data", "1"), QStringLiteral("3/7/2024"));
        QCOMPARE(stored("Data", "2"), QStringLiteral("12/25/5"));
        QCOMPARE(stored("Phone", "Number"), QStringLiteral("2"));
        QCOMPARE(stored("Phone", "0"), QStringLiteral("bob  ::  2"));
        QCOMPARE(stored("URL", "URLS"), QStringLiteral("1"));

        // Read back by a store that starts from the file.
        SettingsStore fresh(m_dir.path());
        const OrganiserData back = loadOrganiser(fresh);
        QCOMPARE(back.agenda.rows(), data.agenda.rows());
        QCOMPARE(back.phones, data.phones);
        QCOMPARE(back.favourites, data.favourites);
    }

    void shorterListsLeaveOldKeysUnread()
    {
        OrganiserData data;
        data.phones = {"a  ::  1", "b  ::  2", "c  ::  3"};
        QVERIFY(saveOrganiser(store(), data));
        data.phones.removeLast();
        QVERIFY(saveOrganiser(store(), data));
        // A shorter save rewrites the count but leaves key "2" from the longer list, and loading
        // stops at the count, so the old entry is not read.
        QCOMPARE(stored("Phone", "Number"), QStringLiteral("2"));
        QCOMPARE(stored("Phone", "2"), QStringLiteral("c  ::  3"));
        QCOMPARE(loadOrganiser(store()).phones, data.phones);
    }

    void storedCountsOfOtherForms_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("phones");
        // Only the leading digits count, so "2.7" and "2 rows" both read as 2; text with no
        // leading digits, a negative count or zero gives only the placeholder row and no phones.
        QTest::newRow("fraction") << "2.7" << 2 << 2;
        QTest::newRow("trailing letters") << "2 rows" << 2 << 2;
        QTest::newRow("not a number") << "many" << 1 << 0;
        QTest::newRow("negative") << "-3" << 1 << 0;
        QTest::newRow("zero") << "0" << 1 << 0;
    }
    void storedCountsOfOtherForms()
    {
        QFETCH(QString, count);
        QFETCH(int, rows);
        QFETCH(int, phones);
        write("Data", "Number", count);
        write("Data", "1", "3/7/2024");
        write("Phone", "Number", count);
        write("Phone", "0", "a");
        const OrganiserData data = loadOrganiser(store());
        QCOMPARE(data.agenda.rowCount(), rows);
        QCOMPARE(data.phones.size(), phones);
    }

    void deletingTheAgendaKeepsTheLists()
    {
        // Deleting the agenda removes the whole Data section, count included, while the Phone
        // entries stay.
        deleteStoredAgenda(store()); // nothing stored yet: no failure
        OrganiserData data;
        data.agenda.findOrAppend("1/1/2000");
        data.phones = {"a  ::  1"};
        QVERIFY(saveOrganiser(store(), data));
        deleteStoredAgenda(store());
        QCOMPARE(stored("Data", "Number"), QStringLiteral("<absent>"));
        QCOMPARE(stored("Data", "1"), QStringLiteral("<absent>"));
        QCOMPARE(stored("Phone", "0"), QStringLiteral("a  ::  1"));
        QCOMPARE(loadOrganiser(store()).agenda.rowCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TstOrganiser)
#include "tst_organiser.moc"
