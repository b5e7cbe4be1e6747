/*
 * Builds the style sheet dialog and keeps the values being edited in a StyleSheetModel. The
 * constructor lays out one stacked panel per category, each holding a labelled editable combo for
 * every property of that category, plus three mode panels of which setMode shows one. In full
 * mode, valueEdited writes each combo edit into the model row of the List1 element currently
 * selected. Selecting another row pushes that row's values back into the combos through
 * showValues, and m_showingValues keeps those writes from echoing into the model. assemble turns
 * the model or the combos into markup according to the mode, and deliver hands it to the host.
 */
#include "css.h"

#include "dialogs/dialogfields.h"
#include "dialogs/toolhost.h"
#include "formats/htmlcolor.h"
#include "platform/accessiblenames.h"
#include "platform/enterkey.h"
#include "platform/prompter.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The combos sitting beside a colour button, and the button's name.
const struct { int property; const char *button; } ColorButtons[] = {
    {17, "Command10"}, {13, "Command9"}, {18, "Command4"}, {22, "Command5"},
    {23, "Command6"},  {26, "Command7"}, {30, "Command8"},
};

// Makes object names such as cboStyle_4 from a prefix and an index.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// An editable combo that keeps whatever is typed: suggestions pop up, but only a suggestion
// the user picks replaces the text, and no letter case is changed.
QComboBox *valueCombo(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    DialogFields::liftLengthLimit(combo->lineEdit());
    // With NoInsert, typed values never join the list, so the suggestions stay the offered ones.
    combo->setInsertPolicy(QComboBox::NoInsert);
    auto *completer = new QCompleter(combo->model(), combo);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    // Popup mode only lists the matches. Unlike inline completion, it does not write the rest of a
    // match into the line edit.
    completer->setCompletionMode(QCompleter::PopupCompletion);
    combo->setCompleter(completer);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

QIcon colorButtonIcon()
{
    // The four 6×6 quadrants cover the whole 12×12 pixmap, so none of its initial contents show
    // through.
    QPixmap pixmap(12, 12);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, 6, 6, Qt::red);
    painter.fillRect(6, 0, 6, 6, Qt::green);
    painter.fillRect(0, 6, 6, 6, Qt::blue);
    painter.fillRect(6, 6, 6, 6, Qt::yellow);
    return QIcon(pixmap);
}

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

CSS::CSS(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Style Sheet Editor"), parent)
{
    setObjectName(QStringLiteral("CSS"));
    auto *layout = new QVBoxLayout(this);

    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setAccessibleName(QStringLiteral("Category"));
    cboCategory->addItems(styleCategories());
    layout->addWidget(cboCategory);

    auto *body = new QHBoxLayout;
    categoryPanels = new QStackedWidget(this);
    // The stack is filled in category order, so the index of cboCategory is also the index of its
    // panel, which the connection below relies on.
    for (int category = 0; category < int(picStyle.size()); ++category)
        categoryPanels->addWidget(buildCategoryPanel(category));
    body->addWidget(categoryPanels, 1);

    auto *modes = new QVBoxLayout;
    picFull = buildFullPanel();
    picInline = buildInlinePanel();
    picInTag = buildInTagPanel();
    for (QWidget *panel : {picFull, picInline, picInTag})
        modes->addWidget(panel);
    modes->addStretch();
    body->addLayout(modes);
    layout->addLayout(body, 1);

    addOkCancel(layout, QStringLiteral("Command3"), QStringLiteral("Command2"));

    connect(cboCategory, &QComboBox::currentIndexChanged, categoryPanels, &QStackedWidget::setCurrentIndex);
    // Both are set explicitly because the combo already sits at 0 after addItems, and setting the
    // same index emits no change signal.
    cboCategory->setCurrentIndex(0);
    categoryPanels->setCurrentIndex(0);
    // The combo of property 0 also lists the host's installed fonts, after the values it was
    // offered when it was built.
    cboStyle[0]->addItems(host.installedFonts());
    setFirstField(cboCategory);

    // buildFullPanel has already put body in both List1 and the model, so selecting row 0 goes
    // through loadValues and shows body's values.
    List1->setCurrentRow(0);
    // Until this call all three mode panels are visible; from here on only the full panel shows.
    setMode(StyleSheetMode::Full);
}

QWidget *CSS::buildCategoryPanel(int category)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(indexed("picStyle", category));
    picStyle[size_t(category)] = panel;
    auto *grid = new QGridLayout(panel);
    // Columns 1 and 4 hold the combos, so they take the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    int slot = 0;
    // Properties are scanned in index order, and only those of this category are placed, so each
    // panel's slots count from zero.
    for (int p = 0; p < StylePropertyCount; ++p) {
        if (styleCategory(p) != category)
            continue;
        auto *label = new QLabel(styleProperties()[p], panel);
        label->setObjectName(indexed("lblStyle", p));
        QComboBox *combo = valueCombo(indexed("cboStyle", p), panel);
        combo->addItems(offeredStyleValues(p));
        // A current index of -1 together with empty edit text leaves the combo blank instead of
        // showing its first offered value.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        label->setBuddy(combo);
        lblStyle[size_t(p)] = label;
        cboStyle[size_t(p)] = combo;
        // Two columns of label, combo and colour button.
        const int row = slot / 2;
        // For example, slot 3 lands in row 1 at column 3: the label goes in column 3, the combo in
        // column 4, and any colour button in column 5.
        const int column = (slot % 2) * 3;
        grid->addWidget(label, row, column);
        grid->addWidget(combo, row, column + 1);
        ++slot;
        // p is captured by value, so each combo reports its own property index.
        connect(combo, &QComboBox::editTextChanged, this, [this, p](const QString &text) { valueEdited(p, text); });
    }
    // Colour buttons are added after every combo is placed, because addColorButton looks up the
    // grid cell of the property's combo.
    for (const auto &button : ColorButtons) {
        if (styleCategory(button.property) == category)
            addColorButton(panel, button.property, QString::fromLatin1(button.button));
    }
    // An empty stretching row below the last one keeps the rows packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return panel;
}

