/*
 * A modal organiser dialog with three tabbed pages: a month calendar whose day buttons open an
 * agenda box, a phone list and a favourites list. The constructor builds the pages, loads the
 * stored organiser data into m_data and marks today. The chosen day keys a row of m_data.agenda,
 * which the box rewrites as the user types. m_loading stops the month and year combos' signals
 * from acting while the constructor fills them, and m_showing stops text the dialog itself puts in
 * the box from being stored as an edit. The lists live only in their widgets until done() copies
 * them into m_data and saves everything once.
 */
#include "calender1.h"

#include "organisertext.h"

#include "dialogs/dialogfields.h"
#include "dialogs/toolhost.h"
#include "formats/textconverters.h"
#include "platform/desktoplauncher.h"
#include "platform/enterkey.h"
#include "platform/lineprinter.h"
#include "platform/listentries.h"
#include "platform/plaintextbox.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "textengine/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace C = OrganiserCalendar;
namespace T = OrganiserText;
using DialogFields::button;

namespace {

QComboBox *dropDownList(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(accessibleName);
    return combo;
}

struct DayGridSizes
{
    int columnStep = 0;    // from one column's left edge to the next
    int cellWidth = 0;     // a heading or a day button, a little wider than its step
    // How far a cell reaches past the next column's left edge: (375 - 360) / 15 = 1 pixel, so
    // neighbouring buttons share a border line.
    int overlap = 0;
    int headingHeight = 0;
    int rowStep = 0;       // from one week's top edge to the next
};

// The twips' grid (a column every 360, buttons 375 wide, 255 high, a week every 240 under
// a heading row of 240), widened and heightened where the captions need more.
DayGridSizes dayGridSizes(const QFont &font, const QStringList &headings)
{
    const QFontMetrics plain(font);
    QFont bold = font;
    bold.setBold(true);
    // Two digits in bold, as the marked day shows them, are the widest day number.
    int widest = QFontMetrics(bold).horizontalAdvance(QStringLiteral("30"));
    for (const QString &heading : headings)
        widest = std::max(widest, plain.horizontalAdvance(heading));
    // Room for the button's frame and a little air on either side of the caption.
    const int padding = plain.averageCharWidth() + 4;
    DayGridSizes sizes;
    sizes.overlap = (375 - 360) / TwipsPerPixel;
    // Each size is the larger of the twips value and what the font needs. For example, if the
    // widest caption is 20 pixels and the average character is 6, padding is 10 and columnStep is
    // max(24, 30) = 30, making cellWidth 31.
    sizes.columnStep = std::max(360 / TwipsPerPixel, widest + padding);
    sizes.cellWidth = sizes.columnStep + sizes.overlap;
    sizes.headingHeight = std::max(240 / TwipsPerPixel, plain.height() + 2);
    // Rows get more air than the heading (6 pixels rather than 2) because a day button's frame
    // takes room above and below its caption.
    sizes.rowStep = std::max(240 / TwipsPerPixel, plain.height() + 6);
    return sizes;
}

} // namespace

