/*
 * Provides an editable grid of text cells with one edit box above it and plus and minus buttons
 * below. The box shows the current cell, and typing in it writes to the edited cells: the current
 * one, or the whole block selection once allowBlockSelection is on. m_loading stops the box's own
 * text updates from being written back. Cell colours are shown and applied only after
 * showCellColors. The plus and minus buttons call the model directly.
 */
#include "rowgrid.h"

#include "cellgridview.h"
#include "dialogfields.h"
#include "rowgridmodel.h"

#include "textengine/qcolorvalue.h"
#include "textengine/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

RowGrid::RowGrid(const Names &names, int columns, QWidget *parent)
    : QWidget(parent)
    , m_cells(new RowGridModel(columns, this))
{
    editor = DialogFields::lineEdit(names.editor, this);
    editor->setAccessibleName(tr("Cell text"));

    grid = new CellGridView(this);
    grid->setObjectName(names.grid);
    grid->setModel(m_cells);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    // Cell (0, 0) starts out current, so the edit box has a cell to edit right away.
    grid->setCurrentIndex(m_cells->index(0, 0));

    plus = DialogFields::button(names.plus, QStringLiteral("+"), this);
    plus->setAccessibleName(tr("Add a row"));
    plus->setToolTip(tr("Add a row"));
    minus = DialogFields::button(names.minus, QStringLiteral("-"), this);
    minus->setAccessibleName(tr("Remove the last row"));
    minus->setToolTip(tr("Remove the last row"));
    for (QPushButton *button : {plus, minus})
        button->setFixedWidth(button->fontMetrics().height() * 2);
    m_rowsCaption = new QLabel(this);
    // The caption stays hidden until setRowsCaption gives it text.
    m_rowsCaption->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_rowsCaption);
    buttons->addWidget(plus);
    buttons->addWidget(minus);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(editor);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // A change of the current cell loads its text into the edit box.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &RowGrid::loadCurrentCell);
    connect(grid, &CellGridView::released, this, &RowGrid::cellClicked);
    connect(grid, &CellGridView::typed, this, &RowGrid::typedOnGrid);
    connect(editor, &QLineEdit::textChanged, this, &RowGrid::editorChanged);
    connect(plus, &QPushButton::clicked, m_cells, &RowGridModel::appendRow);
    connect(minus, &QPushButton::clicked, m_cells, &RowGridModel::removeLastRow);
}

int RowGrid::rows() const
{
    return m_cells->rowCount();
}

QList<QStringList> RowGrid::rowTexts() const
{
    QList<QStringList> texts;
    for (int r = 0; r < m_cells->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m_cells->columnCount(); ++c)
            row << m_cells->text(r, c);
        texts << row;
    }
    return texts;
}

void RowGrid::setColumnLabels(const QStringList &labels)
{
    m_cells->setColumnLabels(labels);
    grid->setAccessibleName(labels.join(QStringLiteral(", ")));
}

void RowGrid::setColumnWidths(const QList<int> &twips)
{
    // The column count follows the widths list. For example, three widths give three columns.
    m_cells->setColumnCount(int(twips.size()));
    int total = 0;
    for (int c = 0; c < twips.size(); ++c) {
        // Integer division turns twips into pixels and drops the remainder.
        grid->setColumnWidth(c, twips[c] / TwipsPerPixel);
        total += twips[c] / TwipsPerPixel;
    }
    // The minimum width holds every column, the frame on both sides and a vertical scroll bar.
    grid->setMinimumWidth(total + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width());
    // Changing the column count can leave no current cell, so cell (0, 0) is made current again.
    if (!grid->currentIndex().isValid())
        grid->setCurrentIndex(m_cells->index(0, 0));
}

void RowGrid::setRowsCaption(const QString &caption)
{
    m_rowsCaption->setText(caption);
    m_rowsCaption->show();
}

void RowGrid::allowBlockSelection()
{
    m_blockSelection = true;
    // From now on, edits and colours apply to every selected cell, not just the current one.
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void RowGrid::showCellColors()
{
    m_colorsShown = true;
    m_cells->setColorsShown(true);
    // Stored colours are shown as they are, whatever the desktop's colours.
    for (QWidget *widget : {static_cast<QWidget *>(grid), static_cast<QWidget *>(editor)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        widget->setPalette(palette);
    }
    // The current cell is reloaded so the edit box shows that cell's colour.
    loadCurrentCell();
}

void RowGrid::colorSelectedCells(ColorValue color)
{
    m_cells->setColor(editedCells(), color);
    setEditorTextColor(color);
}

QModelIndexList RowGrid::editedCells() const
{
    // With block selection the selected cells are used; otherwise only the current cell, or none
    // when it is invalid.
    if (m_blockSelection)
        return grid->selectedCells();
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? QModelIndexList{current} : QModelIndexList{};
}

void RowGrid::loadCurrentCell()
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    const RowGridCell &cell = m_cells->cell(current.row(), current.column());
    // While the box is loading a cell, editorChanged must not write that text back. With a block
    // selected, it would otherwise copy one cell's text into all of them.
    const QScopedValueRollback loading(m_loading, true);
    editor->setText(cell.text);
    if (m_colorsShown)
        setEditorTextColor(cell.color);
}

void RowGrid::cellClicked()
{
    if (!grid->currentIndex().isValid())
        return;
    loadCurrentCell();
    // The click moves focus to the box and selects its text, so typing replaces the cell's text.
    editor->setFocus(Qt::MouseFocusReason);
    editor->selectAll();
}

void RowGrid::typedOnGrid(const QString &text)
{
    // Empty input and non-printing characters, such as those produced by arrow or control keys,
    // are left to the grid.
    if (text.isEmpty() || !text.front().isPrint())
        return;
    // Typing over a cell replaces its text, as it would in the box after a click.
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    editor->insert(text);
}

void RowGrid::editorChanged(const QString &text)
{
    // Only text the user changes reaches the cells.
    if (!m_loading)
        m_cells->setText(editedCells(), text);
}

void RowGrid::setEditorTextColor(ColorValue color)
{
    // Without cell colours shown, the box keeps the palette's text colour.
    if (!m_colorsShown)
        return;
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, toQColor(color));
    editor->setPalette(palette);
}