void CSS::addColorButton(QWidget *panel, int property, const QString &name)
{
    auto *grid = static_cast<QGridLayout *>(panel->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The combo's cell is found so that the button goes in the next column of the same row, beside
    // it.
    grid->getItemPosition(grid->indexOf(cboStyle[size_t(property)]), &row, &column, &rowSpan, &columnSpan);
    auto *button = new QPushButton(panel);
    button->setObjectName(name);
    button->setIcon(colorButtonIcon());
    button->setFixedSize(24, 22);
    button->setAutoDefault(false);
    button->setAccessibleName(QStringLiteral("Choose a colour for ") + styleProperties()[property]);
    grid->addWidget(button, row, column + 1);
    m_colorButtons[size_t(property)] = button;
    // Every colour button opens the picker at the last colour chosen through any of them, shared
    // through m_lastColor. Cancelling leaves both that colour and the combo as they were.
    connect(button, &QPushButton::clicked, this, [this, property] {
        const std::optional<ColorValue> color = Prompter::current().pickColor(m_lastColor);
        if (!color)
            return;
        m_lastColor = *color;
        // Setting the edit text emits editTextChanged, so in full mode the colour also reaches the
        // model through valueEdited.
        cboStyle[size_t(property)]->setEditText(HtmlColor(*color));
    });
}

QWidget *CSS::buildFullPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picFull"));
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);

    auto *elements = new QLabel(QStringLiteral("Elements"), panel);
    List1 = new QListWidget(panel);
    List1->setObjectName(QStringLiteral("List1"));
    List1->addItem(QStringLiteral("body"));
    AccessibleNames::nameByLabel(elements, List1);
    box->addWidget(elements);
    box->addWidget(List1, 1);

    auto *adding = new QHBoxLayout;
    txtAdd = DialogFields::lineEdit(QStringLiteral("txtAdd"), panel);
    txtAdd->setAccessibleName(QStringLiteral("Element to add"));
    Command1 = new QPushButton(QStringLiteral("&Add Tag"), panel);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    adding->addWidget(txtAdd, 1);
    adding->addWidget(Command1);
    box->addLayout(adding);

    cmdRemoveStyle = new QPushButton(QStringLiteral("Remove Element"), panel);
    cmdRemoveStyle->setObjectName(QStringLiteral("cmdRemoveStyle"));
    cmdRemoveStyle->setAutoDefault(false);
    box->addWidget(cmdRemoveStyle);

    // Both radio buttons have the panel as parent, so they exclude each other; assemble reads only
    // optWithStyle.
    optWithStyle = new QRadioButton(QStringLiteral("Include STYLE tags"), panel);
    optWithStyle->setObjectName(QStringLiteral("optWithStyle"));
    optWithStyle->setToolTip(QStringLiteral("Use for header style sheets"));
    optWithStyle->setChecked(true);
    optWithoutStyle = new QRadioButton(QStringLiteral("Do not include STYLE tags"), panel);
    optWithoutStyle->setObjectName(QStringLiteral("optWithoutStyle"));
    optWithoutStyle->setToolTip(QStringLiteral("Use for externally linked style sheets"));
    box->addWidget(optWithStyle);
    box->addWidget(optWithoutStyle);

    connect(List1, &QListWidget::currentRowChanged, this, &CSS::loadValues);
    connect(Command1, &QPushButton::clicked, this, &CSS::addTag);
    enterPresses(txtAdd, Command1);
    connect(cmdRemoveStyle, &QPushButton::clicked, this, &CSS::removeElement);
    // body goes into the model here as List1 gets it above, so List1 rows and model rows line up
    // from the start.
    m_styleValues.append(QStringLiteral("body"));
    return panel;
}

