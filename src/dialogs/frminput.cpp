/*
 * Builds the form input dialog from three parts. A column of twelve radio buttons picks the
 * control kind, and a stack of panels shows the fields for that kind. A shared panel below holds
 * the name, ID, class, title, access key and disabled flag that every kind carries. Choosing a
 * kind through the button group swaps the stacked page and, for file fields, hides the rows they
 * lack. fields() reads every widget into one InputFields, whichever panel is showing, so values
 * typed on a panel that is later hidden are still carried along.
 */
#include "frminput.h"

#include "dialogfields.h"
#include "rowgrid.h"

#include "platform/plaintextbox.h"
#include "textengine/linebreaks.h"
#include "toolhost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// Creates a named panel and appends it to the stack. Call order sets page order, but kindChosen
// picks pages by widget, not by index.
QWidget *stackedPanel(const char *name, QStackedWidget *stack)
{
    QWidget *widget = panel(QString::fromLatin1(name), stack);
    stack->addWidget(widget);
    return widget;
}

} // namespace

frmInput::frmInput(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Form Input"), parent)
{
    setObjectName(QStringLiteral("frmInput"));

    m_kinds = new QButtonGroup(this);
    // Each option's button id is its InputFields kind, so checkedId() in fields() converts
    // straight back to a Kind.
    QGroupBox *kinds = optionColumn(m_kinds,
                                    {
                                        {Option11, "Option11", "Button", InputFields::Button},
                                        {Option1, "Option1", "Chec&kbox", InputFields::Checkbox},
                                        {Option12, "Option12", "File Search", InputFields::FileSearch},
                                        {Option2, "Option2", "&Hidden", InputFields::Hidden},
                                        {Option3, "Option3", "&Image", InputFields::Image},
                                        {Option10, "Option10", "&Listbox", InputFields::Listbox},
                                        {Option4, "Option4", "&Password", InputFields::Password},
                                        {Option5, "Option5", "&Radio", InputFields::Radio},
                                        {Option6, "Option6", "R&eset", InputFields::Reset},
                                        {Option7, "Option7", "&Submit", InputFields::Submit},
                                        {Option8, "Option8", "&Text", InputFields::Text},
                                        {Option9, "Option9", "Textbo&x", InputFields::Textbox},
                                    },
                                    this);

    m_panels = new QStackedWidget(this);
    buildKindPanels();

    auto *right = new QVBoxLayout;
    right->addWidget(m_panels, 1);
    right->addWidget(buildCommonPanel());
    auto *columns = new QHBoxLayout;
    columns->addWidget(kinds);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));

    // idToggled fires both for the button turned off and for the one turned on; only the one
    // turned on switches the panel.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        if (checked)
            kindChosen(InputFields::Kind(kind));
    });
    // Trims the access key to one character as the user types or pastes.
    connect(txtAccess, &QLineEdit::textChanged, this, &frmInput::keepOneAccessKey);
    // Checked after the connection so kindChosen runs and shows Picture6. Otherwise the stack
    // would stay on its first-added page, Picture1, while Button is the checked kind.
    Option11->setChecked(true);
    setFirstField(Option11);
}

QWidget *frmInput::buildCommonPanel()
{
    auto *common = new QWidget(this);
    common->setObjectName(QStringLiteral("Picture10"));
    auto *form = new QFormLayout(common);
    // No margins, so the shared rows line up with the margin-free kind panels above.
    form->setContentsMargins({});
    txtName = lineEdit(QStringLiteral("txtName"), common);
    txtID = lineEdit(QStringLiteral("txtID"), common);
    txtClass = lineEdit(QStringLiteral("txtClass"), common);
    txtTitle = lineEdit(QStringLiteral("txtTitle"), common);
    txtAccess = lineEdit(QStringLiteral("txtAccess"), common);
    chkDisabled = checkBox(QStringLiteral("chkDisabled"), tr("Input Disa&bled"), common);
    addRow(form, tr("&Name"), txtName);
    addRow(form, tr("I&D"), txtID);
    addRow(form, tr("Cl&ass"), txtClass);
    addRow(form, tr("Title"), txtTitle);
    addRow(form, tr("Accesske&y"), txtAccess);
    form->addRow(chkDisabled);
    return common;
}

