/*
 * Drives the organiser dialog (Calender1) over a running main window and checks its calendar grid,
 * agenda, phone and favourites lists, printing, insertion into the open document and what it
 * writes to the settings store. Each test gets a fresh main window from init and loses it in
 * cleanup, and openOn builds the dialog for a fixed date so the grid and agenda rows are
 * predictable. The helpers read and write the store under the organiser's key, and turn the day
 * buttons into captions and bold indices for comparison. Values come back as strings, with
 * "<absent>" marking a key never written or already removed.
 */
#include "support/accesskeys.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/pdfpages.h"
#include "support/runningmainwindow.h"
#include "support/scriptedlauncher.h"

#include "editor/documentpane.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"
#include "site/sitepane.h"
#include "tools/calender1.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Line break the organiser keeps inside agenda text: a Return typed in the agenda box comes back
// as this pair, and insertion writes it after each <br />.
const QString NL = QStringLiteral("\r\n");

// Reads one key of the organiser's settings. The "<absent>" default tells a missing key from one
// stored as an empty string, such as the text of agenda row 0.
QString stored(const char *section, const QString &key)
{
    return SettingsStore::instance().read(Keys::OrganizerApplication, QString::fromLatin1(section), key,
                                          QStringLiteral("<absent>"));
}

// Seeds a key before the dialog opens, so a test controls the lists and agenda the organiser
// loads.
void store(const char *section, const char *key, const QString &value)
{
    SettingsStore::instance().write(Keys::OrganizerApplication, QString::fromLatin1(section),
                                    QString::fromLatin1(key), value);
}

// Captions of the day buttons in grid order, for comparison with expectedCaptions.
QStringList captions(const Calender1 &d)
{
    QStringList texts;
    for (const QPushButton *day : d.Command1)
        texts << day->text();
    return texts;
}

// Indices of the bold day buttons. The chosen day is drawn bold, so an empty list means no day is
// selected.
QList<int> boldButtons(const Calender1 &d)
{
    QList<int> bold;
    for (int i = 0; i < d.Command1.size(); ++i) {
        if (d.Command1[i]->font().bold())
            bold << i;
    }
    return bold;
}

// The day buttons expected for a month: "1" from first on for days buttons, the rest empty.
QStringList expectedCaptions(int first, int days)
{
    // Six weeks of seven buttons, with index first holding day 1. For March 2024, first 5 and days
    // 31 fill indices 5 to 35 with "1" to "31" and leave 0 to 4 and 36 to 41 empty.
    QStringList texts(42);
    for (int day = 1; day <= days; ++day)
        texts[first + day - 1] = QString::number(day);
    return texts;
}

} // namespace

// The organiser as a user meets it: opened from the running program, its calendar, agenda,
// lists, printing and insertion, and what it leaves in the settings store.
class TstOrganiserForm : public QObject, MainWindowCases
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The organiser opened on a given day, over the running program.
    std::unique_ptr<Calender1> openOn(QDate today)
    {
        // Builds the dialog over the running window with today fixed, so every test sees the same
        // month. A null result, when the window never becomes active, fails the caller's
        // QVERIFY(d) before any key clicks go astray.
        auto d = std::make_unique<Calender1>(*m_window, m_window, today);
        d->show();
        if (!QTest::qWaitForWindowActive(d.get()))
            return nullptr;
        return d;
    }

