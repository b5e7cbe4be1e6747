/*
 * Lays out the table builder's settings page as a grid of captioned editable combos, line edits
 * and check boxes, with a WebTV group holding the gradient and transparency fields, and reads them
 * back into a TableSettings through settings(). Every text field is free text: settings() copies
 * currentText() or text() unchanged, and each check box passes its Qt::CheckState. Both Set Color
 * buttons go through pickColorInto, which starts the colour dialog on the colour in m_pickerColor
 * and writes the HtmlColor text of the new pick into the field that button serves.
 */
#include "tablesettingspage.h"

#include "dialogs/dialogfields.h"
#include "dialogs/tagmarkup.h"
#include "formats/htmlcolor.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DialogFields::numbers;

namespace {

// Unlike DialogFields::editableCombo, this one keeps the combo's completer and selects the listed
// item that matches text.
QComboBox *editableCombo(const QString &name, const QStringList &items, const QString &text, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    DialogFields::liftLengthLimit(combo->lineEdit());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // indexOf gives -1 for an empty or unlisted text, leaving no item picked.
    combo->setCurrentIndex(items.indexOf(text));
    // Comes after the index change, which would otherwise replace the box's text with the item's.
    combo->setEditText(text);
    return combo;
}

// Caption first, then object name: the reverse of DialogFields::checkBox.
QCheckBox *checkBox(const QString &caption, const QString &name, bool ticked, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(ticked);
    return box;
}

QPushButton *setColorButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("Set Color"), parent);
    button->setObjectName(name);
    // Not auto-default, so Enter pressed while the button has focus does not open the colour
    // dialog.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TableSettingsPage::TableSettingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture5"));
    const QStringList alignments = {"LEFT", "CENTER", "RIGHT"};
    // "0" to "10" in steps of one, then 20, 30, 50 and 100.
    const QStringList spacings = numbers(0, 10, 1) + QStringList{"20", "30", "50", "100"};

    Combo1 = editableCombo(QStringLiteral("Combo1"), alignments, {}, this);
    Combo8 = editableCombo(QStringLiteral("Combo8"), numbers(0, 9, 1), {}, this);
    Combo3 = editableCombo(QStringLiteral("Combo3"), htmlColorNames(), {}, this);
    Command5 = setColorButton(QStringLiteral("Command5"), this);
    // "3" and, below, "2" match the TableSettings defaults for padding and spacing.
    Combo10 = editableCombo(QStringLiteral("Combo10"), spacings, QStringLiteral("3"), this);
    Combo9 = editableCombo(QStringLiteral("Combo9"), spacings, QStringLiteral("2"), this);
    Combo4 = editableCombo(QStringLiteral("Combo4"),
                           {"VOID", "ABOVE", "BELOW", "HSIDES", "LHS", "RHS", "VSIDES", "BOX", "BORDER"}, {}, this);
    Combo6 = editableCombo(QStringLiteral("Combo6"), {"NONE", "GROUPS", "ROWS", "COLS", "ALL"}, {}, this);
    Check3 = checkBox(QStringLiteral("Percentage Width"), QStringLiteral("Check3"), false, this);
    QStringList percentages;
    // Twelve entries, "10%" to "120%".
    for (int n = 10; n <= 120; n += 10)
        percentages << QString::number(n) + u'%';
    Combo11 = editableCombo(QStringLiteral("Combo11"), percentages, QStringLiteral("100%"), this);
    // No label sits beside this combo, since its check box takes the caption column, so its name
    // for readers is set by hand.
    Combo11->setAccessibleName(tr("Table Width"));
    Text9 = DialogFields::lineEdit(QStringLiteral("Text9"), this);
    Combo5 = editableCombo(QStringLiteral("Combo5"), alignments, QStringLiteral("LEFT"), this);
    Combo7 = editableCombo(QStringLiteral("Combo7"), {"TOP", "MIDDLE", "BOTTOM", "BASELINE"}, QStringLiteral("TOP"), this);
    chkRowHeight = checkBox(QStringLiteral("Include Cell Height Information"), QStringLiteral("chkRowHeight"), false, this);
    // Ticked at start, matching the transparent-backgrounds default in TableSettings.
    Check2 = checkBox(QStringLiteral("Transparent Cell Backgrounds"), QStringLiteral("Check2"), true, this);
    Check4 = checkBox(QStringLiteral("Text Color"), QStringLiteral("Check4"), false, this);

    auto *webTV = new QGroupBox(QStringLiteral("WebTV"), this);
    // Nineteen angles, "-90" to "90" in steps of ten.
    txtTVAngle = editableCombo(QStringLiteral("txtTVAngle"), numbers(-90, 90, 10), {}, webTV);
    txtTVColor = DialogFields::lineEdit(QStringLiteral("txtTVColor"), webTV);
    Command7 = setColorButton(QStringLiteral("Command7"), webTV);
    // Two buttons read "Set Color": readers hear which colour each one sets.
    Command5->setAccessibleName(tr("Set Border Color"));
    Command7->setAccessibleName(tr("Set Gradient Color"));
    // Eleven values, "0" to "100" in steps of ten.
    cboTVTrans = editableCombo(QStringLiteral("cboTVTrans"), numbers(0, 100, 10), {}, webTV);
    auto *tvLayout = new QGridLayout(webTV);
    const auto addTVRow = [webTV, tvLayout](int row, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, webTV);
        // The buddy ties each caption to its field within the group.
        label->setBuddy(field);
        tvLayout->addWidget(label, row, 0);
        tvLayout->addWidget(field, row, 1);
    };
    addTVRow(0, tr("Gradient Angle"), txtTVAngle);
    addTVRow(1, tr("Gradient Color"), txtTVColor);
    // The button sits in a third column, beside the colour field.
    tvLayout->addWidget(Command7, 1, 2);
    addTVRow(2, tr("Transparency"), cboTVTrans);

    // Columns 0 to 2 hold the table attributes, columns 3 and 4 the cell attributes and the WebTV
    // group.
    auto *layout = new QGridLayout(this);
    const auto addRow = [this, layout](int row, int column, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        layout->addWidget(label, row, column);
        layout->addWidget(field, row, column + 1);
    };
    addRow(0, 0, tr("Alignment"), Combo1);
    addRow(1, 0, tr("Border Size"), Combo8);
    addRow(2, 0, tr("Border Color"), Combo3);
    // Beside the border colour field, in the column the captions leave free.
    layout->addWidget(Command5, 2, 2);
    addRow(3, 0, tr("Cell Padding"), Combo10);
    addRow(4, 0, tr("Cell Spacing"), Combo9);
    addRow(5, 0, tr("Frame"), Combo4);
    addRow(6, 0, tr("Rules"), Combo6);
    // The check box takes the caption column, with the width it switches on beside it.
    layout->addWidget(Check3, 7, 0);
    layout->addWidget(Combo11, 7, 1);
    addRow(0, 3, tr("Table Title"), Text9);
    addRow(1, 3, tr("Text Alignment"), Combo5);
    addRow(2, 3, tr("Text Vertical Alignment"), Combo7);
    layout->addWidget(chkRowHeight, 3, 3, 1, 2);
    layout->addWidget(Check2, 4, 3, 1, 2);
    layout->addWidget(Check4, 5, 3, 1, 2);
    // The group spans rows 6 to 8 across both right-hand columns.
    layout->addWidget(webTV, 6, 3, 3, 2);
    // The empty stretching row below keeps the fields packed at the top.
    layout->setRowStretch(9, 1);

    // Each button's lambda names the field its picked colour goes into.
    connect(Command5, &QPushButton::clicked, this,
            [this] { pickColorInto([this](const QString &color) { Combo3->setEditText(color); }); });
    connect(Command7, &QPushButton::clicked, this,
            [this] { pickColorInto([this](const QString &color) { txtTVColor->setText(color); }); });
}