void frmInput::buildKindPanels()
{
    // Installs a margin-free form layout on the given panel and returns it for adding rows.
    const auto formOf = [](QWidget *widget) {
        auto *form = new QFormLayout(widget);
        form->setContentsMargins({});
        return form;
    };

    Picture1 = stackedPanel("Picture1", m_panels);
    QFormLayout *checkbox = formOf(Picture1);
    Text2 = lineEdit(QStringLiteral("Text2"), Picture1);
    Check1 = checkBox(QStringLiteral("Check1"), tr("Checked"), Picture1);
    addRow(checkbox, tr("&Value"), Text2);
    checkbox->addRow(Check1);

    Picture2 = stackedPanel("Picture2", m_panels);
    Text4 = lineEdit(QStringLiteral("Text4"), Picture2);
    addRow(formOf(Picture2), tr("&Value"), Text4);

    Picture3 = stackedPanel("Picture3", m_panels);
    QFormLayout *image = formOf(Picture3);
    Combo1 = editableCombo(QStringLiteral("Combo1"), {"TOP", "MIDDLE", "BOTTOM"}, {}, Picture3);
    Text6 = lineEdit(QStringLiteral("Text6"), Picture3);
    addRow(image, tr("Ali&gnment"), Combo1);
    addRow(image, tr("I&mage Source"), Text6);

    Picture4 = stackedPanel("Picture4", m_panels);
    QFormLayout *list = formOf(Picture4);
    cboListSize = editableCombo(QStringLiteral("cboListSize"), numbers(1, 10, 1), QStringLiteral("1"), Picture4);
    chkMultiple = checkBox(QStringLiteral("chkMultiple"), tr("Allow &Multiple Selections"), Picture4);
    // Two columns, the shown text and then the value; fields() reads each row's first two cells as
    // one option.
    options = new RowGrid({QStringLiteral("Grid1"), QStringLiteral("txtChange"), QStringLiteral("cmdListPlus"),
                           QStringLiteral("cmdListMinus")},
                          2, Picture4);
    options->setColumnLabels({tr("Text Displayed"), tr("Value")});
    options->setColumnWidths({2500, 1270});
    addRow(list, tr("Si&ze"), cboListSize);
    list->addRow(chkMultiple);
    list->addRow(options);

    Picture5 = stackedPanel("Picture5", m_panels);
    QFormLayout *radio = formOf(Picture5);
    Text13 = lineEdit(QStringLiteral("Text13"), Picture5);
    Text12 = lineEdit(QStringLiteral("Text12"), Picture5);
    addRow(radio, tr("Text Displayed"), Text13);
    addRow(radio, tr("&Value"), Text12);

    Picture6 = stackedPanel("Picture6", m_panels);
    Text15 = lineEdit(QStringLiteral("Text15"), Picture6);
    addRow(formOf(Picture6), tr("B&utton Label"), Text15);

    Picture8 = stackedPanel("Picture8", m_panels);
    // Kept as a member so kindChosen can hide the maximum length and value rows for file fields.
    m_textFieldRows = formOf(Picture8);
    Text19 = lineEdit(QStringLiteral("Text19"), Picture8);
    Text20 = lineEdit(QStringLiteral("Text20"), Picture8);
    Text21 = lineEdit(QStringLiteral("Text21"), Picture8);
    addRow(m_textFieldRows, tr("&Width (In Spaces)"), Text19);
    addRow(m_textFieldRows, tr("&Maximum Length"), Text20);
    addRow(m_textFieldRows, tr("&Value"), Text21);

    Picture9 = stackedPanel("Picture9", m_panels);
    QFormLayout *area = formOf(Picture9);
    Text23 = lineEdit(QStringLiteral("Text23"), Picture9);
    Text24 = lineEdit(QStringLiteral("Text24"), Picture9);
    // Multi-line box where Tab moves focus instead of inserting a tab, so keyboard users can leave
    // it.
    Text26 = new PlainTextBox(Picture9);
    Text26->setObjectName(QStringLiteral("Text26"));
    Text26->setTabChangesFocus(true);
    addRow(area, tr("&Width (In Characters)"), Text23);
    addRow(area, tr("Hei&ght (In Characters)"), Text24);
    addRow(area, tr("&Value"), Text26);
}

