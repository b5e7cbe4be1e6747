#pragma once

#include <QModelIndexList>
#include <QTableView>

// A grid of cells that are edited in a text box of their own, never inside the grid: the
// builders' grids. Typing and mouse releases are reported so that the box can take over.
class CellGridView : public QTableView
{
    Q_OBJECT

public:
    explicit CellGridView(QWidget *parent = nullptr);

    // The cells an edit goes to: the selected ones, the current cell always among them.
    QModelIndexList selectedCells() const;

signals:
    // The mouse button went up over the cells.
    void released();
    // Text was typed while the grid had the keyboard.
    void typed(const QString &text);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Typing does not hunt for a cell; it is the cell editor's.
    void keyboardSearch(const QString &text) override { emit typed(text); }
};
