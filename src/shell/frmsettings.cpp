/*
 * Builds the modal Settings dialog: a tab bar over a stacked layout of eight pages, each built by
 * its own method in tab order, with OK, Cancel and a Purge Settings box below. The constructor
 * builds every page, then fill copies a SettingsValues into the controls. values reads the same
 * controls back into a fresh SettingsValues, and purgeRequested reports the purge box. Unless a
 * purge is asked for, OK checks the read-back values with settingsProblem; on a problem it shows
 * the message and moves to the page and field at fault. Colours live on swatch buttons as a
 * property, and the custom bar grid is edited only through its cell box.
 */
#include "frmsettings.h"

#include "dialogs/dialogfields.h"
#include "formats/htmlcolor.h"
#include "platform/enterkey.h"
#include "platform/listentries.h"
#include "platform/passwordfield.h"
#include "platform/prompter.h"
#include "textengine/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// Tab order and page order: index 0 is Editor Settings and 7 is Preview Settings. Command2_Click
// uses these numbers to reach a field, and the constructor builds picOption in this order.
const char *const PageCaptions[] = {"Editor Settings", "SmartColor", "File Types", "Customizations", "FTP",
                                    "XML Helpers", "Document Type Definitions", "Preview Settings"};

// Where the browser picker starts when the field names no program yet.
const QString ProgramFolder = QStringLiteral("/usr/bin");

QString indexed(const char *name, int index)
{
    // Object names for controls kept in arrays: "cmdColor" and 2 give "cmdColor_2".
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

ColorValue swatchColor(const QWidget *swatch)
{
    // The colour is kept in the swatch's ColorProperty as an unsigned number, so it reads back
    // exactly as setSwatchColor stored it.
    return ColorValue(swatch->property(frmSettings::ColorProperty).toUInt());
}

void setSwatchColor(QWidget *swatch, ColorValue color)
{
    // Masked with CharFormat::ColorMask before it is stored, so values gives back the masked
    // colour. The same HtmlColor text fills the style sheet, the tooltip and the accessible
    // description.
    color &= CharFormat::ColorMask;
    swatch->setProperty(frmSettings::ColorProperty, color);
    const QString markup = HtmlColor(color);
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid palette(mid);").arg(markup));
    swatch->setToolTip(markup);
    swatch->setAccessibleDescription(markup);
}

// A patch of colour; one that is a button opens the colour picker.
QPushButton *makeSwatch(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *swatch = new QPushButton(parent);
    swatch->setObjectName(name);
    // Not auto-default, so focusing a swatch never makes it the button Enter presses in place of
    // OK.
    swatch->setAutoDefault(false);
    swatch->setFixedSize(48, 20);
    swatch->setAccessibleName(accessibleName);
    return swatch;
}

QListWidget *makeList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// A list with its entry box and its add and remove buttons, as the file type and custom
// list pages show them.
QWidget *listEditor(const QString &caption, QListWidget *list, QLineEdit *entry, QPushButton *add,
                    QPushButton *remove, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    auto *column = new QVBoxLayout(box);
    column->addWidget(list, 1);
    column->addWidget(entry);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    column->addLayout(buttons);
    // Names come from the caption without mnemonics: the entry box of "Document Types" is called
    // "New entry for Document Types".
    list->setAccessibleName(QString(caption).remove(u'&'));
    entry->setAccessibleName(QStringLiteral("New entry for ") + list->accessibleName());
    return box;
}

} // namespace

// The dynamic property name under which every swatch holds its colour.
const char *const frmSettings::ColorProperty = "colorValue";

