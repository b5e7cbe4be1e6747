/*
 * Builds the table builder's cell page: a grid, a plain-text editor laid over the grid's current
 * cell, and buttons and a combo that apply formats to the selected cells through the grid's model.
 * Selecting or pressing a cell loads its text, font size and colours into the editor and controls,
 * with m_syncingCell set so that these loads write nothing back. Typing, a chosen size or a picked
 * colour then goes to every selected cell, while a picture goes to the current cell alone. The row
 * and column buttons resize the table, refresh the two counters and hide the editor.
 */
#include "tablecellspage.h"

#include "tablegrid.h"
#include "tablegridmodel.h"

#include "textengine/qcolorvalue.h"

#include "dialogs/toolhost.h"
#include "formats/valueforms.h"
#include "platform/plaintextbox.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The editor's background when a cell has no background colour of its own, or when backgrounds are
// transparent.
constexpr ColorValue White = 0xFFFFFF;

// The list entry for a size. A cell may hold a size slightly off a list entry (9.75 for
// 10); sizes below the smallest entry select nothing.
QString fontSizeEntry(double size)
{
    // Checked from the largest down, so the first threshold not above the size wins: 13 passes 36,
    // 24, 18 and 14 and stops at 12, giving "12"; 11 gives "10"; 7 gives an empty string, and
    // loadCell then leaves the combo as it was.
    const struct { double from; const char *entry; } steps[] = {
        {36, "36"}, {24, "24"}, {18, "18"}, {14, "14"}, {12, "12"}, {9.75, "10"}, {8, "8"},
    };
    for (const auto &step : steps) {
        if (size >= step.from)
            return QString::fromLatin1(step.entry);
    }
    return {};
}

// A page button with an object name and auto-default turned off, so that inside a dialog it does
// not become the default button when it gets focus.
QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TableCellsPage::TableCellsPage(ToolHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("Picture4"));

    Grid1 = new TableGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(tr("Table cells"));

    // Parented to the grid's viewport, so the rectangles from cellRect, which are in viewport
    // coordinates, place the editor directly over a cell; placeEditor moves it again whenever the
    // grid reports that cells moved.
    Text1 = new PlainTextBox(Grid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(tr("Text of the chosen cell"));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setTabChangesFocus(true);
    Text1->document()->setDocumentMargin(1);
    Text1->setFont(Grid1->font());
    // Black text on white to start; loadCell replaces these with the loaded cell's own colours.
    setEditorColor(QPalette::Text, 0);
    setEditorColor(QPalette::Base, White);

    cmdRowPlus = button(QStringLiteral("+"), QStringLiteral("cmdRowPlus"), this);
    cmdRowMinus = button(QStringLiteral("-"), QStringLiteral("cmdRowMinus"), this);
    cmdColPlus = button(QStringLiteral("+"), QStringLiteral("cmdColPlus"), this);
    cmdColMinus = button(QStringLiteral("-"), QStringLiteral("cmdColMinus"), this);
    cmdRowPlus->setAccessibleName(tr("Add a row"));
    cmdRowMinus->setAccessibleName(tr("Remove the last row"));
    cmdColPlus->setAccessibleName(tr("Add a column"));
    cmdColMinus->setAccessibleName(tr("Remove the last column"));
    for (QPushButton *sizeButton : {cmdRowPlus, cmdRowMinus, cmdColPlus, cmdColMinus})
        sizeButton->setToolTip(sizeButton->accessibleName());
    Label14 = new QLabel(this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));

    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems({"8", "10", "12", "14", "18", "24", "36"});
    // Starts on "12", the size the grid gives its own font.
    Combo2->setCurrentIndex(2);
    auto *fontSizeLabel = new QLabel(tr("Font Size"), this);
    fontSizeLabel->setBuddy(Combo2);

    Command1 = button(QStringLiteral("Text Color"), QStringLiteral("Command1"), this);
    // The colour buttons start disabled; setTextColorAllowed and setTransparentBackgrounds enable
    // them, the second matching m_transparent starting as true.
    Command1->setEnabled(false);
    Command6 = button(QStringLiteral("Back Color"), QStringLiteral("Command6"), this);
    Command6->setEnabled(false);
    Command2 = button(QStringLiteral("Image"), QStringLiteral("Command2"), this);
    Check1 = new QCheckBox(QStringLiteral("Retain Info On Exit"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);

    auto *controls = new QGridLayout;
    controls->addWidget(new QLabel(tr("Rows"), this), 0, 0);
    controls->addWidget(Label14, 0, 1);
    controls->addWidget(cmdRowPlus, 0, 2);
    controls->addWidget(cmdRowMinus, 0, 3);
    controls->addWidget(new QLabel(tr("Columns"), this), 1, 0);
    controls->addWidget(Label15, 1, 1);
    controls->addWidget(cmdColPlus, 1, 2);
    controls->addWidget(cmdColMinus, 1, 3);
    controls->addWidget(fontSizeLabel, 0, 4);
    controls->addWidget(Combo2, 1, 4);
    controls->addWidget(Command1, 0, 5);
    controls->addWidget(Command6, 1, 5);
    controls->addWidget(Command2, 0, 6);
    controls->addWidget(Check1, 1, 6);
    controls->setColumnStretch(7, 1);
    for (QPushButton *sizeButton : {cmdRowPlus, cmdRowMinus, cmdColPlus, cmdColMinus})
        sizeButton->setFixedWidth(sizeButton->fontMetrics().height() * 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(Grid1, 1);

    // A cell is loaded both when pressed and when it becomes current, so pressing the cell that is
    // already current reloads it too.
    connect(Grid1, &QAbstractItemView::pressed, this, &TableCellsPage::loadCell);
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TableCellsPage::loadCell);
    // released shows and focuses the editor; cellsMoved, sent on scrolling, resizing and row or
    // column changes, keeps the editor over the current cell.
    connect(Grid1, &TableGrid::released, this, &TableCellsPage::mouseReleased);
    connect(Grid1, &TableGrid::cellsMoved, this, &TableCellsPage::placeEditor);
    connect(Text1, &QPlainTextEdit::textChanged, this, &TableCellsPage::editorChanged);
    // activated fires only for the user's choices, not for the setCurrentIndex calls made while a
    // cell is loaded.
    connect(Combo2, &QComboBox::activated, this, &TableCellsPage::fontSizeChosen);
    connect(Command1, &QPushButton::clicked, this, &TableCellsPage::chooseTextColor);
    connect(Command6, &QPushButton::clicked, this, &TableCellsPage::chooseBackColor);
    connect(Command2, &QPushButton::clicked, this, &TableCellsPage::choosePicture);
    connect(cmdRowPlus, &QPushButton::clicked, this, &TableCellsPage::addRow);
    connect(cmdRowMinus, &QPushButton::clicked, this, &TableCellsPage::removeRow);
    connect(cmdColPlus, &QPushButton::clicked, this, &TableCellsPage::addColumn);
    connect(cmdColMinus, &QPushButton::clicked, this, &TableCellsPage::removeColumn);

    Label14->setNum(table().rows());
    Label15->setNum(table().columns());
    placeEditor();
}