QWidget *CSS::buildInlinePanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picInline"));
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(titleLabel(QStringLiteral("Inline Style Sheet"), panel));
    auto *element = new QLabel(QStringLiteral("Element"), panel);
    txtInline = DialogFields::lineEdit(QStringLiteral("txtInline"), panel);
    txtInline->setText(QStringLiteral("div"));
    element->setBuddy(txtInline);
    box->addWidget(element);
    box->addWidget(txtInline);
    return panel;
}

QWidget *CSS::buildInTagPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picInTag"));
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(titleLabel(QStringLiteral("In-tag Style"), panel));
    // The in-tag mode has no fields of its own; assemble reads the category combos for it.
    return panel;
}

void CSS::setMode(StyleSheetMode mode)
{
    m_mode = mode;
    picFull->setVisible(mode == StyleSheetMode::Full);
    picInline->setVisible(mode == StyleSheetMode::Inline);
    picInTag->setVisible(mode == StyleSheetMode::InTag);
}

PropertyValues CSS::shownValues() const
{
    PropertyValues values;
    // For an editable combo, currentText is the typed text, so this returns what the user sees, in
    // any mode.
    for (int p = 0; p < StylePropertyCount; ++p)
        values[size_t(p)] = cboStyle[size_t(p)]->currentText();
    return values;
}

QString CSS::assemble() const
{
    // The full mode reads the model, and the other two read the combos as they are shown; only the
    // inline mode also takes the host's current selection.
    switch (m_mode) {
    case StyleSheetMode::Full:
        return fullStyleSheetMarkup(m_styleValues, optWithStyle->isChecked());
    case StyleSheetMode::Inline:
        return inlineStyleMarkup(txtInline->text(), shownValues(), host().activeSelection());
    case StyleSheetMode::InTag:
        return inTagStyleMarkup(shownValues());
    }
    // Reached only when m_mode holds a value outside the three enumerators.
    return {};
}

// The in-tag mode writes the selection itself.
void CSS::deliver(const QString &markup)
{
    if (m_mode == StyleSheetMode::InTag)
        host().replaceSelection(markup);
    else
        host().insertMarkup(markup);
}

void CSS::unloaded()
{
    m_styleValues.clear();
}

void CSS::valueEdited(int property, const QString &text)
{
    // The other modes read the combos themselves.
    if (m_mode != StyleSheetMode::Full || m_showingValues)
        return;
    // A List1 row index is used directly as the model row, which relies on addTag and
    // removeElement keeping the two in step.
    const int row = List1->currentRow();
    if (row < 0) {
        // A value belongs to an element: with none selected it cannot be set.
        if (!text.isEmpty())
            cboStyle[size_t(property)]->setEditText(QString());
        return;
    }
    m_styleValues.setValue(row, property, text);
}

void CSS::loadValues(int row)
{
    // The range check turns away -1, which List1 reports when it has no current row, and any row
    // the model does not hold.
    if (row >= 0 && row < m_styleValues.count())
        showValues(m_styleValues.rule(row).values);
}

void CSS::showValues(const PropertyValues &values)
{
    // Each setEditText emits editTextChanged, and the flag makes valueEdited ignore those edits,
    // so loading one row is never written back into the model.
    m_showingValues = true;
    for (int p = 0; p < StylePropertyCount; ++p)
        cboStyle[size_t(p)]->setEditText(values[size_t(p)]);
    m_showingValues = false;
}

void CSS::addTag()
{
    const QString element = txtAdd->text();
    // List1 gets a new row only when the model accepts the element; on refusal the typed text
    // stays in txtAdd.
    if (!m_styleValues.append(element))
        return;
    List1->addItem(element);
    txtAdd->clear();
}

void CSS::removeElement()
{
    const int row = List1->currentRow();
    if (row < 0)
        return;
    m_styleValues.remove(row);
    {
        // Taking the item would make a neighbour current and show its values.
        const QSignalBlocker blocker(List1);
        delete List1->takeItem(row);
        // With no row current, valueEdited refuses any non-empty value until the user picks an
        // element.
        List1->setCurrentRow(-1);
    }
    // The combos are blanked to match the missing selection; m_showingValues keeps these edits out
    // of the model.
    showValues({});
}

