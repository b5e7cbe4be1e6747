#pragma once

#include "textengine/charformat.h"

#include <QList>
#include <QModelIndexList>
#include <QWidget>

class CellGridView;
class QLabel;
class QLineEdit;
class QPushButton;
class RowGridModel;

// A builder's rows: a grid beside a text box that edits it. A click on a cell brings its
// text into the box, selected; every change of the box is written at once into the cell
// (or, where a block of cells may be selected, into every selected cell), so the grid always
// holds what was typed; before any click the box edits the first cell. "+" appends an empty
// row, "-" removes the last, never below one row.
class RowGrid : public QWidget
{
    Q_OBJECT

public:
    // The object names of the grid, its cell editor and its two buttons.
    struct Names
    {
        QString grid, editor, plus, minus;
    };

    RowGrid(const Names &names, int columns, QWidget *parent = nullptr);

    RowGridModel &cells() const { return *m_cells; }
    int rows() const;
    // The texts of every row, in order.
    QList<QStringList> rowTexts() const;

    // Labels over the columns; without any the row above the cells stays empty.
    void setColumnLabels(const QStringList &labels);
    // The columns and their widths in twips; columns that go take their texts with them.
    void setColumnWidths(const QList<int> &twips);
    // A caption beside the "+" and "-" buttons.
    void setRowsCaption(const QString &caption);
    // Lets the mouse or Shift select a block of cells, which the box then edits together.
    void allowBlockSelection();
    // Shows each cell, and the box, in the cell's own colour, on white.
    void showCellColors();
    // Gives every selected cell, and the box, the colour.
    void colorSelectedCells(ColorValue color);

    CellGridView *grid = nullptr;
    QLineEdit *editor = nullptr;
    QPushButton *plus = nullptr;
    QPushButton *minus = nullptr;

private:
    QModelIndexList editedCells() const;
    void loadCurrentCell();
    void cellClicked();
    void typedOnGrid(const QString &text);
    void editorChanged(const QString &text);
    void setEditorTextColor(ColorValue color);

    RowGridModel *m_cells = nullptr;
    QLabel *m_rowsCaption = nullptr;
    bool m_blockSelection = false;
    bool m_colorsShown = false;
    bool m_loading = false; // a cell's text is going into the box: nothing goes back
};