Calender1::Calender1(ToolHost &host, QWidget *parent, QDate today)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("Calender1"));
    setWindowTitle(QStringLiteral("Tessel Organizer"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *caption : {"Calender", "Phone (Contacts)", "Internet Favorites"})
        TabStrip1->addTab(QString::fromLatin1(caption));
    layout->addWidget(TabStrip1);

    m_pages = new QStackedWidget(this);
    Picture1 = buildCalendarPage();
    // buildListPage sets List1, Text1 and Text2 (then List2, Text4, Text3) through its reference
    // parameters.
    Picture2 = buildListPage(QStringLiteral("Picture2"), List1, Text1, Text2,
                             {"List1", "Text1", "Text2", "Command2", "Command3"},
                             {"N&umber", "&Add Number", "&Remove Number", "Phone list"});
    Picture3 = buildListPage(QStringLiteral("Picture3"), List2, Text4, Text3,
                             {"List2", "Text4", "Text3", "Command5", "Command4"},
                             {"&URL", "&Add URL", "&Remove URL", "Internet favorites"});
    // buildListPage does not return its buttons, so they are looked up by the object names it gave
    // them.
    Command2 = Picture2->findChild<QPushButton *>(QStringLiteral("Command2"));
    Command3 = Picture2->findChild<QPushButton *>(QStringLiteral("Command3"));
    Command5 = Picture3->findChild<QPushButton *>(QStringLiteral("Command5"));
    Command4 = Picture3->findChild<QPushButton *>(QStringLiteral("Command4"));
    connect(List2, &QListWidget::itemDoubleClicked, this, &Calender1::openFavourite);
    onEnterKey(List2, [this] { openFavourite(); });
    for (QWidget *page : {Picture1, Picture2, Picture3})
        m_pages->addWidget(page);
    layout->addWidget(m_pages, 1);
    // Pages are added in the order of the tabs, so a tab's index is its page's index.
    connect(TabStrip1, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("&Done"), this);
    bottom->addWidget(Command7);
    layout->addLayout(bottom);
    // Done accepts the dialog, and done() then saves the data.
    connect(Command7, &QPushButton::clicked, this, &QDialog::accept);

    // What was kept, and today.
    m_data = loadOrganiser(SettingsStore::instance());
    // Filling the empty year combo and setting both indices emit currentIndexChanged.
    // monthOrYearChanged ignores these while m_loading is set, and the month is laid out once,
    // just below.
    for (int year = C::FirstYear; year <= C::LastYear; ++year)
        Combo2->addItem(QString::number(year));
    Combo1->setCurrentIndex(today.month() - 1);
    Combo2->setCurrentIndex(std::clamp(today.year(), C::FirstYear, C::LastYear));
    const C::MonthLayout month = layOutMonth();
    // Day 1 is on button month.first, so day d is d - 1 buttons after it.
    setBold(month.first + today.day() - 1);
    m_selectedDay = QString::number(today.day());
    // The agenda row for today's date key becomes the one the box shows and edits.
    showAgendaRow(m_data.agenda.findOrAppend(C::dateKey(today.month(), today.day(), selectedYear())));

    // Sorted once: placing the stored entries one by one would take a long stored list
    // quadratic time.
    List1->addItems(T::sortedEntries(m_data.phones));
    List2->addItems(T::sortedEntries(m_data.favourites));
    // buildCalendarPage leaves this button disabled; it works only when the host has a document to
    // insert into.
    Command8->setEnabled(host.hasDocument());
    // From here on, a change of month or year clears the chosen day.
    m_loading = false;

    Text5->setFocus(Qt::OtherFocusReason);
}

QWidget *Calender1::buildCalendarPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1"));
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);

    auto *selectors = new QHBoxLayout;
    Combo1 = dropDownList(QStringLiteral("Combo1"), tr("Month"), page);
    Combo1->addItems(C::monthNames());
    Combo2 = dropDownList(QStringLiteral("Combo2"), tr("Year"), page);
    selectors->addWidget(Combo1);
    selectors->addWidget(Combo2);
    left->addLayout(selectors);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Calender1::monthOrYearChanged);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Calender1::monthOrYearChanged);

    // The day grid: headings on top, six weeks below, each button overlapping its
    // neighbours' borders as the twips place them; columns and rows grow past the twips
    // wherever the font needs it, so no heading or bold day number is cut.
    auto *days = new QWidget(page);
    days->setObjectName(QStringLiteral("dayGrid"));
    const QStringList headings = {"Sun", "Mon", "Tue", "Wed", "Thur", "Fri", "Sat"};
    const DayGridSizes sizes = dayGridSizes(days->font(), headings);
    for (int column = 0; column < 7; ++column) {
        auto *label = new QLabel(headings[column], days);
        label->setObjectName(QStringLiteral("Label1_%1").arg(column));
        // The labels and buttons are placed by hand on the days widget, with no layout, so each
        // one overlaps its neighbours as dayGridSizes allows.
        label->setGeometry(sizes.columnStep * column, 0, sizes.cellWidth, sizes.headingHeight);
        label->setAlignment(Qt::AlignCenter);
        Label1 << label;
    }
    for (int index = 0; index < C::DayButtons; ++index) {
        const int row = index / 7;
        const int column = index % 7;
        auto *day = button(QStringLiteral("Command1_%1").arg(index), QString(), days);
        // Each button is rowStep + overlap high, so a week's buttons overlap the next week's by
        // the same pixel that columns overlap.
        day->setGeometry(sizes.columnStep * column, sizes.headingHeight + sizes.rowStep * row, sizes.cellWidth,
                         sizes.rowStep + sizes.overlap);
        // Without padding, a narrow button would keep too little room for its bold two-digit
        // caption.
        day->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
        // Each button passes its own grid index. dayClicked reads the day from the caption, so a
        // relaid month needs no new connections.
        connect(day, &QPushButton::clicked, this, [this, index] { dayClicked(index); });
        Command1 << day;
    }
    const QRect last = Command1.last()->geometry();
    // QRect::right() and bottom() are the last pixel inside the rectangle, hence the + 1. The
    // widget has no layout to size it.
    days->setFixedSize(last.right() + 1, last.bottom() + 1);
    left->addWidget(days);

    cmnClear = button(QStringLiteral("cmnClear"), QStringLiteral("&Clear Appointments"), page);
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("&Print Agenda"), page);
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("&Import into HTML"), page);
    Command8->setEnabled(false);
    for (QPushButton *b : {cmnClear, Command6, Command8})
        left->addWidget(b);
    left->addStretch();
    connect(cmnClear, &QPushButton::clicked, this, &Calender1::clearAppointments);
    connect(Command6, &QPushButton::clicked, this, &Calender1::printAgenda);
    connect(Command8, &QPushButton::clicked, this, &Calender1::importIntoDocument);

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    Label5 = new QLabel(QStringLiteral("A&genda"), page);
    Label5->setObjectName(QStringLiteral("Label5"));
    Text5 = new PlainTextBox(page);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setAccessibleName(tr("Agenda"));
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text5->setTabChangesFocus(true);
    QFont agendaFont(QStringLiteral("Arial"));
    agendaFont.setPointSizeF(9.75);
    agendaFont.setBold(true);
    Text5->setFont(agendaFont);
    Label5->setBuddy(Text5);
    right->addWidget(Label5);
    right->addWidget(Text5, 1);
    // Whatever changes the text, typing or the mouse, reaches the agenda at once.
    connect(Text5, &QPlainTextEdit::textChanged, this, &Calender1::agendaEdited);
    return page;
}

