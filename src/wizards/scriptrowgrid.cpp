/*
 * Pairs a table with a line box so that both edit the same cells. The grid never opens an editor
 * of its own. A cell change, a click or a key typed on the grid leads into the box, through
 * loadCurrentCell, the cellClicked handler and the event filter. m_loading keeps the loading of a
 * cell into the box apart from typing in it.
 */
#include "scriptrowgrid.h"

#include "platform/twips.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int MinimumRows = 1;

QPushButton *rowButton(const QString &name, const QString &caption, const QString &accessibleName, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setAutoDefault(false);
    // Room for two wide letters plus a margin keeps "+" and "-" small and the same width.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
    return button;
}

} // namespace

ScriptRowGrid::ScriptRowGrid(const Names &names, const QList<int> &columnTwips, int rows, QWidget *parent)
    : QWidget(parent)
{
    grid = new QTableWidget(rows, int(columnTwips.size()), this);
    grid->setObjectName(names.grid);
    grid->setAccessibleName(tr("Rows"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Cells change only through the box, and with Tab navigation off, Tab leaves the grid instead
    // of walking its cells.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(false);
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < columnTwips.size(); ++c) {
        grid->setColumnWidth(c, columnTwips.at(c) / TwipsPerPixel);
        width += grid->columnWidth(c);
    }
    // Twips are divided down to whole pixels. The minimum width covers both frame sides and a
    // vertical scroll bar, so every column shows without a sideways scroll.
    grid->setMinimumWidth(width + grid->verticalScrollBar()->sizeHint().width());
    grid->installEventFilter(this);

    editor = new QLineEdit(this);
    editor->setObjectName(names.editor);
    editor->setAccessibleName(tr("Cell text"));
    plus = rowButton(names.plus, QStringLiteral("+"), tr("Add a row"), this);
    minus = rowButton(names.minus, QStringLiteral("-"), tr("Remove the last row"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(editor, 1);
    editRow->addWidget(plus);
    editRow->addWidget(minus);
    layout->addLayout(editRow);

    // As wide as its columns, as tall as the panel allows.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);

    connect(grid, &QTableWidget::currentCellChanged, this, &ScriptRowGrid::loadCurrentCell);
    // A click on the cell that is already current changes no current cell, so the text is loaded
    // here as well before the box takes the focus.
    connect(grid, &QTableWidget::cellClicked, this, [this] {
        loadCurrentCell();
        editor->setFocus(Qt::MouseFocusReason);
        editor->selectAll();
    });
    connect(editor, &QLineEdit::textChanged, this, &ScriptRowGrid::editorChanged);
    connect(plus, &QPushButton::clicked, this, &ScriptRowGrid::appendRow);
    connect(minus, &QPushButton::clicked, this, &ScriptRowGrid::removeLastRow);
    // This relies on the currentCellChanged connection above to load the cell, so it has to come
    // after that connection.
    grid->setCurrentCell(0, 0);
}

int ScriptRowGrid::rows() const
{
    return grid->rowCount();
}

QString ScriptRowGrid::text(int row, int column) const
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

QStringList ScriptRowGrid::column(int column) const
{
    QStringList texts;
    for (int row = 0; row < rows(); ++row)
        texts << text(row, column);
    return texts;
}

void ScriptRowGrid::appendRow()
{
    grid->insertRow(grid->rowCount());
}

void ScriptRowGrid::removeLastRow()
{
    if (grid->rowCount() > MinimumRows)
        grid->removeRow(grid->rowCount() - 1);
    // The current cell may have gone with its row.
    if (grid->currentRow() < 0)
        grid->setCurrentCell(grid->rowCount() - 1, 0);
}

void ScriptRowGrid::loadCurrentCell()
{
    // Without the flag, the textChanged signal from setText would write the loaded text straight
    // back and give an empty cell an item.
    m_loading = true;
    editor->setText(text(grid->currentRow(), grid->currentColumn()));
    m_loading = false;
}

void ScriptRowGrid::editorChanged(const QString &text)
{
    if (m_loading)
        return;
    const int row = grid->currentRow(), column = grid->currentColumn();
    if (row < 0 || column < 0)
        return;
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

bool ScriptRowGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Text typed on the grid replaces the current cell's text, through the box.
    if (watched == grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift still counts as typing. Keys with Ctrl, Alt or Meta, and keys without printable
        // text such as the arrows, stay with the grid.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed && grid->currentRow() >= 0) {
            editor->setFocus(Qt::OtherFocusReason);
            editor->selectAll();
            // The box takes the focus with its text selected and gets the same key, so the key
            // replaces the text: "a" pressed on a cell that holds "xyz" leaves "a" in both.
            // Returning true keeps the grid from handling the key as well.
            QCoreApplication::sendEvent(editor, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