frmSettings::frmSettings(const SettingsValues &initial, const QStringList &fontNames, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(true);
    // No close box: the dialog ends by OK or Cancel (Escape is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(true);
    for (const char *caption : PageCaptions)
        TabStrip1->addTab(QString::fromLatin1(caption));
    layout->addWidget(TabStrip1);

    // Built in the order of PageCaptions, so tab i shows picOption[i], named "picOption_i".
    picOption = {buildEditorPage(fontNames), buildColorPage(), buildFileTypesPage(), buildCustomPage(),
                 buildFtpPage(), buildXmlPage(), buildDtdPage(), buildPreviewPage()};
    m_pages = new QStackedLayout;
    for (int i = 0; i < int(picOption.size()); ++i) {
        picOption[i]->setObjectName(indexed("picOption", i));
        m_pages->addWidget(picOption[i]);
    }
    layout->addLayout(m_pages, 1);
    // Only a change of tab switches pages; the constructor calls showPage(0) itself.
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmSettings::showPage);

    auto *bottom = new QHBoxLayout;
    Check1 = checkBox(QStringLiteral("Check1"), QStringLiteral("Purge Settings"), this);
    bottom->addWidget(Check1);
    bottom->addStretch();
    Command2 = new QPushButton(QStringLiteral("&OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // OK is the default button, so Enter in most fields presses it and runs the checks.
    Command2->setDefault(true);
    Command3 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    bottom->addWidget(Command2);
    bottom->addWidget(Command3);
    layout->addLayout(bottom);
    connect(Command2, &QPushButton::clicked, this, &frmSettings::Command2_Click);
    // Cancel rejects without reading any field.
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);

    // Filled only after every page exists, since fill writes to controls on all eight, and before
    // the first page is shown.
    fill(initial);
    showPage(0);
    // At least 560 by 400 pixels, larger if the pages ask for more.
    resize(sizeHint().expandedTo(QSize(560, 400)));
}

// --- pages -------------------------------------------------------------------------------------

QWidget *frmSettings::buildEditorPage(const QStringList &fontNames)
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    chkPop = checkBox(QStringLiteral("chkPop"), QStringLiteral("Popup &Tag/Attribute List"), page);
    chkAutoTab = checkBox(QStringLiteral("chkAutoTab"), QStringLiteral("&AutoTab"), page);
    chkWrap = checkBox(QStringLiteral("chkWrap"), QStringLiteral("&Word Wrap By Default"), page);
    form->addRow(chkPop);
    form->addRow(chkAutoTab);
    form->addRow(chkWrap);
    // The size list offers 6 to 16, but the box is editable and takes any text. OK checks it
    // through settingsProblem, whose field 2 is this box.
    Combo1 = editableCombo(QStringLiteral("Combo1"), {"6", "8", "10", "12", "14", "16"}, QString(), page);
    Combo2 = editableCombo(QStringLiteral("Combo2"), fontNames, QString(), page);
    addRow(form, QStringLiteral("Editor Font &Size"), Combo1);
    addRow(form, QStringLiteral("Editor Font &Name"), Combo2);
    lblForeColor = makeSwatch(QStringLiteral("lblForeColor"), QStringLiteral("Editor Forecolor"), page);
    lblBackColor = makeSwatch(QStringLiteral("lblBackColor"), QStringLiteral("Editor Backcolor"), page);
    addRow(form, QStringLiteral("Editor &Forecolor"), lblForeColor);
    addRow(form, QStringLiteral("Editor &Backcolor"), lblBackColor);
    // Each editor swatch is its own button and opens the colour picker on itself.
    for (QPushButton *swatch : {lblForeColor, lblBackColor})
        connect(swatch, &QPushButton::clicked, this, [this, swatch] { pickColor(swatch); });
    return page;
}