const TableModel &TableCellsPage::table() const
{
    return Grid1->table();
}

void TableCellsPage::loadCell(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const TableCell &cell = Grid1->cells().cell(index);
    // setPlainText below emits textChanged; without the flag editorChanged would write this cell's
    // text into every selected cell.
    m_syncingCell = true;
    QFont font = Text1->font();
    font.setPointSizeF(cell.fontSize);
    Text1->setFont(font);
    // Sizes below the smallest list entry leave the combo on its previous entry, though the
    // editor's font still takes the cell's exact size.
    if (const QString entry = fontSizeEntry(cell.fontSize); !entry.isEmpty())
        Combo2->setCurrentIndex(Combo2->findText(entry));

    if (cell.isPicture()) {
        Text1->hide();
    } else {
        Text1->show();
        // While text colours are not allowed the editor keeps the black that setTextColorAllowed
        // gave it.
        if (Command1->isEnabled())
            setEditorColor(QPalette::Text, cell.foreColor);
        // Transparent backgrounds show white whatever colour the cell stores; a cell without a
        // colour shows white too.
        setEditorColor(QPalette::Base, m_transparent ? White : cell.backColor.value_or(White));
        placeEditor();
        Text1->setPlainText(cell.text);
        // All text is selected so that typing replaces the cell's text.
        Text1->selectAll();
    }
    m_syncingCell = false;
}

void TableCellsPage::mouseReleased()
{
    const QModelIndex current = Grid1->currentIndex();
    // Nothing happens for picture cells or when there is no current cell; otherwise the editor,
    // hidden by a size change or a colour rule, comes back and takes focus.
    if (!current.isValid() || Grid1->cells().cell(current).isPicture())
        return;
    Text1->show();
    Text1->setFocus(Qt::MouseFocusReason);
}

void TableCellsPage::placeEditor()
{
    const QModelIndex current = Grid1->currentIndex();
    // Exactly over the cell: reaching past its right border would hide the start of the
    // next cell's text.
    if (current.isValid())
        Text1->setGeometry(Grid1->cellRect(current));
}

void TableCellsPage::setEditorColor(QPalette::ColorRole role, ColorValue color)
{
    QPalette palette = Text1->palette();
    palette.setColor(role, toQColor(color));
    Text1->setPalette(palette);
}

