/*
 * Builds and runs the image dialog, with two panels switched by a tab bar. One panel holds the
 * picture's address, size, spacing, border, alignment, map name and WebTV transparency; the other
 * holds a filter type, colour and strength. The constructor creates every widget and wires the
 * Find button, the Set button and the image map box to private slots. fields() reads all widgets
 * back into a GraphicsFields, which assemble() turns into markup through graphicsMarkup. The
 * filter colour lives in two members, the picker's raw value and its HTML text; pickFilterColor
 * updates both together, while showSwatch only repaints.
 */
#include "frmgraphics.h"

#include "dialogfields.h"
#include "toolhost.h"

#include "formats/htmlcolor.h"
#include "platform/prompter.h"
#include "textengine/qcolorvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// Base colour of the map name box while the image map box is unticked; the ticked state uses plain
// white.
const QColor MapNameOff(192, 192, 192);

// Makes a caption label tied to buddy, so an ampersand mnemonic in the caption moves focus to that
// field; parent owns the label.
QLabel *label(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *text = new QLabel(caption, parent);
    text->setBuddy(buddy);
    return text;
}

} // namespace

frmGraphics::frmGraphics(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Graphics"), parent)
{
    setObjectName(QStringLiteral("frmGraphics"));
    auto *layout = new QVBoxLayout(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("URL and Positioning"));
    TabStrip1->addTab(QStringLiteral("Microsoft Gradient Filters"));
    layout->addWidget(TabStrip1);

    // Address and positioning.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto *grid = new QGridLayout(Picture1);
    // Media type choices, starting on src.
    Combo2 = editableCombo(QStringLiteral("Combo2"), {"dynsrc", "src", "vrml"}, QStringLiteral("src"), Picture1);
    Text1 = lineEdit(QStringLiteral("Text1"), Picture1);
    Command4 = new QPushButton(tr("&Find"), Picture1);
    Command4->setObjectName(QStringLiteral("Command4"));
    Text7 = lineEdit(QStringLiteral("Text7"), Picture1);
    Text3 = lineEdit(QStringLiteral("Text3"), Picture1);
    Text2 = lineEdit(QStringLiteral("Text2"), Picture1);
    Text4 = lineEdit(QStringLiteral("Text4"), Picture1);
    Text5 = lineEdit(QStringLiteral("Text5"), Picture1);
    QStringList borders;
    // Border choices 0 to 9, then 10 and 20, so twelve entries in all, with no starting value
    // passed.
    for (int i = 0; i <= 9; ++i)
        borders << QString::number(i);
    borders << QStringLiteral("10") << QStringLiteral("20");
    Combo3 = editableCombo(QStringLiteral("Combo3"), borders, {}, Picture1);
    Combo1 = editableCombo(
        QStringLiteral("Combo1"),
        {"ABSBOTTOM", "ABSMIDDLE", "BASELINE", "BOTTOM", "LEFT", "MIDDLE", "RIGHT", "TEXTTOP", "TOP"}, {}, Picture1);
    Check1 = new QCheckBox(tr("Image &Map"), Picture1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Text8 = lineEdit(QStringLiteral("Text8"), Picture1);
    Text8->setAccessibleName(tr("Map name"));
    // Run once before any click so the map name starts disabled and grey, matching the unticked
    // Check1.
    imageMapClicked(false);
    Frame1 = new QGroupBox(QStringLiteral("WebTV"), Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QStringList levels;
    // Transparency steps 0, 10, 20 and so on up to 100, giving eleven entries.
    for (int i = 0; i <= 100; i += 10)
        levels << QString::number(i);
    cboTVTrans = editableCombo(QStringLiteral("cboTVTrans"), levels, {}, Frame1);
    auto *webTv = new QHBoxLayout(Frame1);
    webTv->addWidget(label(tr("T&ransparency"), cboTVTrans, Frame1));
    webTv->addWidget(cboTVTrans, 1);

    auto *address = new QHBoxLayout;
    address->addWidget(Text1, 1);
    address->addWidget(Command4);
    grid->addWidget(label(tr("Media &Type"), Combo2, Picture1), 0, 0);
    grid->addWidget(Combo2, 0, 1);
    grid->addWidget(label(tr("&URL"), Text1, Picture1), 1, 0);
    // The address and its Find button share row 1, spanning columns 1 to 3 so they line up with
    // the description row below.
    grid->addLayout(address, 1, 1, 1, 3);
    grid->addWidget(label(tr("&Description"), Text7, Picture1), 2, 0);
    grid->addWidget(Text7, 2, 1, 1, 3);
    grid->addWidget(label(tr("&Width"), Text3, Picture1), 3, 0);
    grid->addWidget(Text3, 3, 1);
    grid->addWidget(label(tr("&Height"), Text2, Picture1), 3, 2);
    grid->addWidget(Text2, 3, 3);
    grid->addWidget(label(tr("HS&PACE"), Text4, Picture1), 4, 0);
    grid->addWidget(Text4, 4, 1);
    grid->addWidget(label(tr("&VSPACE"), Text5, Picture1), 4, 2);
    grid->addWidget(Text5, 4, 3);
    grid->addWidget(label(tr("&Border"), Combo3, Picture1), 5, 0);
    grid->addWidget(Combo3, 5, 1);
    grid->addWidget(label(tr("&Alignment"), Combo1, Picture1), 5, 2);
    grid->addWidget(Combo1, 5, 3);
    grid->addWidget(Check1, 6, 0);
    grid->addWidget(Text8, 6, 1, 1, 3);
    grid->addWidget(Frame1, 7, 0, 1, 4);

    // Filters.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *filters = new QGridLayout(Picture2);
    Combo4 = pickCombo(QStringLiteral("Combo4"), graphicsFilterNames(), Picture2);
    Command3 = new QPushButton(tr("S&et"), Picture2);
    Command3->setObjectName(QStringLiteral("Command3"));
    Label12 = new QLabel(Picture2);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setFrameShape(QFrame::Box);
    Label12->setAutoFillBackground(true);
    Label12->setMinimumSize(40, 20);
    Label12->setAccessibleName(tr("Filter Color"));
    // Paints the swatch from the same starting value that m_filterColorValue holds, so the label
    // and the stored colour agree before any pick.
    showSwatch(0);
    Text6 = lineEdit(QStringLiteral("Text6"), Picture2);
    filters->addWidget(label(tr("&Filter Type"), Combo4, Picture2), 0, 0);
    filters->addWidget(Combo4, 0, 1, 1, 2);
    // Tied to the Set button rather than the swatch label; the caption has no ampersand, so it
    // adds no shortcut.
    filters->addWidget(label(tr("Filter Color"), Command3, Picture2), 1, 0);
    filters->addWidget(Label12, 1, 1);
    filters->addWidget(Command3, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Needed For Mask Filter"), Picture2), 2, 1, 1, 2);
    filters->addWidget(label(tr("&Strength"), Text6, Picture2), 3, 0);
    filters->addWidget(Text6, 3, 1, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Needed For: Alpha Filter - Opacity"), Picture2), 4, 1, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Blur Filter - Pixel Displacement"), Picture2), 5, 1, 1, 2);
    // Stretch below the last hint row keeps the filter rows packed at the top when this panel is
    // taller than its contents.
    filters->setRowStretch(6, 1);

    // Pairs tabs with panels in order: the first tab shows Picture1, the second Picture2.
    layout->addLayout(setTabPanels(TabStrip1, {Picture1, Picture2}));
    // Object names of the two closing buttons; frmIFrame passes the same two names in the opposite
    // order.
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Text1);

    connect(Command4, &QPushButton::clicked, this, &frmGraphics::findPicture);
    connect(Command3, &QPushButton::clicked, this, &frmGraphics::pickFilterColor);
    connect(Check1, &QCheckBox::clicked, this, &frmGraphics::imageMapClicked);
    // Width is fixed at 460, and height comes from the laid-out size hint so every row fits.
    resize(460, sizeHint().height());
}

// Text3 is the width box and Text2 the height box. Example: a 320 by 200 picture puts 320 in Text3
// and 200 in Text2. With no size given, both keep whatever they already held.
void frmGraphics::setPicture(const QString &name, const std::optional<QSize> &pixelSize)
{
    Text1->setText(name);
    if (pixelSize) {
        Text3->setText(QString::number(pixelSize->width()));
        Text2->setText(QString::number(pixelSize->height()));
    }
}

// Copies each widget's current text or check state with no checks or trimming, so empty boxes give
// empty strings. The filter colour comes from m_filterColor, not a widget, so it keeps its
// starting text until a colour is picked.
GraphicsFields frmGraphics::fields() const
{
    GraphicsFields f;
    f.mediaType = Combo2->currentText();
    f.url = Text1->text();
    f.height = Text2->text();
    f.width = Text3->text();
    f.hspace = Text4->text();
    f.vspace = Text5->text();
    f.border = Combo3->currentText();
    f.align = Combo1->currentText();
    f.alt = Text7->text();
    f.transparency = cboTVTrans->currentText();
    f.imageMap = Check1->checkState();
    f.mapName = Text8->text();
    f.filter = Combo4->currentText();
    f.filterColor = m_filterColor;
    f.strength = Text6->text();
    return f;
}

void frmGraphics::findPicture()
{
    // Starts the file prompt in the host's site folder; an empty result leaves every field
    // untouched.
    const QStringList picked =
        Prompter::current().openFiles(windowTitle(), QStringLiteral("All Files|*.*"), host().siteFolder(), false);
    if (picked.isEmpty())
        return;
    // Only the first chosen path is used.
    const QString path = picked.first();
    // A picture that cannot be read keeps the sizes already there.
    std::optional<QSize> size;
    // Sizes are measured only for names isMeasuredPictureName accepts; any other file passes no
    // size, so the width and height boxes keep their text.
    if (isMeasuredPictureName(path))
        size = pictureSize(path);
    // Only the bare file name goes into the address, not its folder: a path ending in logo.gif
    // puts just logo.gif in the URL box.
    setPicture(QFileInfo(path).fileName(), size);
}

void frmGraphics::pickFilterColor()
{
    // The picker opens on the last colour chosen. A cancelled pick returns nothing and leaves both
    // colour members and the swatch as they were.
    const std::optional<ColorValue> color = Prompter::current().pickColor(m_filterColorValue);
    if (!color)
        return;
    m_filterColorValue = *color;
    // Keeps the HTML text that fields() hands on, next to the raw value used to reopen the picker.
    m_filterColor = HtmlColor(*color);
    showSwatch(*color);
}

// Sets the label's Window role, which its auto-filled background paints, and shows the colour's
// HTML form as a tooltip. It changes neither colour member.
void frmGraphics::showSwatch(ColorValue color)
{
    QPalette palette = Label12->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    Label12->setPalette(palette);
    Label12->setToolTip(HtmlColor(color));
}

// Slot for Check1's clicked signal, also called by the constructor to set the starting look.
void frmGraphics::imageMapClicked(bool ticked)
{
    // The name keeps its text either way; only whether it can be typed in changes.
    Text8->setEnabled(ticked);
    QPalette palette = Text8->palette();
    // Colours the Base role, which a line edit fills its box with, so the box itself turns grey
    // when off and white when on.
    palette.setColor(QPalette::Base, ticked ? QColor(Qt::white) : MapNameOff);
    Text8->setPalette(palette);
}

// Builds the dialog on the stack and shows it modally. An empty name skips pre-filling, so
// pixelSize is then ignored.
void openImageDialog(ToolHost &host, QWidget *parent, const QString &name, const std::optional<QSize> &pixelSize)
{
    frmGraphics dialog(host, parent);
    if (!name.isEmpty())
        dialog.setPicture(name, pixelSize);
    dialog.showModal();
}