// Maps each kind to its page. Button, Reset and Submit share Picture6, which is also the starting
// value. File Search, Password and Text share Picture8.
void frmInput::kindChosen(InputFields::Kind kind)
{
    QWidget *shown = Picture6;
    switch (kind) {
    case InputFields::Checkbox: shown = Picture1; break;
    case InputFields::Hidden: shown = Picture2; break;
    case InputFields::Image: shown = Picture3; break;
    case InputFields::Listbox: shown = Picture4; break;
    case InputFields::Radio: shown = Picture5; break;
    case InputFields::FileSearch:
    case InputFields::Password:
    case InputFields::Text: shown = Picture8; break;
    case InputFields::Textbox: shown = Picture9; break;
    case InputFields::Button:
    case InputFields::Reset:
    case InputFields::Submit: break;
    }
    m_panels->setCurrentWidget(shown);
    // A file field has a width and nothing else.
    const bool lengthAndValue = kind != InputFields::FileSearch;
    m_textFieldRows->setRowVisible(Text20, lengthAndValue);
    m_textFieldRows->setRowVisible(Text21, lengthAndValue);
}

// Keeps only what firstCharacter returns; when that is as long as the box's text, nothing changes.
// That check also ends the textChanged call that setText below triggers. Example: if the box holds
// "ab" and firstCharacter gives "a", the box becomes "a" with the cursor after it.
void frmInput::keepOneAccessKey()
{
    const QString key = firstCharacter(txtAccess->text());
    if (key.size() == txtAccess->text().size())
        return;
    txtAccess->setText(key);
    txtAccess->setCursorPosition(int(key.size()));
}

// Reads every panel, shown or not. The kind is the checked button's id, which the constructor's
// option list set to the matching Kind.
InputFields frmInput::fields() const
{
    InputFields f;
    f.kind = InputFields::Kind(m_kinds->checkedId());
    f.name = txtName->text();
    f.id = txtID->text();
    f.styleClass = txtClass->text();
    f.title = txtTitle->text();
    f.accessKey = txtAccess->text();
    f.disabled = chkDisabled->checkState();
    f.checkboxValue = Text2->text();
    f.checked = Check1->checkState();
    f.hiddenValue = Text4->text();
    f.align = Combo1->currentText();
    f.source = Text6->text();
    f.listSize = cboListSize->currentText();
    f.multiple = chkMultiple->checkState();
    f.options.clear();
    // row.value gives an empty string for a missing column, so a short row still yields an option,
    // with empty text or value.
    for (const QStringList &row : options->rowTexts())
        f.options.append({row.value(0), row.value(1)});
    f.radioText = Text13->text();
    f.radioValue = Text12->text();
    f.buttonLabel = Text15->text();
    f.width = Text19->text();
    f.maxLength = Text20->text();
    f.value = Text21->text();
    f.columns = Text23->text();
    f.rows = Text24->text();
    // The text area's line breaks are converted by toCrLf before being handed on.
    f.areaText = toCrLf(Text26->toPlainText());
    return f;
}

// Re-enables the host's main window once the dialog unloads.
void frmInput::unloaded()
{
    host().setMainWindowEnabled(true);
}
