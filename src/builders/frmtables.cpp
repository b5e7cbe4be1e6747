/*
 * Builds the table builder window: a tab bar above two stacked pages (the cell grid and the table
 * settings), followed by OK and Cancel. The settings page's check boxes drive the grid page
 * through signal connections. The remaining methods pass queries on to one page or the other. OK's
 * text is tableMarkup over the grid page's table and the settings page's settings.
 */
#include "frmtables.h"

#include "tablecellspage.h"
#include "tablemarkup.h"
#include "tablesettingspage.h"

#include "dialogs/tagmarkup.h"
#include "dialogs/toolhost.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

frmTables::frmTables(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("The Table Builder"), parent)
{
    setObjectName(QStringLiteral("frmTables"));
    auto *layout = new QVBoxLayout(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Grid Cells"));
    TabStrip1->addTab(QStringLiteral("Table Settings"));
    layout->addWidget(TabStrip1);

    Picture4 = new TableCellsPage(host, this);
    Picture5 = new TableSettingsPage(this);
    layout->addLayout(setTabPanels(TabStrip1, {Picture4, Picture5}), 1);
    addOkCancel(layout, QStringLiteral("Command3"), QStringLiteral("Command4"));
    setFirstField(Picture4->Text1);

    // Check4 and Check2 change the grid page as soon as they are ticked. toggled fires only on a
    // change, so Check2's starting state is applied by hand two lines below to make the grid match
    // it from the start.
    connect(Picture5->Check4, &QCheckBox::toggled, Picture4, &TableCellsPage::setTextColorAllowed);
    connect(Picture5->Check2, &QCheckBox::toggled, Picture4, &TableCellsPage::setTransparentBackgrounds);
    Picture4->setTransparentBackgrounds(isTicked(Picture5->Check2->checkState()));

    resize(760, 540);
}

const TableModel &frmTables::table() const
{
    return Picture4->table();
}

TableSettings frmTables::settings() const
{
    return Picture5->settings();
}

bool frmTables::retainsState() const
{
    return isTicked(Picture4->Check1->checkState());
}

void frmTables::CheckArrays()
{
    Picture4->CheckArrays();
}

void frmTables::importTable(const DelimitedTable &imported)
{
    // The grid takes the imported row and column counts and reads each cell's text through this
    // callback, which holds imported by reference.
    Picture4->importCells(imported.rows, imported.columns,
                          [&imported](int row, int column) { return imported.cell(row, column); });
}

QString frmTables::assemble() const
{
    return tableMarkup(table(), settings());
}

void frmTables::unloaded()
{
    // Only an accepted close turns the main window back on.
    if (result() == Accepted)
        host().setMainWindowEnabled(true);
}
