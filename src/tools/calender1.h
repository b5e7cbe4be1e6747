#pragma once

#include "organisercalendar.h"
#include "organiserdata.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QTabBar;
class ToolHost;

// The personal organiser: a month calendar with an agenda for each day, a phone list and a
// list of favourite web addresses. It reads what it keeps when it opens and writes it all
// back when it closes, however it closes.
class Calender1 : public QDialog
{
    Q_OBJECT

public:
    // today: the day the calendar opens on and marks.
    explicit Calender1(ToolHost &host, QWidget *parent = nullptr, QDate today = QDate::currentDate());

    // The printer "Print Agenda" uses; nullptr (the start) is the default printer.
    void setPrinter(QPrinter *printer) { m_printer = printer; }

    const AgendaTable &agenda() const { return m_data.agenda; }
    // The agenda row the box edits, or -1 while no day is selected.
    int currentAgendaRow() const { return m_currentRow; }
    QString SelectedDay() const { return m_selectedDay; }

    QTabBar *TabStrip1 = nullptr;
    QWidget *Picture1 = nullptr; // calendar page
    QWidget *Picture2 = nullptr; // phone page
    QWidget *Picture3 = nullptr; // favourites page
    QList<QLabel *> Label1;          // weekday headings
    QList<QPushButton *> Command1;   // day buttons, row * 7 + column, Sunday first
    QComboBox *Combo1 = nullptr;     // month
    QComboBox *Combo2 = nullptr;     // year, its index the year
    QLabel *Label5 = nullptr;
    QPlainTextEdit *Text5 = nullptr; // the selected day's agenda
    QPushButton *cmnClear = nullptr;
    QPushButton *Command6 = nullptr; // print
    QPushButton *Command8 = nullptr; // import into the document
    QPushButton *Command7 = nullptr; // done

    QListWidget *List1 = nullptr;    // phone list
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr;
    QListWidget *List2 = nullptr;    // favourites
    QLineEdit *Text4 = nullptr, *Text3 = nullptr;
    QPushButton *Command5 = nullptr, *Command4 = nullptr;

    void done(int result) override;

private:
    QWidget *buildCalendarPage();
    QWidget *buildListPage(const QString &pageName, QListWidget *&list, QLineEdit *&name, QLineEdit *&value,
                           const QStringList &names, const QStringList &captions);

    int selectedMonth() const; // 1 to 12
    int selectedYear() const;
    OrganiserCalendar::MonthLayout layOutMonth();
    void setBold(int button);  // -1: none
    void showAgendaRow(int row);
    void showNoDay();
    void monthOrYearChanged();
    void dayClicked(int button);
    void agendaEdited();
    void clearAppointments();
    void addEntry(QListWidget *list, const QLineEdit *name, const QLineEdit *value);
    static void removeSelectedEntry(QListWidget *list);
    static void insertSorted(QListWidget *list, const QString &entry);
    void openFavourite();
    void printAgenda();
    void importIntoDocument();

    ToolHost &m_host;
    OrganiserData m_data;
    QStackedWidget *m_pages = nullptr;
    QPrinter *m_printer = nullptr;
    QString m_selectedDay;
    int m_currentRow = -1;
    bool m_loading = true;  // the selectors are being set, not chosen
    bool m_showing = false; // the box is being given a row's text, not edited
    bool m_closed = false;
};