// names: list, name box, value box, add and remove buttons; captions: value label, add and
// remove buttons, the list's accessible name.
QWidget *Calender1::buildListPage(const QString &pageName, QListWidget *&list, QLineEdit *&name, QLineEdit *&value,
                                  const QStringList &names, const QStringList &captions)
{
    auto *page = new QWidget(this);
    page->setObjectName(pageName);
    auto *grid = new QGridLayout(page);
    list = new QListWidget(page);
    list->setObjectName(names[0]);
    list->setAccessibleName(captions[3]);
    name = DialogFields::lineEdit(names[1], page);
    value = DialogFields::lineEdit(names[2], page);
    auto *nameLabel = new QLabel(QStringLiteral("&Name"), page);
    nameLabel->setBuddy(name);
    auto *valueLabel = new QLabel(captions[0], page);
    valueLabel->setBuddy(value);
    QPushButton *add = button(names[3], captions[1], page);
    QPushButton *remove = button(names[4], captions[2], page);

    // The list fills the first column down all seven rows. The row 6 stretch keeps the labels,
    // boxes and buttons together at the top.
    grid->addWidget(list, 0, 0, 7, 1);
    grid->addWidget(nameLabel, 0, 1);
    grid->addWidget(name, 1, 1);
    grid->addWidget(valueLabel, 2, 1);
    grid->addWidget(value, 3, 1);
    grid->addWidget(add, 4, 1);
    grid->addWidget(remove, 5, 1);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);

    // Each page's buttons act on that page's own list and boxes, so addEntry and
    // removeSelectedEntry serve both pages.
    QListWidget *const entries = list;
    const QLineEdit *const nameBox = name;
    const QLineEdit *const valueBox = value;
    connect(add, &QPushButton::clicked, this, [this, entries, nameBox, valueBox] {
        addEntry(entries, nameBox, valueBox);
    });
    connect(remove, &QPushButton::clicked, this, [entries] { removeSelectedEntry(entries); });
    return page;
}

int Calender1::selectedMonth() const
{
    return Combo1->currentIndex() + 1;
}

int Calender1::selectedYear() const
{
    // Year indices count from C::FirstYear: index 0 is FirstYear.
    return Combo2->currentIndex() + C::FirstYear;
}

C::MonthLayout Calender1::layOutMonth()
{
    const C::MonthLayout month = C::monthLayout(selectedMonth(), selectedYear());
    for (int index = 0; index < C::DayButtons; ++index) {
        // dayAt gives 0 for the squares before the month's first day and after its last; those get
        // no caption.
        const int day = month.dayAt(index);
        Command1[index]->setText(day ? QString::number(day) : QString());
        // A reader hears the month and day, for example the month's combo text followed by "5".
        Command1[index]->setAccessibleName(day ? QStringLiteral("%1 %2").arg(Combo1->currentText()).arg(day)
                                               : QString());
        // A square without a day is no control: the keyboard and readers pass it by.
        Command1[index]->setEnabled(day != 0);
    }
    return month;
}

void Calender1::setBold(int button)
{
    // A button index of -1 leaves no day bold.
    for (int index = 0; index < Command1.size(); ++index) {
        QFont font = Command1[index]->font();
        font.setBold(index == button);
        Command1[index]->setFont(font);
    }
}

void Calender1::showAgendaRow(int row)
{
    m_currentRow = row;
    // setPlainText emits textChanged. m_showing makes agendaEdited skip it, so showing a row never
    // rewrites it.
    m_showing = true;
    Text5->setEnabled(true);
    Text5->setPlainText(T::agendaForBox(m_data.agenda.row(row).text));
    m_showing = false;
}