QWidget *frmSettings::buildColorPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // Six colour rows; row i's colour goes to swatches[i] in fill and values.
    const char *captions[] = {"&Tables", "&Frames", "&Links", "Co&mments", "&ASP / JSP", "Other Ta&gs"};
    for (int i = 0; i < 6; ++i) {
        cmdColor[i] = button(indexed("cmdColor", i), QString::fromLatin1(captions[i]), page);
        const QString name = QString::fromLatin1(captions[i]).remove(u'&');
        QPushButton *swatch = makeSwatch(indexed("picColor", i), name, page);
        // The swatch shows the colour; its button picks it.
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
        picColor[i] = swatch;
        cmdColor[i]->setAccessibleDescription(QStringLiteral("Choose the colour of ") + name);
        form->addRow(cmdColor[i], swatch);
        // The row's button picks the colour of its swatch. The swatch is made by makeSwatch and so
        // is a push button.
        connect(cmdColor[i], &QPushButton::clicked, this, [this, i] { pickColor(static_cast<QPushButton *>(picColor[i])); });
    }
    chkASPBold = checkBox(QStringLiteral("chkASPBold"), QStringLiteral("&Bolderize ASP/JSP Tags"), page);
    chkOnOff = checkBox(QStringLiteral("chkOnOff"), QStringLiteral("&Disable Color Coding"), page);
    form->addRow(chkASPBold);
    form->addRow(chkOnOff);
    return page;
}

QWidget *frmSettings::buildFileTypesPage()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);
    lstDocuments = makeList(QStringLiteral("lstDocuments"), page);
    txtDocuments = lineEdit(QStringLiteral("txtDocuments"), page);
    cmdAddDocument = button(QStringLiteral("cmdAddDocument"), QStringLiteral("&Add File Type"), page);
    lstDocsRemove = button(QStringLiteral("lstDocsRemove"), QStringLiteral("&Remove File Type"), page);
    row->addWidget(listEditor(QStringLiteral("Document Types"), lstDocuments, txtDocuments, cmdAddDocument,
                              lstDocsRemove, page));
    List1 = makeList(QStringLiteral("List1"), page);
    Text2 = lineEdit(QStringLiteral("Text2"), page);
    Command9 = button(QStringLiteral("Command9"), QStringLiteral("A&dd File Type"), page);
    Command10 = button(QStringLiteral("Command10"), QStringLiteral("R&emove File Type"), page);
    row->addWidget(listEditor(QStringLiteral("Image Types"), List1, Text2, Command9, Command10, page));

    // Both lists get the same add and remove behaviour from bindListEditor.
    bindListEditor(lstDocuments, txtDocuments, cmdAddDocument, lstDocsRemove);
    bindListEditor(List1, Text2, Command9, Command10);
    return page;
}

QWidget *frmSettings::buildCustomPage()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);

    auto *bar = new QGroupBox(QStringLiteral("Custom Bar"), page);
    auto *barColumn = new QVBoxLayout(bar);
    // Six rows of caption and inserted text, one row per custom bar button.
    Grid1 = new QTableWidget(6, 2, bar);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("Custom bar buttons"));
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Caption"), QStringLiteral("Text Inserted")});
    QStringList rows;
    for (int r = 1; r <= 6; ++r)
        rows << QStringLiteral("Button%1").arg(r);
    Grid1->setVerticalHeaderLabels(rows);
    // Widths are given in twips and divided down to pixels with integer division.
    Grid1->setColumnWidth(0, 1000 / TwipsPerPixel);
    Grid1->setColumnWidth(1, 2615 / TwipsPerPixel);
    // Cells are never edited in place; their text changes only through the cell box Text3.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move from cell to cell; Tab goes on to the cell's box and the rest of the page.
    Grid1->setTabKeyNavigation(false);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every cell gets an item here, so fill and values can use item(r, c) without checking for
    // null.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 2; ++c)
            Grid1->setItem(r, c, new QTableWidgetItem);
    }
    Text3 = lineEdit(QStringLiteral("Text3"), bar);
    Text3->setAccessibleName(QStringLiteral("Text of the chosen cell"));
    barColumn->addWidget(Grid1, 1);
    auto *cellLabel = new QLabel(QStringLiteral("C&ell:"), bar);
    cellLabel->setBuddy(Text3);
    auto *cellRow = new QHBoxLayout;
    cellRow->addWidget(cellLabel);
    cellRow->addWidget(Text3, 1);
    barColumn->addLayout(cellRow);
    row->addWidget(bar, 3);
    // A click loads the cell and moves the focus to the cell box. Moving between cells with the
    // keys only reloads the box. Typing in the box writes back into the current cell.
    connect(Grid1, &QTableWidget::cellClicked, this, &frmSettings::Grid1_Click);
    connect(Grid1, &QTableWidget::currentCellChanged, this, &frmSettings::loadCellEditor);
    connect(Text3, &QLineEdit::textChanged, this, &frmSettings::Text3_Change);

    List2 = makeList(QStringLiteral("List2"), page);
    Text4 = lineEdit(QStringLiteral("Text4"), page);
    Command11 = button(QStringLiteral("Command11"), QStringLiteral("&Add"), page);
    Command12 = button(QStringLiteral("Command12"), QStringLiteral("&Delete"), page);
    row->addWidget(listEditor(QStringLiteral("Custom List"), List2, Text4, Command11, Command12, page), 2);
    bindListEditor(List2, Text4, Command11, Command12);
    return page;
}