private slots:
    void initTestCase()
    {
        // QStandardPaths::findExecutable searches the executable path, and an empty result fails
        // the whole run here instead of in each test.
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext is missing: scripts/setup.sh installs poppler-utils");
    }
    // Each test starts on a new main window and stops it afterwards.
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void opensFromTheFileMenuAndTheDocumentButton()
    {
        // The File menu item that opens the organiser must be visible and enabled while a document
        // is open.
        QAction *item = m_window->menus().action("mnuPIMItem");
        QCOMPARE(item->text(), QStringLiteral("Tessel PIM..."));
        QVERIFY(item->isVisible() && item->isEnabled());
        // It opens on the day it was opened: one between a look at the clock before and one
        // after, however near midnight at a month's end.
        const QDate before = QDate::currentDate();
        QVERIFY(withModalDialog<Calender1>(item, [before](Calender1 &d) {
            const QDate after = QDate::currentDate();
            // Rebuilds the shown date from the controls: Combo2 holds the year as text, Combo1's
            // index is the month counted from 0, and SelectedDay gives the day.
            const QDate shown(d.Combo2->currentText().toInt(), d.Combo1->currentIndex() + 1, d.SelectedDay().toInt());
            QVERIFY2(before <= shown && shown <= after, qPrintable(shown.toString(Qt::ISODate)));
            QCOMPARE(d.windowTitle(), QStringLiteral("Tessel Organizer"));
            QVERIFY(d.Picture1->isVisible() && !d.Picture2->isVisible() && !d.Picture3->isVisible());
            QVERIFY(d.Command8->isEnabled()); // a document is open
            QVERIFY(d.Text5->isEnabled());
            // Years run from "0" at index 0 to 3000 at index 3000, so an index equals its year.
            // monthAndYearChoiceAndDaySelection relies on this when it sets the year by index.
            QCOMPARE(d.Combo2->count(), 3001);
            QCOMPARE(d.Combo2->itemText(0), QStringLiteral("0"));
            // Tab 2 shows Picture3 and tab 1 shows Picture2. Picture1 belongs to the tab shown on
            // opening.
            d.TabStrip1->setCurrentIndex(2);
            QVERIFY(!d.Picture1->isVisible() && d.Picture3->isVisible());
            d.TabStrip1->setCurrentIndex(1);
            QVERIFY(d.Picture2->isVisible() && !d.Picture3->isVisible());
        }));

        // With no document open the organiser still opens, from the button too, but
        // cannot insert.
        m_window->mnuCloseAll_Click();
        // Text5 on the main window counts the open documents, none after closing all.
        QCOMPARE(m_window->Text5->text(), QStringLiteral("0"));
        // command44(7) is the toolbar button that opens the organiser alongside the menu item.
        QPushButton *button = m_window->Picture11->command44(7);
        QVERIFY(item->isEnabled() && button->isEnabled());
        QVERIFY(withModalDialog<Calender1>([button] { button->click(); }, [](Calender1 &d) {
            // With no document, Command8 stays disabled, while Command7 still closes the dialog.
            QVERIFY(!d.Command8->isEnabled());
            d.Command7->click();
            QVERIFY(!d.isVisible());
        }));
    }

    // The opening view, the agenda typed for today, and what closing leaves in the store.
    void firstOpenAndClose()
    {
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("March"));
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("2024"));
        QCOMPARE(d->Label1[4]->text(), QStringLiteral("Thur"));
        // 1 March 2024 was a Friday.
        QCOMPARE(captions(*d), expectedCaptions(5, 31));
        // Day 7 sits at index first + 7 - 1 = 5 + 6 = 11, and it is the only bold button.
        QCOMPARE(boldButtons(*d), QList<int>{11});
        // Day 7 stands in the fifth column of the second week, as the twips place it: a column
        // right of its neighbour, sharing its border, at least 375 by 255 twips.
        const QRect seventh = d->Command1[11]->geometry();
        // The column step is measured between the first two buttons, four steps reach the fifth
        // column, and index 12 is the next column. QRect::right is left + width - 1, so a
        // neighbour starting there overlaps the last pixel column, which is the shared border.
        // Index 18 = 11 + 7 is the same column a week later.
        QCOMPARE(seventh.left(), 4 * (d->Command1[1]->x() - d->Command1[0]->x()));
        QCOMPARE(d->Command1[12]->x(), seventh.right());
        QCOMPARE(d->Command1[18]->y(), seventh.bottom());
        // At 96 dpi, 1440 twips to the inch make 15 twips a pixel, so 375 by 255 twips is 25 by 17
        // pixels.
        QVERIFY(seventh.width() >= 25 && seventh.height() >= 17);
        QCOMPARE(d->SelectedDay(), QStringLiteral("7"));
        // The agenda holds an empty row 0 ahead of the dated rows. Opening adds a row for today,
        // keyed as month/day/year without leading zeros, and makes it current.
        QCOMPARE(d->agenda().rows(), QList<AgendaRow>({{}, {"3/7/2024", {}}}));
        QCOMPARE(d->currentAgendaRow(), 1);
        QVERIFY(d->Text5->isEnabled() && d->Text5->hasFocus());

        QTest::keyClicks(d->Text5, "Dentist");
        QTest::keyClick(d->Text5, Qt::Key_Return);
        QTest::keyClicks(d->Text5, "<noon>");
        // Return stays inside the text as CRLF, and the angle brackets are kept as typed.
        QCOMPARE(d->agenda().row(1).text, "Dentist" + NL + "<noon>");
        // Alt+D closes the dialog, and closing writes the agenda and both lists to the store read
        // below.
        QTest::keyClick(d.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(!d->isVisible());

        // Number counts every row including row 0, which is written with an empty date and text.
        // The empty phone and favourites lists still write their counts of 0.
        QCOMPARE(stored("Data", "Number"), QStringLiteral("2"));
        QCOMPARE(stored("Data", "0"), QString());
        QCOMPARE(stored("Data", "A0"), QString());
        QCOMPARE(stored("Data", "1"), QStringLiteral("3/7/2024"));
        QCOMPARE(stored("Data", "A1"), "Dentist" + NL + "<noon>");
        QCOMPARE(stored("Phone", "Number"), QStringLiteral("0"));
        QCOMPARE(stored("URL", "URLS"), QStringLiteral("0"));

        // The next day adds its own row, and the day before still has its agenda.
        d = openOn(QDate(2024, 3, 8));
        QVERIFY(d);
        // Opening on the 8th adds row 2 and selects it, so the box starts empty. The reassignment
        // above destroyed the first, already closed dialog.
        QCOMPARE(d->agenda().rowCount(), 3);
        QVERIFY(d->Text5->toPlainText().isEmpty());
        // Index 11 returns to the 7th. Its stored CRLF shows in the box as a single newline.
        d->Command1[11]->click();
        QCOMPARE(d->Text5->toPlainText(), QStringLiteral("Dentist\n<noon>"));
        d->close(); // the close box saves as well
        // Closing by the close box also wrote the count of three rows, with the 8th's text empty.
        QCOMPARE(stored("Data", "Number"), QStringLiteral("3"));
        QCOMPARE(stored("Data", "2"), QStringLiteral("3/8/2024"));
        QCOMPARE(stored("Data", "A2"), QString());
    }

    void monthAndYearChoiceAndDaySelection()
    {
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        // Typed into today's row before any month change, to show that changing month neither
        // loses nor moves it.
        QTest::keyClicks(d->Text5, "kept");

        // Each entry is month, year, index of day 1 and month length. 2000 and year 0 are leap
        // years under the 400 rule and 1900 and 2100 are not. February 2015 starts in the first
        // column, so its 28 days fill exactly four weeks.
        const struct { int month, year, first, days; } months[] = {
            {2, 2000, 2, 29}, {2, 1900, 4, 28}, {2, 2100, 1, 28}, {2, 0, 2, 29}, {1, 0, 6, 31}, {2, 2015, 0, 28},
        };
        for (const auto &m : months) {
            // Each change redraws the grid and drops the chosen day, which disables the box and
            // leaves no current agenda row.
            d->Combo2->setCurrentIndex(m.year);
            d->Combo1->setCurrentIndex(m.month - 1);
            QCOMPARE(captions(*d), expectedCaptions(m.first, m.days));
            QVERIFY(boldButtons(*d).isEmpty());
            QVERIFY(!d->Text5->isEnabled() && d->Text5->toPlainText().isEmpty());
            QCOMPARE(d->currentAgendaRow(), -1);
        }
        // Nothing can be typed until a day is chosen, and the day shown before keeps its text.
        QTest::keyClicks(d->Text5, "lost");
        QCOMPARE(d->agenda().rows(), QList<AgendaRow>({{}, {"3/7/2024", "kept"}}));

        // A button without a day does nothing.
        d->Command1[30]->click();
        // February 2015 ends at index 27, so index 30 is blank and its click changes nothing.
        QVERIFY(boldButtons(*d).isEmpty() && !d->Text5->isEnabled());
        QCOMPARE(d->agenda().rowCount(), 2);
        // SelectedDay still reports the 7th, chosen before the month changed.
        QCOMPARE(d->SelectedDay(), QStringLiteral("7"));

        // February 2015: the 14th twice makes one row.
        d->Command1[13]->click();
        QCOMPARE(boldButtons(*d), QList<int>{13});
        QVERIFY(d->Text5->isEnabled() && d->Text5->hasFocus());
        QCOMPARE(d->SelectedDay(), QStringLiteral("14"));
        QTest::keyClicks(d->Text5, "flowers");
        // A second click on the chosen day keeps the text and adds no row. The new row is keyed
        // 2/14/2015.
        d->Command1[13]->click();
        QCOMPARE(d->Text5->toPlainText(), QStringLiteral("flowers"));
        QCOMPARE(d->agenda().rows(), QList<AgendaRow>({{}, {"3/7/2024", "kept"}, {"2/14/2015", "flowers"}}));

        // Away and back: the same row is found again.
        d->Combo1->setCurrentIndex(5);
        // Index 5 is June and index 1 is February again, so the 14th is back at index 13.
        d->Combo1->setCurrentIndex(1);
        d->Command1[13]->click();
        QCOMPARE(d->Text5->toPlainText(), QStringLiteral("flowers"));
        QCOMPARE(d->agenda().rowCount(), 3);

        // The keyboard picks a year from the list.
        d->Combo2->setFocus();
        // Down from 2015 moves to 2016. February 2016 begins at index 1 with 29 days, and no day
        // is chosen.
        QTest::keyClick(d->Combo2, Qt::Key_Down);
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("2016"));
        QVERIFY(!d->Text5->isEnabled());
        QCOMPARE(captions(*d), expectedCaptions(1, 29));
    }

    void pastedTextIsKeptLikeTypedText()
    {
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        QTest::keyClicks(d->Text5, "typed ");
        // A paste by the mouse comes without any key.
        QApplication::clipboard()->setText("pasted\r\nline");
        // paste() inserts with no key event, yet the agenda still takes the text, and the
        // clipboard's CRLF is kept as NL.
        d->Text5->paste();
        QCOMPARE(d->agenda().row(1).text, "typed pasted" + NL + "line");
        // Command7 closes the dialog and writes the store, as the read below shows.
        d->Command7->click();
        QCOMPARE(stored("Data", "A1"), "typed pasted" + NL + "line");
    }

    void clearAppointments()
    {
        // Seeds two dated rows, one of them today's, and one phone entry, to show that clearing
        // touches only the agenda.
        store("Data", "Number", "3");
        store("Data", "1", "1/2/2003");
        store("Data", "A1", "old");
        store("Data", "2", "3/7/2024");
        store("Data", "A2", "today's");
        store("Phone", "Number", "1");
        store("Phone", "0", "Ann  ::  1");
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        QCOMPARE(d->Text5->toPlainText(), QStringLiteral("today's"));

        // The prompter takes answers in queue order. No must leave the rows, the box and the
        // stored keys alone.
        m_prompter->answers.enqueue(Prompter::No);
        d->cmnClear->click();
        QCOMPARE(m_prompter->messages, QStringList{"Are you sure"});
        QCOMPARE(m_prompter->titles, QStringList{"Clear the Schedule"});
        QCOMPARE(d->agenda().rowCount(), 3);
        QVERIFY(d->Text5->isEnabled());
        QCOMPARE(stored("Data", "A1"), QStringLiteral("old"));

        // Yes empties the agenda to row 0 alone, clears the choice and the box, and redraws the
        // month already shown. It removes the dated keys from the store at once, without waiting
        // for the close.
        m_prompter->answers.enqueue(Prompter::Yes);
        d->cmnClear->click();
        QCOMPARE(m_prompter->messages.size(), 2);
        QCOMPARE(d->agenda().rows(), QList<AgendaRow>({{}}));
        QVERIFY(!d->Text5->isEnabled() && d->Text5->toPlainText().isEmpty());
        QVERIFY(boldButtons(*d).isEmpty());
        QCOMPARE(captions(*d), expectedCaptions(5, 31));
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("March"));
        QCOMPARE(stored("Data", "1"), QStringLiteral("<absent>")); // gone at once
        QCOMPARE(entries(d->List1), QStringList{"Ann  ::  1"});

        // Closing after the clear writes Number 1 with only the empty row 0. Keys 1 and 2 stay
        // absent and the phone entry is kept.
        d->Command7->click();
        QCOMPARE(stored("Data", "Number"), QStringLiteral("1"));
        QCOMPARE(stored("Data", "0"), QString());
        QCOMPARE(stored("Data", "A0"), QString());
        for (const char *key : {"1", "A1", "2", "A2"})
            QCOMPARE(stored("Data", key), QStringLiteral("<absent>"));
        QCOMPARE(stored("Phone", "0"), QStringLiteral("Ann  ::  1"));

        // With nothing stored, Yes only asks and resets.
        TestSettings::clear();
        // The store is now empty and a new dialog opens on the 7th. Clear still asks, and after
        // Yes only row 0 remains.
        d = openOn(QDate(2024, 3, 7));
        m_prompter->messages.clear();
        m_prompter->answers.enqueue(Prompter::Yes);
        d->cmnClear->click();
        QCOMPARE(m_prompter->messages, QStringList{"Are you sure"});
        QCOMPARE(d->agenda().rowCount(), 1);
    }

    // The phone and favourites pages work alike.
    void addingAndRemovingEntries_data()
    {
        // Each row gives the tab index, the store section and the key holding that section's entry
        // count.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("countKey");
        QTest::newRow("phone") << 1 << "Phone" << "Number";
        QTest::newRow("favourites") << 2 << "URL" << "URLS";
    }
    void addingAndRemovingEntries()
    {
        QFETCH(int, tab);
        QFETCH(QString, section);
        QFETCH(QString, countKey);
        // The store helpers take const char *, and holding the bytes here keeps them valid for
        // every call in the test.
        const QByteArray sectionName = section.toLatin1();
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        d->TabStrip1->setCurrentIndex(tab);
        // Tab 1 uses List1, Text1, Text2, Command2 and Command3. Tab 2 uses List2, Text4, Text3,
        // Command5 and Command4.
        QListWidget *list = tab == 1 ? d->List1 : d->List2;
        QLineEdit *name = tab == 1 ? d->Text1 : d->Text4;
        QLineEdit *value = tab == 1 ? d->Text2 : d->Text3;
        QPushButton *add = tab == 1 ? d->Command2 : d->Command5;
        QPushButton *remove = tab == 1 ? d->Command3 : d->Command4;
        // The ampersand marks the access key, so it is stripped before the caption is compared.
        QCOMPARE(add->text().remove('&'), tab == 1 ? QStringLiteral("Add Number") : QStringLiteral("Add URL"));
        // No two controls of the dialog may share an access key.
        QVERIFY(repeatedAccessKeys(accessKeys(*d, true)).isEmpty());

        // Names are added out of order. Each entry shows as name, two spaces, ::, two spaces,
        // value.
        for (const char *who : {"Ann", "bob", "Al"}) {
            typeInto(name, QString::fromLatin1(who));
            typeInto(value, "555-0100");
            add->click();
            QCOMPARE(name->text(), QString::fromLatin1(who)); // the boxes keep their text
        }
        // Shown sorted: Al before Ann, then lowercase bob.
        QCOMPARE(entries(list), QStringList({"Al  ::  555-0100", "Ann  ::  555-0100", "bob  ::  555-0100"}));

        // Either box empty: a message and nothing added.
        name->clear();
        add->click();
        typeInto(name, "Cy");
        value->clear();
        add->click();
        // One message per refused add, each with an empty title, so two in all.
        QCOMPARE(m_prompter->messages, QStringList(2, "Both text boxes must be filled!"));
        QCOMPARE(m_prompter->titles, QStringList(2, QString())); // the program's title
        QCOMPARE(list->count(), 3);

        // Remove takes the selected entry, and nothing without one.
        list->clearSelection();
        remove->click();
        QCOMPARE(list->count(), 3);
        // After sorting, row 2 is bob, so Al and Ann remain.
        list->setCurrentRow(2);
        remove->click();
        QCOMPARE(entries(list), QStringList({"Al  ::  555-0100", "Ann  ::  555-0100"}));
        QCOMPARE(m_prompter->messages.size(), 2);
        d->Command7->click();

        // Keys 0 and 1 hold the entries in list order, and the count key holds 2.
        QCOMPARE(stored(sectionName, countKey), QStringLiteral("2"));
        QCOMPARE(stored(sectionName, "0"), QStringLiteral("Al  ::  555-0100"));
        QCOMPARE(stored(sectionName, "1"), QStringLiteral("Ann  ::  555-0100"));

        // Stored out of order they still show in order; removing one leaves the old last key.
        store(sectionName, countKey.toLatin1(), "3");
        // Count 3, with key 2 holding a lowercase name. It sorts first only when case is ignored,
        // since 'a' comes after 'A' in character order.
        store(sectionName, "2", "aaron  ::  1");
        d = openOn(QDate(2024, 3, 7));
        // The list is fetched again because the previous pointer belonged to the dialog destroyed
        // by the reassignment.
        QCOMPARE(entries(list = tab == 1 ? d->List1 : d->List2),
                 QStringList({"aaron  ::  1", "Al  ::  555-0100", "Ann  ::  555-0100"}));
        // Removing aaron at row 0 saves two entries as keys 0 and 1. Key 2 is not erased and still
        // reads aaron.
        list->setCurrentRow(0);
        (tab == 1 ? d->Command3 : d->Command4)->click();
        d->Command7->click();
        QCOMPARE(stored(sectionName, countKey), QStringLiteral("2"));
        QCOMPARE(stored(sectionName, "2"), QStringLiteral("aaron  ::  1"));
    }

    void openingAFavourite()
    {
        // Records each address handed to the launcher, and through starts decides whether the
        // launch succeeds.
        ScriptedLauncher launcher;
        store("URL", "URLS", "2");
        // One entry with the separator and one without.
        store("URL", "0", "Home  ::  www.example.org");
        store("URL", "1", "nosep");
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        d->TabStrip1->setCurrentIndex(2);
        QListWidget *list = d->List2;
        // A plain click makes the row current before the double click opens it.
        const auto doubleClick = [list](int row) {
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        };
        // Waits until both rows lie inside the viewport, so the click positions fall on the items.
        QTRY_VERIFY(list->isVisible() && list->viewport()->rect().contains(list->visualItemRect(list->item(1))));
        doubleClick(0);
        // Only the text after the separator is launched.
        QCOMPARE(launcher.addresses, QStringList{"www.example.org"});
        list->setFocus();
        list->setCurrentRow(1);
        // Return on the current row opens it too. The entry without a separator still reaches the
        // launcher, as "p", with no message.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(launcher.addresses, QStringList({"www.example.org", "p"}));
        QVERIFY(m_prompter->messages.isEmpty());
        QVERIFY(d->isVisible());

        // A launch that fails shows the message and leaves the organiser open.
        launcher.starts = false;
        doubleClick(0);
        QCOMPARE(m_prompter->messages, QStringList{"This Windows Application is not installed on your computer"});
        QVERIFY(d->isVisible());
    }

    void printingTheAgenda()
    {
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        const QString file = m_dir.filePath("agenda.pdf");
        // Output goes to a file. A file that was never created means nothing was printed.
        auto printer = pdfPrinter(file);
        d->setPrinter(printer.get());

        // An empty agenda prints nothing, nor does a month without a chosen day.
        d->Command6->click();
        QVERIFY(!QFile::exists(file));
        QTest::keyClicks(d->Text5, "9:00 <b> dentist");
        QTest::keyClick(d->Text5, Qt::Key_Return);
        QTest::keyClicks(d->Text5, "12:00 lunch");
        // April, index 3, has no chosen day, so the 7th's typed agenda is not printed.
        d->Combo1->setCurrentIndex(3);
        d->Command6->click();
        QVERIFY(!QFile::exists(file));

        // Back to March, and day 7 at index 11 makes its row current again.
        d->Combo1->setCurrentIndex(2);
        d->Command1[11]->click();
        d->Command6->click();
        QVERIFY(m_prompter->messages.isEmpty());
        const QList<PrintedWord> words = readPdfWords(file);
        QStringList texts;
        for (const PrintedWord &word : words)
            texts << word.text;
        // The heading reads Agenda For: with month name, day and year. Each line of the row
        // follows as typed, brackets included.
        QCOMPARE(texts, QStringList({"Agenda", "For:", "March", "7,", "2024", "9:00", "<b>", "dentist", "12:00",
                                     "lunch"}));
        // Twelve-point lines, with an empty line after the heading.
        const double height = words[0].box.height();
        QVERIFY2(height > 9 && height < 17, qPrintable(QString::number(height)));
        // Words 5 and 8 begin the two agenda lines, so their distance is one line. The heading,
        // word 0, stands two lines above word 5 because an empty line follows it.
        const double line = words[8].box.top() - words[5].box.top();
        QVERIFY(line > 12 && line < 20);
        QVERIFY(std::abs(words[5].box.top() - words[0].box.top() - 2 * line) < 1);
        QVERIFY(d->isVisible());

        // A printer that cannot write its output.
        auto failing = pdfPrinter(m_dir.filePath("missing/agenda.pdf"));
        // The folder "missing" is never created, so the output cannot be written.
        d->setPrinter(failing.get());
        d->Command6->click();
        QCOMPARE(m_prompter->messages, QStringList{"Printer Error"});
        QVERIFY(d->isVisible());
    }

    void importIntoTheDocument()
    {
        // Caret at 6, the end of "before", so the inserted text follows it.
        RichTextPane *pane = m_running->pane();
        pane->setText(QStringLiteral("before"));
        pane->setSelStart(6);
        // Saver is set here so the insertion can be seen to clear it.
        m_window->ActiveForm()->Saver = true;
        // What the store holds on disk when the text reaches the document.
        QString storedAtInsertion;
        // Only the first change is recorded. A second store opened on the same folder reads the
        // row count from disk, which shows the organiser saved before inserting.
        connect(pane, &RichTextPane::Change, this, [&] {
            if (storedAtInsertion.isEmpty()) {
                SettingsStore onDisk(SettingsStore::instance().folder());
                storedAtInsertion = onDisk.read(Keys::OrganizerApplication, "Data", "Number", "<absent>");
            }
        });
        QVERIFY(withModalDialog<Calender1>(m_window->menus().action("mnuPIMItem"), [](Calender1 &d) {
            QTest::keyClicks(d.Text5, "a < b");
            QTest::keyClick(d.Text5, Qt::Key_Return);
            QTest::keyClicks(d.Text5, "second");
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTest::keyClick(&d, Qt::Key_I, Qt::AltModifier);
            QTRY_VERIFY(!d.isVisible());
        }));
        // Inserted text is HTML-escaped, and each line break becomes <br /> followed by CRLF. The
        // stored copy keeps the raw text.
        QCOMPARE(pane->Text(), "before" + QStringLiteral("a &lt; b<br />") + NL + "second");
        QVERIFY(!m_window->ActiveForm()->Saver);
        // Two rows, row 0 and today's, were already on disk when the text arrived.
        QCOMPARE(storedAtInsertion, QStringLiteral("2"));
        QCOMPARE(stored("Data", "A1"), "a < b" + NL + "second");
    }

    // A count edited to the largest the organiser reads opens at once, every entry in order.
    void longStoredListsOpen()
    {
        {
            // The batch lives only for this block, so it is gone before the dialog reads the
            // store.
            SettingsStore::Batch batch(SettingsStore::instance());
            // Only keys 0 and 1 exist under a count of 100000. The other 99998 rows come before
            // the two written entries, which end the list in sorted order.
            store("Phone", "Number", "100000");
            store("Phone", "0", "zed  ::  9");
            store("Phone", "1", "Ann  ::  1");
        }
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        QCOMPARE(d->List1->count(), 100000);
        QCOMPARE(d->List1->item(99998)->text(), QStringLiteral("Ann  ::  1"));
        QCOMPARE(d->List1->item(99999)->text(), QStringLiteral("zed  ::  9"));
    }

    void failureToSaveIsReported()
    {
        std::unique_ptr<Calender1> d = openOn(QDate(2024, 3, 7));
        QVERIFY(d);
        // A folder where the organiser's file goes.
        const QString path = SettingsStore::instance().filePath(Keys::OrganizerApplication);
        // A directory made at the path of the organiser's file makes the save fail.
        QVERIFY(QDir().mkpath(path));
        QTest::keyClicks(d->Text5, "x");
        // The dialog still closes, and one message names the failure.
        d->Command7->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(m_prompter->messages.size(), 1);
        QVERIFY(m_prompter->messages[0].startsWith("Cannot save the organizer's data"));
        // Removed so the directory does not remain in the store's folder.
        QVERIFY(QDir(path).removeRecursively());
    }
};

QTEST_MAIN(TstOrganiserForm)
#include "tst_organiserform.moc"
