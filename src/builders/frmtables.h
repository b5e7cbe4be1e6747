#pragma once

#include "formats/delimitedtable.h"
#include "tablemodel.h"

#include "dialogs/tagdialog.h"

class QTabBar;
class TableCellsPage;
class TableSettingsPage;

// The table builder: the cells of a table laid out on a grid, the table's settings on a
// second page; OK inserts the whole table. While "Retain Info On Exit" is ticked the opener
// keeps the builder after it closes, so the next opening shows the same table.
class frmTables : public TagDialog
{
    Q_OBJECT

public:
    explicit frmTables(ToolHost &host, QWidget *parent = nullptr);

    const TableModel &table() const;
    TableSettings settings() const;
    // "Retain Info On Exit" is ticked.
    bool retainsState() const;
    // After the grid has been given new cells from outside: no cell holds a picture and
    // the counters are current.
    void CheckArrays();
    // Fills the grid with an imported table: every cell cleared and given its text; the
    // settings and the sizes of the rows and columns kept stay.
    void importTable(const DelimitedTable &imported);

    QTabBar *TabStrip1 = nullptr;
    TableCellsPage *Picture4 = nullptr;    // "Grid Cells"
    TableSettingsPage *Picture5 = nullptr; // "Table Settings"

protected:
    QString assemble() const override;
    void unloaded() override;
};
