/*
 * Builds the script tools dialog: a tab bar over eight panels, the first a catalogue of premade
 * scripts in two lists, the other seven small generators that each have their own OK. Every OK,
 * and Enter or a double-click in the catalogue, goes through request(). It records in m_request
 * what to build and then calls accepted() from the TagDialog base. The overrides fieldsAccepted()
 * and assemble() branch on m_request and read the live widgets of that panel. m_panelOk holds one
 * entry per panel in tab order, null for the catalogue, so tabChanged can make the shown panel's
 * OK the default button.
 */
#include "frmscriptwizard.h"

#include "dialogs/cellgridview.h"
#include "dialogs/dialogfields.h"
#include "dialogs/rowgrid.h"
#include "dialogs/rowgridmodel.h"
#include "dialogs/toolhost.h"
#include "formats/htmlcolor.h"
#include "formats/pictureheader.h"
#include "formats/scaledpicture.h"
#include "platform/enterkey.h"
#include "platform/prompter.h"
#include "platform/windowfit.h"
#include "textengine/qcolorvalue.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace DialogFields;

namespace {

// Makes a label whose access key, the letter after the & in text, moves the focus to buddy.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A panel's OK stands at its foot, on the right, below the space its fields leave.
void addOkRow(QBoxLayout *layout, QPushButton *ok, bool fieldsStretch = false)
{
    // Panels whose fields already take the spare height, the row grids, pass true; otherwise a
    // stretch pushes the OK down to the foot of the panel.
    if (!fieldsStretch)
        layout->addStretch(1);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// Gives the text of the first selected item, or an empty string when nothing is selected;
// insertPremade takes the empty string to mean nothing to insert.
QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> picked = list->selectedItems();
    return picked.isEmpty() ? QString() : picked.first()->text();
}

} // namespace

