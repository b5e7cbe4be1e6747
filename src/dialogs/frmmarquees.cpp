/*
 * Builds the marquee dialog as three panels of fields switched by a tab bar. fields() reads every
 * panel into one MarqueeFields record, and the inherited assemble passes it to marqueeMarkup.
 * Every widget pointer starts null and is set only in the constructor, so fields() must not run
 * before it. Each colour button is bound to a combo box, so a picked colour lands in the box that
 * fields() later reads. The message box starts with the host's active selection.
 */
#include "frmmarquees.h"

#include "dialogfields.h"
#include "tagmarkup.h"
#include "toolhost.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

} // namespace

frmMarquees::frmMarquees(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Marquees"), parent)
{
    setObjectName(QStringLiteral("frmMarquees"));
    auto *layout = new QVBoxLayout(this);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // The captions go through tr(), and the ampersands mark their keyboard mnemonics.
    for (const char *tab : {"&Text Attributes", "&Movement", "&Size and Placement"})
        TabStrip1->addTab(tr(tab));
    layout->addWidget(TabStrip1);

    QWidget *text = panel("Picture1", this);
    auto *textForm = new QFormLayout(text);
    Text1 = lineEdit(QStringLiteral("Text1"), text);
    // The font names come from the host's installed fonts. The box is editable, so a name that is
    // not in the list can still be typed and is read back as it stands.
    cboFontFace = editableCombo(QStringLiteral("cboFontFace"), host.installedFonts(), {}, text);
    Combo8 = editableCombo(QStringLiteral("Combo8"), htmlColorNames(), {}, text);
    Command4 = button(QStringLiteral("Command4"), tr("Set Color"), text);
    Combo9 = editableCombo(QStringLiteral("Combo9"),
                           {"8pt", "10pt", "12pt", "14pt", "16pt", "18pt", "20pt", "22pt", "24pt", "48pt"}, {}, text);
    Combo3 = editableCombo(QStringLiteral("Combo3"), htmlColorNames(), {}, text);
    Command3 = button(QStringLiteral("Command3"), tr("Set Color"), text);
    addRow(textForm, tr("&Your Message"), Text1);
    addRow(textForm, tr("Font &Name"), cboFontFace);
    addRow(textForm, tr("&Font Color"), Combo8, Command4);
    addRow(textForm, tr("Font S&ize"), Combo9);
    addRow(textForm, tr("&Background Color"), Combo3, Command3);
    // The transparency box sits in its own titled group inside the text panel and is added to the
    // form as a full-width row.
    auto *webTv = new QGroupBox(QStringLiteral("WebTV"), text);
    auto *webTvForm = new QFormLayout(webTv);
    cboTVTrans = editableCombo(QStringLiteral("cboTVTrans"), numbers(0, 100, 10), {}, webTv);
    addRow(webTvForm, tr("Tr&ansparency"), cboTVTrans);
    textForm->addRow(webTv);
    // The pairing matters: Command3 writes into the background box Combo3, and Command4 into the
    // font colour box Combo8. Swapping them would put a picked colour into the other attribute.
    bindColorButton(Command3, Combo3);
    bindColorButton(Command4, Combo8);

    QWidget *movement = panel("Picture2", this);
    auto *movementForm = new QFormLayout(movement);
    // Only Combo2 and Combo4 pass a starting text, SCROLL and LEFT. The other movement and
    // placement boxes pass an empty one.
    Combo2 = editableCombo(QStringLiteral("Combo2"), {"SCROLL", "SLIDE", "ALTERNATE"}, QStringLiteral("SCROLL"), movement);
    Combo4 = editableCombo(QStringLiteral("Combo4"), {"LEFT", "RIGHT", "UP", "DOWN"}, QStringLiteral("LEFT"), movement);
    Combo5 = editableCombo(QStringLiteral("Combo5"),
                           {"INFINITE", "1", "2", "3", "4", "5", "10", "20", "50", "100", "1000"}, {}, movement);
    Combo6 = editableCombo(QStringLiteral("Combo6"),
                           {"5", "10", "15", "20", "25", "30", "50", "70", "100", "300", "500", "1000"}, {}, movement);
    Combo7 = editableCombo(QStringLiteral("Combo7"),
                           {"10", "20", "30", "40", "50", "100", "200", "300", "500", "1000", "2000", "3000", "4000",
                            "5000", "10000"},
                           {}, movement);
    addRow(movementForm, tr("Be&havior"), Combo2);
    addRow(movementForm, tr("&Direction"), Combo4);
    addRow(movementForm, tr("&Loop"), Combo5);
    addRow(movementForm, tr("Scroll Amo&unt (In Pixels)"), Combo6);
    addRow(movementForm, tr("Sc&roll Delay (Milliseconds)"), Combo7);

    QWidget *placement = panel("Picture3", this);
    auto *placementForm = new QFormLayout(placement);
    Combo1 = editableCombo(QStringLiteral("Combo1"), {"TOP", "MIDDLE", "BOTTOM"}, {}, placement);
    Text8 = lineEdit(QStringLiteral("Text8"), placement);
    Text2 = lineEdit(QStringLiteral("Text2"), placement);
    Text3 = lineEdit(QStringLiteral("Text3"), placement);
    Text7 = lineEdit(QStringLiteral("Text7"), placement);
    addRow(placementForm, tr("Ali&gnment"), Combo1);
    addRow(placementForm, tr("&Width (In Pixels)"), Text8);
    addRow(placementForm, tr("H&eight (In Pixels)"), Text2);
    addRow(placementForm, tr("Hs&pace (In Pixels)"), Text3);
    addRow(placementForm, tr("&VSpace (In Pixels)"), Text7);

    // The panels are listed in the same order as the tab captions, so tab 0 shows the text
    // attributes, tab 1 the movement and tab 2 the size and placement.
    layout->addLayout(setTabPanels(TabStrip1, {text, movement, placement}));
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Text1);

    // The selection is copied in after every field exists, so the message box opens already
    // holding it and can still be edited.
    Text1->setText(host.activeSelection());
    // The width is fixed, and the height is taken from the size hint once all panels and buttons
    // are in the layout.
    resize(420, sizeHint().height());
}

// Every tab is read, not just the one showing, so values entered on a hidden tab still reach the
// markup. Text is taken exactly as typed, with no trimming or checking, and an untouched box gives
// an empty string.
MarqueeFields frmMarquees::fields() const
{
    MarqueeFields f;
    f.message = Text1->text();
    f.fontFace = cboFontFace->currentText();
    f.fontColor = Combo8->currentText();
    f.fontSize = Combo9->currentText();
    f.backColor = Combo3->currentText();
    f.transparency = cboTVTrans->currentText();
    f.behavior = Combo2->currentText();
    f.direction = Combo4->currentText();
    f.loop = Combo5->currentText();
    f.scrollAmount = Combo6->currentText();
    f.scrollDelay = Combo7->currentText();
    f.align = Combo1->currentText();
    f.width = Text8->text();
    f.height = Text2->text();
    f.hspace = Text3->text();
    f.vspace = Text7->text();
    return f;
}