QWidget *frmSettings::buildFtpPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    Text5 = lineEdit(QStringLiteral("Text5"), page);
    Text6 = lineEdit(QStringLiteral("Text6"), page);
    Text7 = lineEdit(QStringLiteral("Text7"), page);
    makePasswordField(*Text7);
    addRow(form, QStringLiteral("&Upload URL"), Text5);
    addRow(form, QStringLiteral("FTP User&name"), Text6);
    addRow(form, QStringLiteral("FTP &Password"), Text7);
    return page;
}

QWidget *frmSettings::buildXmlPage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    chkXMLCase = checkBox(QStringLiteral("chkXMLCase"), QStringLiteral("Automatically &Lowercase all XHTML Tags"), page);
    chkXMLQuotes = checkBox(QStringLiteral("chkXMLQuotes"), QStringLiteral("Automatically &Quote Tag Attributes"), page);
    chkXMLSlash = checkBox(QStringLiteral("chkXMLSlash"), QStringLiteral("&Enforce backslashing of empty elements"), page);
    for (QCheckBox *box : {chkXMLCase, chkXMLQuotes, chkXMLSlash})
        column->addWidget(box);
    column->addStretch();
    return page;
}

QWidget *frmSettings::buildDtdPage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    auto *xhtml = new QGroupBox(QStringLiteral("XHTML Specification"), page);
    auto *options = new QHBoxLayout(xhtml);
    const char *captions[] = {"&Transitional", "&Strict", "&Frameset"};
    // Button i stands for xhtml value i: 0 Transitional, 1 Strict, 2 Frameset.
    for (int i = 0; i < 3; ++i) {
        optXHTML[i] = new QRadioButton(QString::fromLatin1(captions[i]), xhtml);
        optXHTML[i]->setObjectName(indexed("optXHTML", i));
        options->addWidget(optXHTML[i]);
    }
    column->addWidget(xhtml);
    chkSmil = checkBox(QStringLiteral("chkSmil"), QStringLiteral("S&MIL 1.0 Specification"), page);
    chkSVG = checkBox(QStringLiteral("chkSVG"), QStringLiteral("SV&G 1.0 Specification"), page);
    chkOpenBook = checkBox(QStringLiteral("chkOpenBook"), QStringLiteral("Open &eBook Specification"), page);
    chkWML = checkBox(QStringLiteral("chkWML"), QStringLiteral("&WML 1.3 Specification"), page);
    chkX3D = checkBox(QStringLiteral("chkX3D"), QStringLiteral("&X3D Compromise Specification"), page);
    for (QCheckBox *box : {chkSmil, chkSVG, chkOpenBook, chkWML, chkX3D})
        column->addWidget(box);
    column->addStretch();
    return page;
}

