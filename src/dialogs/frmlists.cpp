/*
 * Builds the list builder. Five radio buttons choose the list kind, a numbering panel holds the
 * start number and numbering style, and a row grid holds the items. A Text Color button colours
 * the selected cells. Choosing a kind sets the grid's column widths from a two-entry list for
 * definition lists, or a one-entry list otherwise, and shows the numbering panel only for ordered
 * lists. fields() treats a grid with more than one column as holding terms with definitions.
 */
#include "frmlists.h"

#include "cellgridview.h"
#include "dialogfields.h"
#include "rowgrid.h"
#include "rowgridmodel.h"

#include "platform/prompter.h"
#include "platform/windowfit.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// Column widths in twips: a term beside its definition, or one column of items.
const QList<int> DefinitionColumns = {1310, 2550};
// Same total as the two definition columns, 1310 + 2550 = 3860, so the grid keeps its width when
// the kind changes.
const QList<int> ItemColumn = {3860};

} // namespace

frmLists::frmLists(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("The List Builder"), parent)
{
    setObjectName(QStringLiteral("frmLists"));

    m_kinds = new QButtonGroup(this);
    QGroupBox *kinds = optionColumn(m_kinds,
                                    {
                                        {Option1, "Option1", "&Definition List", ListFields::Definition},
                                        {Option2, "Option2", "Orde&red List", ListFields::Ordered},
                                        {Option3, "Option3", "&UnOrdered List", ListFields::Unordered},
                                        {Option4, "Option4", "&Itemized List", ListFields::Menu},
                                        {Option5, "Option5", "Director&y List", ListFields::Directory},
                                    },
                                    this);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto *numbering = new QFormLayout(Picture1);
    numbering->setContentsMargins({});
    Text3 = lineEdit(QStringLiteral("Text3"), Picture1);
    List1 = new QListWidget(Picture1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->addItems(listNumberingNames());
    WindowFit::showAllItems(*List1);
    Label4 = new QLabel(Picture1);
    Label4->setObjectName(QStringLiteral("Label4"));
    addRow(numbering, tr("&Starting Number"), Text3);
    addRow(numbering, tr("&Type:"), List1);
    // Label4 echoes the selected numbering name through the currentTextChanged connection below.
    numbering->addRow(Label4);

    rows = new RowGrid({QStringLiteral("Grid1"), QStringLiteral("Text1"), QStringLiteral("cmdPlus"),
                        QStringLiteral("cmdMinus")},
                       1, this);
    rows->grid->setAccessibleName(tr("List items"));
    rows->setRowsCaption(tr("Number Of Rows"));
    // Block selection and per-cell colours let Text Color paint several selected cells at once,
    // each cell keeping its own colour.
    rows->allowBlockSelection();
    rows->showCellColors();

    Command3 = button(QStringLiteral("Command3"), tr("Te&xt Color"), this);
    Label5 = new QLabel(tr("No Colors Set"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto *colors = new QHBoxLayout;
    colors->addWidget(Command3);
    colors->addWidget(Label5, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(kinds);
    left->addWidget(Picture1);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(rows, 1);
    right->addLayout(colors);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));

    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        if (checked)
            kindChosen(ListFields::Kind(kind));
    });
    connect(List1, &QListWidget::currentTextChanged, Label4, &QLabel::setText);
    connect(Command3, &QPushButton::clicked, this, &frmLists::pickTextColor);

    // Checked after the connections, so kindChosen runs: one item column, numbering panel shown.
    // The start number 1 and the regular numbering row are set afterwards.
    Option2->setChecked(true);
    Text3->setText(QStringLiteral("1"));
    List1->setCurrentRow(ListFields::RegularNumbers);
    // Focus starts in the grid's cell editor rather than on the kind buttons.
    setFirstField(rows->editor);
}

void frmLists::kindChosen(ListFields::Kind kind)
{
    // Only Definition gets two columns; every other kind, Ordered included, uses the single item
    // column.
    rows->setColumnWidths(kind == ListFields::Definition ? DefinitionColumns : ItemColumn);
    Picture1->setVisible(kind == ListFields::Ordered);
}

void frmLists::pickTextColor()
{
    // Opens on the last picked colour; cancelling leaves the cells, UseItemColors and Label5
    // unchanged.
    const std::optional<ColorValue> color = Prompter::current().pickColor(m_pickerColor);
    if (!color)
        return;
    m_pickerColor = *color;
    rows->colorSelectedCells(*color);
    // Set here and nowhere else in this code, so once a colour is applied the flag stays true.
    UseItemColors = true;
    Label5->setText(tr("Using Selected Colors"));
}

ListFields frmLists::fields() const
{
    ListFields f;
    f.kind = ListFields::Kind(m_kinds->checkedId());
    f.start = Text3->text();
    // The numbering is handed on as the selected row index, the same index the constructor selects
    // with RegularNumbers.
    f.numbering = List1->currentRow();
    f.useItemColors = UseItemColors;
    f.items.clear();
    const RowGridModel &cells = rows->cells();
    // A second column marks a definition list: each row's first cell is the term and the second
    // its definition, each with its own colour. Example: a two-column grid with 3 rows gives 3
    // items, each carrying a definition.
    const bool definitions = cells.columnCount() > 1;
    // Every row becomes an item, empty rows included.
    for (int r = 0; r < cells.rowCount(); ++r) {
        ListItem item{cells.text(r, 0), {}, cells.cell(r, 0).color};
        if (definitions) {
            item.definition = cells.text(r, 1);
            item.definitionColor = cells.cell(r, 1).color;
        }
        f.items.append(item);
    }
    return f;
}