void TableCellsPage::editorChanged()
{
    if (m_syncingCell)
        return;
    const QString text = Text1->toPlainText();
    // The editor's whole text is copied into each selected cell, so with three cells selected
    // typing one letter gives all three the same text.
    Grid1->cells().changeCells(Grid1->selectedCells(), [&text](TableCell &cell) { cell.text = text; });
}

void TableCellsPage::fontSizeChosen(int entry)
{
    if (m_syncingCell || entry < 0)
        return;
    // The chosen entry's text, such as "14", becomes the size of the editor's font and of every
    // selected cell.
    const double size = numericValue(Combo2->itemText(entry));
    QFont font = Text1->font();
    font.setPointSizeF(size);
    Text1->setFont(font);
    Grid1->cells().changeCells(Grid1->selectedCells(), [size](TableCell &cell) { cell.fontSize = size; });
}

std::optional<ColorValue> TableCellsPage::pickColor()
{
    // The colour dialog opens on the colour picked last.
    const std::optional<ColorValue> color = Prompter::current().pickColor(m_pickerColor);
    // The remembered colour starts as 0 and is shared by text and background picks; a cancelled
    // dialog gives no colour and leaves it unchanged.
    if (color)
        m_pickerColor = *color;
    return color;
}

void TableCellsPage::chooseTextColor()
{
    const std::optional<ColorValue> color = pickColor();
    if (!color)
        return;
    setEditorColor(QPalette::Text, *color);
    Grid1->cells().changeCells(Grid1->selectedCells(), [&color](TableCell &cell) { cell.foreColor = *color; });
}

void TableCellsPage::chooseBackColor()
{
    const std::optional<ColorValue> color = pickColor();
    if (!color)
        return;
    setEditorColor(QPalette::Base, *color);
    Grid1->cells().changeCells(Grid1->selectedCells(), [&color](TableCell &cell) { cell.backColor = *color; });
}

void TableCellsPage::choosePicture()
{
    const QString filter = QStringLiteral("Image Files (*.GIF;*.JPG;*.BMP)|*.GIF;*.JPG;*.BMP");
    const QStringList picked = Prompter::current().openFiles(window()->windowTitle(), filter, m_host.siteFolder(), false);
    const QModelIndex current = Grid1->currentIndex();
    if (picked.isEmpty() || !current.isValid())
        return;
    const QPixmap picture(picked.first());
    if (picture.isNull())
        return;
    // The picture goes to the current cell alone, whatever else is selected.
    Grid1->cells().setPicture(current, QFileInfo(picked.first()).fileName(), picture);
    // The model has cleared the cell's text, so the editor is hidden rather than left showing the
    // old text.
    Text1->hide();
}

void TableCellsPage::setTextColorAllowed(bool allowed)
{
    Command1->setEnabled(allowed);
    if (allowed)
        return;
    // Allowing colours again restores none of them: every cell, not only the selected ones, stays
    // black until colours are picked anew.
    Grid1->cells().changeAllCells([](TableCell &cell) { cell.foreColor = 0; });
    setEditorColor(QPalette::Text, 0);
    Text1->hide();
}

void TableCellsPage::setTransparentBackgrounds(bool transparent)
{
    // The colours chosen stay stored; they only stop being written.
    m_transparent = transparent;
    Command6->setEnabled(!transparent);
}

void TableCellsPage::CheckArrays()
{
    // Pictures are dropped from every cell, both the pixmaps the grid shows and the names the
    // cells store; the counters are then read from the table.
    Grid1->cells().clearPictures();
    Label14->setNum(table().rows());
    Label15->setNum(table().columns());
}

void TableCellsPage::importCells(int rows, int columns, const std::function<QString(int, int)> &text)
{
    Grid1->cells().replaceCells(rows, columns, text);
    CheckArrays();
    // With zero rows or columns index(0, 0) is invalid and loadCell returns at once, leaving the
    // controls as they were.
    const QModelIndex first = Grid1->cells().index(0, 0);
    Grid1->setCurrentIndex(first);
    loadCell(first);
}

void TableCellsPage::addRow()
{
    Grid1->cells().appendRow();
    sizeChanged();
}

void TableCellsPage::removeRow()
{
    // The model keeps at least one row; at one row this removes nothing.
    Grid1->cells().removeLastRow();
    sizeChanged();
}

void TableCellsPage::addColumn()
{
    Grid1->cells().appendColumn();
    sizeChanged();
}

void TableCellsPage::removeColumn()
{
    Grid1->cells().removeLastColumn();
    sizeChanged();
}

void TableCellsPage::sizeChanged()
{
    // Also when "-" found nothing to remove.
    Label14->setNum(table().rows());
    Label15->setNum(table().columns());
    Text1->hide();
}