void Calender1::showNoDay()
{
    // With no current row, agendaEdited stores nothing, and the disabled box cannot be typed into
    // anyway.
    m_currentRow = -1;
    m_showing = true;
    Text5->clear();
    Text5->setEnabled(false);
    m_showing = false;
    setBold(-1);
}

void Calender1::monthOrYearChanged()
{
    if (m_loading)
        return;
    layOutMonth();
    // The day number is not carried to the new month: the selection is cleared until a day is
    // clicked.
    showNoDay();
}

void Calender1::dayClicked(int button)
{
    const QString caption = Command1[button]->text();
    // Squares without a day have an empty caption and are disabled, but the check keeps a click
    // from keying a day 0.
    if (caption.isEmpty())
        return;
    setBold(button);
    // The caption is kept for the printed heading.
    m_selectedDay = caption;
    showAgendaRow(m_data.agenda.findOrAppend(C::dateKey(selectedMonth(), caption.toInt(), selectedYear())));
    Text5->setFocus(Qt::OtherFocusReason);
}

void Calender1::agendaEdited()
{
    if (m_showing || m_currentRow < 0)
        return;
    // Every change of the box stores its whole text, converted by agendaFromBox, in the current
    // row, so nothing needs saving when the day changes.
    m_data.agenda.setText(m_currentRow, T::agendaFromBox(Text5->toPlainText()));
}

void Calender1::clearAppointments()
{
    if (Prompter::current().message(QStringLiteral("Are you sure"), Prompter::YesNo | Prompter::Question,
                                    QStringLiteral("Clear the Schedule")) != Prompter::Yes)
        return;
    // Both the stored agenda and the one in memory are emptied. The box then shows no day, so no
    // typing can reach a row that was cleared.
    deleteStoredAgenda(SettingsStore::instance());
    m_data.agenda.clear();
    showNoDay();
}

void Calender1::addEntry(QListWidget *list, const QLineEdit *name, const QLineEdit *value)
{
    // Both boxes must be filled. On failure, the list and the boxes stay as they were.
    if (name->text().isEmpty() || value->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Both text boxes must be filled!"));
        return;
    }
    // Inserting at the sorted position keeps the order that sortedEntries gave the stored entries
    // at construction.
    insertSorted(list, T::listEntry(name->text(), value->text()));
}

void Calender1::removeSelectedEntry(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (!selected.isEmpty())
        delete list->takeItem(list->row(selected.first()));
}

void Calender1::insertSorted(QListWidget *list, const QString &entry)
{
    list->insertItem(T::sortedPosition(listEntries(*list), entry), entry);
}

void Calender1::openFavourite()
{
    const QList<QListWidgetItem *> selected = List2->selectedItems();
    if (selected.isEmpty())
        return;
    // The entry's text is turned into an address for the desktop launcher. When the launcher
    // cannot open it, reportMissingProgram is called.
    if (!DesktopLauncher::current().openAddress(T::favouriteAddress(selected.first()->text())))
        reportMissingProgram();
}

void Calender1::printAgenda()
{
    // Nothing is printed when no day is chosen or its agenda is empty.
    if (!Text5->isEnabled() || Text5->toPlainText().isEmpty())
        return;
    const QString heading = T::agendaHeading(Combo1->currentText(), m_selectedDay, Combo2->currentText());
    // The heading names the chosen month, day and year; the lines are the agenda as stored, not as
    // shown in the box.
    if (!printLines(T::agendaPrintLines(heading, T::agendaFromBox(Text5->toPlainText())), 12, m_printer))
        Prompter::current().message(QStringLiteral("Printer Error"));
}

void Calender1::importIntoDocument()
{
    // The markup is built before accept(), which runs done() and saves. It then goes into the
    // host's document.
    const QString markup = TextToXhtml(T::agendaFromBox(Text5->toPlainText()));
    accept();
    m_host.insertMarkup(markup);
}

void Calender1::done(int result)
{
    // m_closed makes the lists be read and the data saved only on the first call, however many
    // times done runs.
    if (!m_closed) {
        m_closed = true;
        // The phone and favourite lists are held only by their widgets, so they are copied into
        // m_data here. The agenda is already there through agendaEdited.
        m_data.phones = listEntries(*List1);
        m_data.favourites = listEntries(*List2);
        SettingsStore &store = SettingsStore::instance();
        if (!saveOrganiser(store, m_data))
            Prompter::current().message(QStringLiteral("Cannot save the organizer's data in %1.").arg(store.folder()));
    }
    QDialog::done(result);
}