QWidget *frmSettings::buildPreviewPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // Shown as browsers 1 to 3, kept at indices 0 to 2 in txtBrowser, cmbBrowser and browsers.
    for (int i = 0; i < 3; ++i) {
        txtBrowser[i] = lineEdit(indexed("txtBrowser", i), page);
        cmbBrowser[i] = button(indexed("cmbBrowser", i), QStringLiteral("Choose"), page);
        // The Choose buttons share one caption, so each gets an accessible name with its number.
        cmbBrowser[i]->setAccessibleName(QStringLiteral("Choose External Browser %1").arg(i + 1));
        addRow(form, QStringLiteral("External Browser &%1:").arg(i + 1), txtBrowser[i], cmbBrowser[i]);
        // Each Choose button fills its own field through chooseBrowser.
        connect(cmbBrowser[i], &QPushButton::clicked, this, [this, i] { chooseBrowser(i); });
    }
    txtRate = lineEdit(QStringLiteral("txtRate"), page);
    addRow(form, QStringLiteral("Preview &Refresh Rate In Seconds (Built-in Preview)"), txtRate);

    auto *split = new QGroupBox(QStringLiteral("Default Editor/Preview Split (Built-in Preview)"), page);
    auto *splitRow = new QHBoxLayout(split);
    OptVertical = new QRadioButton(QStringLiteral("&Vertical"), split);
    OptVertical->setObjectName(QStringLiteral("OptVertical"));
    optHorizontal = new QRadioButton(QStringLiteral("&Horizontal"), split);
    optHorizontal->setObjectName(QStringLiteral("optHorizontal"));
    splitRow->addWidget(OptVertical);
    splitRow->addWidget(optHorizontal);
    form->addRow(split);

    txtPercent = lineEdit(QStringLiteral("txtPercent"), page);
    auto *percentRow = new QHBoxLayout;
    percentRow->addWidget(txtPercent);
    percentRow->addWidget(new QLabel(QStringLiteral("%"), page));
    auto *percentLabel = new QLabel(QStringLiteral("Default % of Window For &Editing (Built-in Preview)"), page);
    // As the percent field's buddy, the label's mnemonic moves the focus to that field.
    percentLabel->setBuddy(txtPercent);
    form->addRow(percentLabel, percentRow);
    return page;
}

// --- filling and reading ---------------------------------------------------------------------

void frmSettings::fill(const SettingsValues &v)
{
    for (int i = 0; i < 3; ++i)
        txtBrowser[i]->setText(v.browsers[i]);
    // Each colour passes through setSwatchColor, so it is masked on the way in.
    for (int i = 0; i < 6; ++i)
        setSwatchColor(picColor[i], v.swatches[i]);
    setSwatchColor(lblForeColor, v.foreColor);
    setSwatchColor(lblBackColor, v.backColor);
    chkASPBold->setChecked(v.aspBold);
    chkOnOff->setChecked(v.codingOff);

    // xhtml indexes the buttons directly, so it must be 0, 1 or 2.
    optXHTML[v.xhtml]->setChecked(true);
    chkSmil->setChecked(v.smil);
    chkSVG->setChecked(v.svg);
    chkOpenBook->setChecked(v.openBook);
    chkWML->setChecked(v.wml);
    chkX3D->setChecked(v.x3d);
    chkWrap->setChecked(v.wordWrap);
    chkAutoTab->setChecked(v.autoTab);
    chkPop->setChecked(v.popupTag);
    chkXMLQuotes->setChecked(v.xmlQuotes);
    chkXMLSlash->setChecked(v.xmlEmptySlash);
    chkXMLCase->setChecked(v.xmlCase);

    // Set as edit text, so a size or font name that is not in the combo's list still shows as
    // stored.
    Combo1->setEditText(v.fontSize);
    txtPercent->setText(v.editPercent);
    // addItems appends; the lists are still empty when the constructor calls fill.
    List1->addItems(v.imageTypes);
    lstDocuments->addItems(v.docTypes);
    List2->addItems(v.customList);
    Combo2->setEditText(v.fontName);

    // Row r of the grid holds customCaptions[r] and customTexts[r].
    for (int r = 0; r < 6; ++r) {
        Grid1->item(r, 0)->setText(v.customCaptions[r]);
        Grid1->item(r, 1)->setText(v.customTexts[r]);
    }
    // The cell box is loaded by hand as well, since setCurrentCell emits no change when (0, 0) is
    // already current.
    Grid1->setCurrentCell(0, 0);
    loadCellEditor();

    // The FTP fields are shown as stored, the password included.
    Text5->setText(v.ftpUrl);
    Text6->setText(v.ftpUserName);
    Text7->setText(v.ftpPassword);
    // Kept so that values can tell whether the user changed the password.
    m_initialPassword = v.ftpPassword;
    txtRate->setText(v.refreshRate);
    (v.verticalSplit ? OptVertical : optHorizontal)->setChecked(true);
}

