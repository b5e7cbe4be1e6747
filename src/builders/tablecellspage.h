#pragma once

#include "textengine/charformat.h"

#include <QPalette>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class TableGrid;
class TableModel;
class ToolHost;

// The "Grid Cells" page of the table builder: the grid, the cell editor that lies over the
// current cell, the formats of the selected cells and the table's size.
class TableCellsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TableCellsPage(ToolHost &host, QWidget *parent = nullptr);

    const TableModel &table() const;

    // Text colours are allowed while the settings' "Text Color" box is ticked; taking it
    // away makes every text black again.
    void setTextColorAllowed(bool allowed);
    void setTransparentBackgrounds(bool transparent);
    // After the grid has been given new cells from outside: no cell holds a picture and
    // the counters are current.
    void CheckArrays();
    // Replaces every cell by the text of a cell of an imported table, rows by columns; the
    // first cell becomes the current one.
    void importCells(int rows, int columns, const std::function<QString(int row, int column)> &text);

    TableGrid *Grid1 = nullptr;
    QPlainTextEdit *Text1 = nullptr; // the cell editor
    QPushButton *cmdRowPlus = nullptr, *cmdRowMinus = nullptr;
    QPushButton *cmdColPlus = nullptr, *cmdColMinus = nullptr;
    QLabel *Label14 = nullptr; // rows
    QLabel *Label15 = nullptr; // columns
    QComboBox *Combo2 = nullptr; // font size
    QPushButton *Command1 = nullptr; // text colour
    QPushButton *Command6 = nullptr; // background colour
    QPushButton *Command2 = nullptr; // picture
    QCheckBox *Check1 = nullptr;     // retain info on exit

private:
    void loadCell(const QModelIndex &index);
    void mouseReleased();
    void placeEditor();
    void setEditorColor(QPalette::ColorRole role, ColorValue color);
    void editorChanged();
    void fontSizeChosen(int entry);
    void chooseTextColor();
    void chooseBackColor();
    void choosePicture();
    void addRow();
    void removeRow();
    void addColumn();
    void removeColumn();
    void sizeChanged();
    std::optional<ColorValue> pickColor();

    ToolHost &m_host;
    bool m_syncingCell = false; // a cell is being loaded into the controls: nothing goes back
    bool m_transparent = true;
    ColorValue m_pickerColor = 0;
};