// m_random is seeded once here from the global generator, so each dialog draws its own sequence of
// rollover names unless seedRandom replaces the seed.
frmScriptWizard::frmScriptWizard(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Premade Scripts"), parent)
    , m_random(QRandomGenerator::global()->generate())
{
    setObjectName(QStringLiteral("frmScriptWizard"));
    auto *layout = new QVBoxLayout(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(true);
    // The captions must stay in the order of the panels list below, because tabChanged uses the
    // tab index as a position in m_panelOk.
    for (const char *tab : {"Premade Scripts", "Popup Image", "Random Background Color IVB Script)",
                            "Random Text (VB Script)", "Linkbox", "Scrolling Status Bar Message",
                            "Image Rollover Link", "Changing Background"})
        TabStrip1->addTab(QString::fromLatin1(tab));
    layout->addWidget(TabStrip1);

    // Each build function appends its OK, or null, to m_panelOk, and a braced list is evaluated
    // left to right, so this order fixes m_panelOk's indices: index 0 is the catalogue's null and
    // index 7 is Command7.
    const QList<QWidget *> panels = {buildCatalogue(), buildPopupImage(), buildRandomBackground(), buildRandomText(),
                                     buildLinkBox(),   buildStatusBar(),  buildRollover(),         buildChangingBackground()};
    // A panel's right edge is the dialog's: its OK stands straight above Cancel.
    for (QWidget *panel : panels) {
        QMargins margins = panel->layout()->contentsMargins();
        margins.setRight(0);
        panel->layout()->setContentsMargins(margins);
    }
    // Stretch factor 1 gives the panels all the dialog's spare height and leaves the Cancel row at
    // its natural size.
    layout->addLayout(setTabPanels(TabStrip1, panels), 1);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmScriptWizard::tabChanged);
    // The tabs have no access keys of their own; these keys step through them.
    for (const auto &[keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            // Adding count before the modulo keeps the index from going negative when stepping
            // back. At tab 0 of eight, Ctrl+PageUp gives (0 - 1 + 8) % 8 = 7, the last tab; from
            // tab 7, Ctrl+PageDown gives (7 + 1 + 8) % 8 = 0.
            TabStrip1->setCurrentIndex((TabStrip1->currentIndex() + step + TabStrip1->count()) % TabStrip1->count());
        });
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command6 = button(QStringLiteral("Command6"), tr("&Cancel"), this);
    connect(Command6, &QPushButton::clicked, this, &frmScriptWizard::reject);
    buttons->addWidget(Command6);
    layout->addLayout(buttons);

    // Runs after every panel exists. tabChanged(0) clears the default on every OK, since the first
    // tab's slot is null, so Enter on the catalogue reaches the lists.
    setFirstField(List1);
    tabChanged(0);
    // Wide enough for every tab caption where the screen allows it.
    resize(std::clamp(TabStrip1->sizeHint().width() + 24, 640, 960), 440);
}

// --- panels -----------------------------------------------------------------------------------

QPushButton *frmScriptWizard::okButtonOn(QWidget *panel, const QString &name, Request what)
{
    // The OK only records which generator it stands for; the work starts in request() when it is
    // clicked.
    QPushButton *ok = button(name, tr("&OK"), panel);
    connect(ok, &QPushButton::clicked, this, [this, what] { request(what); });
    return ok;
}

QWidget *frmScriptWizard::buildCatalogue()
{
    // Two lists side by side, JavaScript in column 0 and VBScript in column 1, with their captions
    // in row 0 and the lists in row 1.
    Picture1 = panel("Picture1", this);
    auto *grid = new QGridLayout(Picture1);
    const auto list = [this, grid](const char *name, const char *labelName, const QString &title, int column,
                                   ScriptLanguage language) {
        auto *box = new QListWidget(Picture1);
        box->setObjectName(QString::fromLatin1(name));
        // The accessible name is the caption without its access-key ampersand: "&JavaScript"
        // becomes "JavaScript".
        box->setAccessibleName(QString(title).remove(u'&'));
        box->addItems(premadeScriptNames(language));
        // The list starts with no current row, so nothing is inserted until the user picks an
        // entry.
        box->setCurrentRow(-1);
        WindowFit::showAllItems(*box);
        // Enter and a double-click both insert the selected entry of this list, tagged with this
        // list's language.
        const auto insert = [this, box, language] { insertPremade(box, language); };
        onEnterKey(box, insert);
        connect(box, &QListWidget::itemDoubleClicked, this, insert);
        QLabel *label = caption(title, box, Picture1);
        label->setObjectName(QString::fromLatin1(labelName));
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        return box;
    };
    List1 = list("List1", "Label2", tr("&JavaScript"), 0, ScriptLanguage::JavaScript);
    List2 = list("List2", "Label1", tr("&VBScript"), 1, ScriptLanguage::VBScript);
    // Only the row of lists grows with the panel; the captions keep their height.
    grid->setRowStretch(1, 1);
    // The catalogue has no OK, so its slot in m_panelOk is null and tabChanged skips it.
    m_panelOk << nullptr;
    return Picture1;
}

QWidget *frmScriptWizard::buildPopupImage()
{
    Picture7 = panel("Picture7", this);
    auto *layout = new QVBoxLayout(Picture7);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    auto *form = new QFormLayout;
    popupTxtID = lineEdit(QStringLiteral("popupTxtID"), Picture7);
    // The ID starts as "Popup1" and the beginning width as 2.
    popupTxtID->setText(QStringLiteral("Popup1"));
    popupTxtImage = lineEdit(QStringLiteral("popupTxtImage"), Picture7);
    Command5 = button(QStringLiteral("Command5"), tr("&Find"), Picture7);
    popupTxtBegin = lineEdit(QStringLiteral("popupTxtBegin"), Picture7);
    popupTxtBegin->setText(QStringLiteral("2"));
    popupTxtEnd = lineEdit(QStringLiteral("popupTxtEnd"), Picture7);
    popupTxtBegin->setMaximumWidth(120);
    popupTxtEnd->setMaximumWidth(120);
    addRow(form, tr("&ID"), popupTxtID);
    addRow(form, tr("I&mage"), popupTxtImage, Command5);
    addRow(form, tr("&Beginning Width (Pixels)"), popupTxtBegin);
    addRow(form, tr("&Ending Width      (Pixels)"), popupTxtEnd);
    row->addLayout(form, 1);

    Image1 = new QLabel(Picture7);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Image preview"));
    // This fixed size is the box that findPopupImage scales pictures into, less the frame.
    Image1->setFixedSize(160, 120);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setAlignment(Qt::AlignCenter);
    row->addWidget(Image1, 0, Qt::AlignTop);
    Command1 = okButtonOn(Picture7, QStringLiteral("Command1"), Request::PopupImage);
    addOkRow(layout, Command1);
    connect(Command5, &QPushButton::clicked, this, &frmScriptWizard::findPopupImage);
    // Appended after the catalogue's null, this lands at index 1, matching the Popup Image tab.
    m_panelOk << Command1;
    return Picture7;
}

QWidget *frmScriptWizard::buildRandomBackground()
{
    Picture2 = panel("Picture2", this);
    auto *row = new QHBoxLayout(Picture2);
    BCList1 = new QListWidget(Picture2);
    BCList1->setObjectName(QStringLiteral("BCList1"));
    BCList1->setAccessibleName(tr("Colors"));
    row->addWidget(BCList1, 1);
    auto *column = new QVBoxLayout;
    BCCommand1 = button(QStringLiteral("BCCommand1"), tr("&Add Color"), Picture2);
    BCCommand2 = button(QStringLiteral("BCCommand2"), tr("&Remove Color"), Picture2);
    BCOk = okButtonOn(Picture2, QStringLiteral("BCOk"), Request::RandomBackground);
    column->addWidget(BCCommand1);
    column->addWidget(BCCommand2);
    column->addStretch();
    column->addWidget(BCOk, 0, Qt::AlignRight);
    row->addLayout(column);
    connect(BCCommand1, &QPushButton::clicked, this, &frmScriptWizard::addBackgroundColor);
    connect(BCCommand2, &QPushButton::clicked, this, [this] {
        // Only an item that is both current and selected is removed, so Remove with nothing
        // highlighted deletes nothing; deleting a QListWidgetItem takes it out of its list.
        if (QListWidgetItem *picked = BCList1->currentItem(); picked && picked->isSelected())
            delete picked;
    });
    m_panelOk << BCOk;
    return Picture2;
}

QWidget *frmScriptWizard::buildRandomText()
{
    Picture3 = panel("Picture3", this);
    auto *layout = new QVBoxLayout(Picture3);
    textRows = new RowGrid({QStringLiteral("TextGrid1"), QStringLiteral("TextText1"), QStringLiteral("cmdTextPlus"),
                            QStringLiteral("cmdTextMinus")},
                           1, Picture3);
    textRows->setColumnWidths({3495});
    // The grid starts with one empty row, ready for a first text.
    textRows->cells().appendRow();
    textRows->grid->horizontalHeader()->hide();
    textRows->grid->setAccessibleName(tr("Texts"));
    // As wide as its column, as tall as the panel allows.
    textRows->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    layout->addWidget(textRows, 1);
    TextCommand2 = okButtonOn(Picture3, QStringLiteral("TextCommand2"), Request::RandomText);
    // true: the grid already takes the spare height, so no stretch is added above the OK.
    addOkRow(layout, TextCommand2, true);
    m_panelOk << TextCommand2;
    return Picture3;
}

QWidget *frmScriptWizard::buildLinkBox()
{
    Picture4 = panel("Picture4", this);
    auto *layout = new QVBoxLayout(Picture4);
    auto *form = new QFormLayout;
    LBText1 = lineEdit(QStringLiteral("LBText1"), Picture4);
    // The link box name starts as "LinkBox".
    LBText1->setText(QStringLiteral("LinkBox"));
    LBtxtCaption = lineEdit(QStringLiteral("LBtxtCaption"), Picture4);
    addRow(form, tr("&Name"), LBText1);
    addRow(form, tr("&Displayed Caption"), LBtxtCaption);
    layout->addLayout(form);

    linkRows = new RowGrid({QStringLiteral("LBGrid1"), QStringLiteral("LBText3"), QStringLiteral("cmdLBPlus"),
                            QStringLiteral("cmdLBMinus")},
                           2, Picture4);
    linkRows->setColumnWidths({2750, 2750});
    linkRows->setColumnLabels({tr("Listing"), tr("Link Address")});
    linkRows->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    // With the Maximum width policy the grid stays as wide as its two columns and grows only in
    // height.
    layout->addWidget(linkRows, 1);
    LBCommand1 = okButtonOn(Picture4, QStringLiteral("LBCommand1"), Request::LinkBox);
    addOkRow(layout, LBCommand1, true);
    m_panelOk << LBCommand1;
    return Picture4;
}

QWidget *frmScriptWizard::buildStatusBar()
{
    Picture5 = panel("Picture5", this);
    auto *layout = new QVBoxLayout(Picture5);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    txtMessage = lineEdit(QStringLiteral("txtMessage"), Picture5);
    addRow(form, tr("The &Message"), txtMessage);
    cmdScrollOK = okButtonOn(Picture5, QStringLiteral("cmdScrollOK"), Request::StatusBar);
    addOkRow(layout, cmdScrollOK);
    m_panelOk << cmdScrollOK;
    return Picture5;
}

QWidget *frmScriptWizard::buildRollover()
{
    Picture6 = panel("Picture6", this);
    auto *layout = new QVBoxLayout(Picture6);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    txtMainImage = lineEdit(QStringLiteral("txtMainImage"), Picture6);
    // Both Find buttons carry no access key, so their accessible names tell them apart.
    Command2 = button(QStringLiteral("Command2"), tr("Find Image"), Picture6);
    Command2->setAccessibleName(tr("Find the main image"));
    txtRollImage = lineEdit(QStringLiteral("txtRollImage"), Picture6);
    Command3 = button(QStringLiteral("Command3"), tr("Find Image"), Picture6);
    Command3->setAccessibleName(tr("Find the mouseover image"));
    txtRollURL = lineEdit(QStringLiteral("txtRollURL"), Picture6);
    addRow(form, tr("&Main Image"), txtMainImage, Command2);
    addRow(form, tr("Mo&useover Image"), txtRollImage, Command3);
    addRow(form, tr("&Link URL"), txtRollURL);
    Command4 = okButtonOn(Picture6, QStringLiteral("Command4"), Request::Rollover);
    addOkRow(layout, Command4);
    const QString allFiles = QStringLiteral("All Files|*.*");
    // Each Find button is tied to the field it fills.
    bindFindButton(Command2, txtMainImage, allFiles);
    bindFindButton(Command3, txtRollImage, allFiles);
    m_panelOk << Command4;
    return Picture6;
}

QWidget *frmScriptWizard::buildChangingBackground()
{
    Picture8 = panel("Picture8", this);
    auto *layout = new QVBoxLayout(Picture8);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // The colour samples are captionless buttons; showSample paints the colour through a style
    // sheet.
    lblCBColor1 = button(QStringLiteral("lblCBColor1"), QString(), Picture8);
    lblCBColor2 = button(QStringLiteral("lblCBColor2"), QString(), Picture8);
    for (QPushButton *sample : {lblCBColor1, lblCBColor2})
        sample->setFixedSize(64, 24);
    txtCBSteps = lineEdit(QStringLiteral("txtCBSteps"), Picture8);
    // Steps start at 20.
    txtCBSteps->setText(QStringLiteral("20"));
    txtCBSteps->setMaximumWidth(120);
    addRow(form, tr("Color &1"), lblCBColor1);
    addRow(form, tr("Color &2"), lblCBColor2);
    addRow(form, tr("&Steps"), txtCBSteps);
    lblCBColor1->setAccessibleName(tr("Color 1"));
    lblCBColor2->setAccessibleName(tr("Color 2"));
    // The samples show m_color1 and m_color2 from the start, black and white.
    showSample(lblCBColor1, m_color1);
    showSample(lblCBColor2, m_color2);
    // The member is passed by reference, so pickSampleColor changes the colour that
    // changingBackgroundFields reads later.
    connect(lblCBColor1, &QPushButton::clicked, this, [this] { pickSampleColor(lblCBColor1, m_color1); });
    connect(lblCBColor2, &QPushButton::clicked, this, [this] { pickSampleColor(lblCBColor2, m_color2); });
    Command7 = okButtonOn(Picture8, QStringLiteral("Command7"), Request::ChangingBackground);
    addOkRow(layout, Command7);
    m_panelOk << Command7;
    return Picture8;
}

// --- behaviour --------------------------------------------------------------------------------

void frmScriptWizard::tabChanged(int index)
{
    // Enter presses the OK of the panel on show; the catalogue inserts with Enter itself.
    for (int i = 0; i < m_panelOk.size(); ++i) {
        // Every other OK is cleared, so at most one is default. On tab 2 only BCOk is default; on
        // the catalogue tab, index 0, none is.
        if (QPushButton *ok = m_panelOk.at(i))
            ok->setDefault(i == index);
    }
}

void frmScriptWizard::insertPremade(QListWidget *list, ScriptLanguage language)
{
    const QString name = selectedText(list);
    // With no entry picked there is nothing to insert, and the selection stays as it is.
    if (name.isEmpty())
        return;
    // The language and name are kept before request(), because assemble() builds from these
    // members and not from the lists.
    m_premadeLanguage = language;
    m_premadeName = name;
    request(Request::Premade);
}

void frmScriptWizard::request(Request what)
{
    // m_request chooses the branch that fieldsAccepted and assemble take.
    m_request = what;
    // A new rollover name is drawn on each Rollover OK, before accepted(). assemble is const and
    // only reads the name, so it gives the same name however often it runs.
    if (what == Request::Rollover)
        m_rolloverName = rolloverName(m_random);
    accepted();
}

bool frmScriptWizard::fieldsAccepted()
{
    // Only popup image and changing background requests are checked; for the others problem stays
    // empty and true is returned. A problem is shown as a message, and false is returned.
    QString problem;
    if (m_request == Request::PopupImage)
        problem = popupImageProblem(popupImageFields());
    else if (m_request == Request::ChangingBackground)
        problem = changingBackgroundProblem(changingBackgroundFields());
    if (problem.isEmpty())
        return true;
    Prompter::current().message(problem);
    return false;
}

QString frmScriptWizard::assemble() const
{
    // Each branch reads the widgets of the panel that m_request names; the return after the switch
    // is reached only for a value outside the enum.
    switch (m_request) {
    case Request::Premade:
        return premadeScript(m_premadeLanguage, m_premadeName);
    case Request::PopupImage:
        return popupImageScript(popupImageFields());
    case Request::RandomBackground: {
        QStringList colors;
        // Colours are taken in list order, as the HtmlColor text that addBackgroundColor stored.
        for (int i = 0; i < BCList1->count(); ++i)
            colors << BCList1->item(i)->text();
        return randomBackgroundScript(colors);
    }
    case Request::RandomText: {
        QStringList texts;
        // Only the first cell of each row is used; the random-text grid has one column.
        for (const QStringList &row : textRows->rowTexts())
            texts << row.at(0);
        return randomTextScript(texts);
    }
    case Request::LinkBox:
        return linkBoxScript(linkBoxFields());
    case Request::StatusBar:
        return statusBarScript(txtMessage->text());
    case Request::Rollover:
        return rolloverScript(rolloverFields(), m_rolloverName);
    case Request::ChangingBackground:
        return changingBackgroundScript(changingBackgroundFields());
    }
    return {};
}

PopupImageFields frmScriptWizard::popupImageFields() const
{
    // The fields go out as raw text; checking them is left to the caller.
    return {popupTxtID->text(), popupTxtImage->text(), popupTxtBegin->text(), popupTxtEnd->text()};
}

LinkBoxFields frmScriptWizard::linkBoxFields() const
{
    LinkBoxFields f;
    f.name = LBText1->text();
    f.caption = LBtxtCaption->text();
    for (const QStringList &row : linkRows->rowTexts())
        f.rows.append({row.at(0), row.at(1)});
    return f;
}

RolloverFields frmScriptWizard::rolloverFields() const
{
    return {txtMainImage->text(), txtRollImage->text(), txtRollURL->text()};
}

ChangingBackgroundFields frmScriptWizard::changingBackgroundFields() const
{
    // The colours come from the members, not from the widgets; the samples only show them.
    return {m_color1, m_color2, txtCBSteps->text()};
}

void frmScriptWizard::findPopupImage()
{
    const QStringList picked = Prompter::current().openFiles(
        windowTitle(), QStringLiteral("Image Files (*.gif,*.jpg,*.bmp)|*.gif;*.jpg;*.bmp"), host().siteFolder(), false);
    // An empty list leaves every field and the preview as they were.
    if (picked.isEmpty())
        return;
    const QString path = picked.first();
    // Only the file name, without its folder, goes into the image field.
    popupTxtImage->setText(QFileInfo(path).fileName());
    // The old preview is cleared first, so a read that fails leaves it empty rather than showing
    // the previous picture.
    Image1->clear();
    // A picture that cannot be read leaves the ending width as it was. The preview is read
    // at its shown size, so that a huge picture costs no more than a small one.
    const PictureHeader header = readPictureHeader(path);
    if (!header.isValid())
        return;
    const QSize box = Image1->contentsRect().size();
    QSize shown = header.size;
    // Pictures are only ever shrunk. With a box of 150 by 110, a 600 by 300 picture is read at 150
    // by 75 and a 100 by 50 one stays as it is; expandedTo keeps a very thin picture at least one
    // pixel each way.
    if (shown.width() > box.width() || shown.height() > box.height())
        shown = shown.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QImage preview = readScaledPicture(path, header, shown);
    if (preview.isNull())
        return;
    Image1->setPixmap(QPixmap::fromImage(preview));
    // The ending width is the picture's full width, not the preview's, since header.size is left
    // unchanged.
    popupTxtEnd->setText(QString::number(header.size.width()));
}

void frmScriptWizard::addBackgroundColor()
{
    // A cancelled pick gives no value and adds nothing; a colour goes into the list as HtmlColor
    // text, which assemble reads back.
    if (const std::optional<ColorValue> color = Prompter::current().pickColor(0))
        BCList1->addItem(HtmlColor(*color));
}

void frmScriptWizard::pickSampleColor(QPushButton *sample, ColorValue &color)
{
    // The current colour is passed in, and only a colour that comes back replaces it and repaints
    // the sample.
    if (const std::optional<ColorValue> picked = Prompter::current().pickColor(color)) {
        color = *picked;
        showSample(sample, color);
    }
}

void frmScriptWizard::showSample(QPushButton *sample, ColorValue color)
{
    // A frame keeps a sample seen on a background of its own colour; the keyboard focus
    // thickens it.
    sample->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid palette(dark); }"
                                         "QPushButton:focus { border: 2px solid palette(highlight); }")
                              .arg(toQColor(color).name()));
    // The tooltip gives the colour as HtmlColor text.
    sample->setToolTip(HtmlColor(color));
}