// Reads every control back into a fresh SettingsValues. It changes nothing on screen and may be
// called any number of times.
SettingsValues frmSettings::values() const
{
    SettingsValues v;
    v.popupTag = chkPop->isChecked();
    v.autoTab = chkAutoTab->isChecked();
    v.wordWrap = chkWrap->isChecked();
    // In an editable combo, currentText is whatever is in the edit box, not only a list entry.
    v.fontSize = Combo1->currentText();
    v.fontName = Combo2->currentText();
    v.foreColor = swatchColor(lblForeColor);
    v.backColor = swatchColor(lblBackColor);
    for (int i = 0; i < 6; ++i)
        v.swatches[i] = swatchColor(picColor[i]);
    v.aspBold = chkASPBold->isChecked();
    v.codingOff = chkOnOff->isChecked();
    v.docTypes = listEntries(*lstDocuments);
    v.imageTypes = listEntries(*List1);
    for (int r = 0; r < 6; ++r) {
        v.customCaptions[r] = Grid1->item(r, 0)->text();
        v.customTexts[r] = Grid1->item(r, 1)->text();
    }
    v.customList = listEntries(*List2);
    v.ftpUrl = Text5->text();
    v.ftpUserName = Text6->text();
    v.ftpPassword = Text7->text();
    // Edited means the text differs from what fill put there; typing the same password again
    // counts as unedited.
    v.ftpPasswordEdited = v.ftpPassword != m_initialPassword;
    v.xmlCase = chkXMLCase->isChecked();
    v.xmlQuotes = chkXMLQuotes->isChecked();
    v.xmlEmptySlash = chkXMLSlash->isChecked();
    // The three share one group box and so exclude each other; v.xhtml takes the index of the
    // checked one.
    for (int i = 0; i < 3; ++i) {
        if (optXHTML[i]->isChecked())
            v.xhtml = i;
    }
    v.smil = chkSmil->isChecked();
    v.svg = chkSVG->isChecked();
    v.openBook = chkOpenBook->isChecked();
    v.wml = chkWML->isChecked();
    v.x3d = chkX3D->isChecked();
    for (int i = 0; i < 3; ++i)
        v.browsers[i] = txtBrowser[i]->text();
    v.refreshRate = txtRate->text();
    // Vertical when its button is checked, horizontal otherwise.
    v.verticalSplit = OptVertical->isChecked();
    v.editPercent = txtPercent->text();
    return v;
}

// Only reports the box; the dialog itself purges nothing.
bool frmSettings::purgeRequested() const
{
    return Check1->isChecked();
}

// --- handlers -----------------------------------------------------------------------------------