// A cancelled pick yields no colour: the field keeps its text and m_pickerColor its value.
void TableSettingsPage::pickColorInto(const std::function<void(const QString &)> &put)
{
    // The colour dialog opens on the colour picked last.
    if (const std::optional<ColorValue> color = Prompter::current().pickColor(m_pickerColor)) {
        m_pickerColor = *color;
        put(HtmlColor(*color));
    }
}

// Reads the widgets afresh on every call; nothing is kept between calls.
TableSettings TableSettingsPage::settings() const
{
    TableSettings s;
    s.alignment = Combo1->currentText();
    s.borderSize = Combo8->currentText();
    s.borderColor = Combo3->currentText();
    s.cellPadding = Combo10->currentText();
    s.cellSpacing = Combo9->currentText();
    s.frame = Combo4->currentText();
    s.rules = Combo6->currentText();
    s.gradientAngle = txtTVAngle->currentText();
    s.gradientColor = txtTVColor->text();
    s.transparency = cboTVTrans->currentText();
    s.percentageWidth = Check3->checkState();
    s.tableWidth = Combo11->currentText();
    s.title = Text9->text();
    s.textAlignment = Combo5->currentText();
    s.verticalAlignment = Combo7->currentText();
    s.includeHeights = chkRowHeight->checkState();
    s.transparentBackgrounds = Check2->checkState();
    s.textColor = Check4->checkState();
    return s;
}
