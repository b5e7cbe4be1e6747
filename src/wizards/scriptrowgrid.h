#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

// Rows of a script generator: a grid beside a text box that edits it. A click on a cell
// brings its text into the box, selected; every change of the box is written at once into
// the current cell, so the grid always holds what was typed; before any click the box edits
// the first cell. Typing on the grid goes on in the box. "+" appends an empty row, "-"
// removes the last, never below one row.
class ScriptRowGrid : public QWidget
{
    Q_OBJECT

public:
    // The object names of the grid, its cell editor and its two buttons.
    struct Names
    {
        QString grid, editor, plus, minus;
    };

    // Widths in twips, one per column; the grid starts with rows empty rows.
    ScriptRowGrid(const Names &names, const QList<int> &columnTwips, int rows, QWidget *parent = nullptr);

    int rows() const;
    QString text(int row, int column) const;
    // The texts of one column, row by row.
    QStringList column(int column) const;

    QTableWidget *grid = nullptr;
    QLineEdit *editor = nullptr;
    QPushButton *plus = nullptr;
    QPushButton *minus = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendRow();
    void removeLastRow();
    void loadCurrentCell();
    void editorChanged(const QString &text);

    bool m_loading = false; // a cell's text is going into the box: nothing goes back
};