void frmSettings::showPage(int index)
{
    m_pages->setCurrentIndex(index);
    // The controls of hidden pages stay out of the keyboard's way.
    for (int i = 0; i < int(picOption.size()); ++i)
        picOption[i]->setVisible(i == index);
}

void frmSettings::Command2_Click()
{
    // A purge skips the checks, so OK then accepts even with invalid fields.
    if (!purgeRequested()) {
        if (const std::optional<SettingsProblem> problem = settingsProblem(values())) {
            Prompter::current().message(problem->message);
            // Indexed by the problem's field: 0 is the refresh rate and 1 is the edit percent,
            // both on page 7, and 2 is the font size on page 0.
            const struct { int page; QWidget *field; } places[] = {
                {7, txtRate}, {7, txtPercent}, {0, Combo1}};
            const auto &place = places[problem->field];
            // Changing the tab runs showPage through currentChanged. If that page is already
            // current, it is already shown.
            TabStrip1->setCurrentIndex(place.page);
            place.field->setFocus(Qt::OtherFocusReason);
            // The dialog stays open for the user to correct the field.
            return;
        }
    }
    accept();
}

void frmSettings::pickColor(QPushButton *swatch)
{
    // A cancelled picker leaves the colour as it was.
    if (const std::optional<ColorValue> color = Prompter::current().pickColor(swatchColor(swatch)))
        setSwatchColor(swatch, *color);
}

void frmSettings::chooseBrowser(int index)
{
    const QFileInfo current(txtBrowser[index]->text());
    // Starts in the folder of the current entry when it is an absolute path whose folder exists,
    // else in ProgramFolder: "/opt/web/browser", with /opt/web present, starts in /opt/web.
    const QString folder = current.isAbsolute() && current.dir().exists() ? current.absolutePath() : ProgramFolder;
    const QStringList picked = Prompter::current().openFiles(QStringLiteral("External Browser %1").arg(index + 1),
                                                             QStringLiteral("Programs (*)|*"), folder, false);
    // A cancelled picker leaves the field as it was.
    if (picked.isEmpty())
        return;
    // A picked file that isProgramFile rejects is reported and not stored.
    if (!isProgramFile(picked.first())) {
        Prompter::current().message(QStringLiteral("%1 is not a program that can be started.")
                                        .arg(QDir::toNativeSeparators(picked.first())),
                                    Prompter::Exclamation);
        return;
    }
    // The path is stored as the picker returned it, without native separators.
    txtBrowser[index]->setText(picked.first());
}

void frmSettings::Grid1_Click()
{
    // The focus and a full selection let typing replace the clicked cell's text at once.
    loadCellEditor();
    Text3->setFocus(Qt::MouseFocusReason);
    Text3->selectAll();
}

void frmSettings::loadCellEditor()
{
    const QTableWidgetItem *cell = Grid1->currentItem();
    // The flag stops Text3_Change from writing the loaded text straight back into the cell while
    // setText emits textChanged.
    m_loadingCell = true;
    Text3->setText(cell ? cell->text() : QString());
    m_loadingCell = false;
}

void frmSettings::Text3_Change()
{
    if (m_loadingCell)
        return;
    // With no current cell, the typed text is not kept anywhere.
    if (QTableWidgetItem *cell = Grid1->currentItem())
        cell->setText(Text3->text());
}

void frmSettings::bindListEditor(QListWidget *list, QLineEdit *entry, QPushButton *add, QPushButton *remove)
{
    connect(add, &QPushButton::clicked, this, [list, entry] {
        // Taken as typed: no point is added and a duplicate is added again.
        if (entry->text().isEmpty())
            return;
        list->addItem(entry->text());
        entry->clear();
    });
    connect(remove, &QPushButton::clicked, this, [list] {
        // A list can have a current item that is not selected; only an item that is both is
        // removed, and deleting the item takes it out of the list.
        if (QListWidgetItem *item = list->currentItem(); item && item->isSelected())
            delete item;
    });
    enterPresses(entry, add);
}

