/*
 * Builds the special-effects dialog: a tab bar over four field panels, one per effect, whose
 * values are gathered into an EffectsFields and turned into markup by effectMarkup. Each colour
 * lives on its swatch button as a dynamic property that showColor sets and swatchColor reads, so
 * the button both shows and stores it. The starting values come from a default-constructed
 * EffectsFields. fieldsAccepted builds the markup from fields() and keeps it in m_markup, or shows
 * the effect's message and returns false.
 */
#include "cstuff.h"

#include "dialogs/dialogfields.h"
#include "dialogs/toolhost.h"
#include "formats/htmlcolor.h"
#include "formats/valueforms.h"
#include "platform/prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// Name of the dynamic property under which each swatch stores its colour.
const char *const ColorProperty = "swatchColor";

void showColor(QPushButton *swatch, ColorValue color)
{
    // Masking first means the stored property, the style sheet, the tooltip and the accessible
    // description all carry the same value, whatever bits outside ColorMask the input had.
    color &= CharFormat::ColorMask;
    swatch->setProperty(ColorProperty, color);
    const QString markup = HtmlColor(color);
    // The style sheet fills the whole button face with the colour and draws a thin border in the
    // palette's mid tone.
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid palette(mid);").arg(markup));
    swatch->setToolTip(markup);
    swatch->setAccessibleDescription(markup);
}

// A patch of colour that opens the colour dialog.
QPushButton *swatch(const char *name, const QString &accessibleName, ColorValue color, QWidget *parent)
{
    auto *patch = new QPushButton(parent);
    patch->setObjectName(QString::fromLatin1(name));
    patch->setAutoDefault(false);
    patch->setFixedSize(48, 20);
    patch->setAccessibleName(accessibleName);
    showColor(patch, color);
    return patch;
}

} // namespace

CStuff::CStuff(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Special Effects"), parent)
{
    setObjectName(QStringLiteral("CStuff"));
    auto *layout = new QVBoxLayout(this);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // The tabs are in the same order as the panel list passed to setTabPanels below: 3D, sloped,
    // divider, then gradient text.
    const struct { const char *caption, *tip; } tabs[] = {
        {"&3D Text", "Creates 3-D Text"},
        {"Slo&ped Text", "Creates a line of sloped text"},
        {"&Gradient Divider", "Creates a horizontal gradient divider"},
        {"Gradient Te&xt", "Creates a line of text with gradient coloring"},
    };
    for (const auto &tab : tabs)
        TabStrip1->setTabToolTip(TabStrip1->addTab(tr(tab.caption)), QString::fromLatin1(tab.tip));
    layout->addWidget(TabStrip1);

    // The default-constructed fields supply the starting colours, font, sizes and divider numbers
    // of every panel.
    const EffectsFields start;

    Picture4 = panel("Picture4", this);
    auto *form3D = new QFormLayout(Picture4);
    Label22 = swatch("Label22", tr("Back Color"), start.backColor, Picture4);
    Label23 = swatch("Label23", tr("Front Color"), start.frontColor, Picture4);
    Combo4 = editableCombo(QStringLiteral("Combo4"), host.installedFonts(), start.font, Picture4);
    Combo5 = editableCombo(QStringLiteral("Combo5"), numbers(10, 48, 2), start.fontSize, Picture4);
    Text17 = lineEdit(QStringLiteral("Text17"), Picture4);
    addRow(form3D, tr("&Back Color"), Label22);
    addRow(form3D, tr("&Front Color"), Label23);
    addRow(form3D, tr("Fo&nt"), Combo4);
    addRow(form3D, tr("Font &Size"), Combo5);
    addRow(form3D, tr("&Text Displayed:"), Text17);

    Picture1 = panel("Picture1", this);
    auto *formSloped = new QFormLayout(Picture1);
    Combo1 = editableCombo(QStringLiteral("Combo1"), numbers(1, 7, 1), start.smallest, Picture1);
    Combo2 = editableCombo(QStringLiteral("Combo2"), numbers(1, 7, 1), start.largest, Picture1);
    Text1 = lineEdit(QStringLiteral("Text1"), Picture1);
    addRow(formSloped, tr("S&mallest Font"), Combo1);
    addRow(formSloped, tr("&Largest Font"), Combo2);
    addRow(formSloped, tr("&Text Displayed"), Text1);

    Picture2 = panel("Picture2", this);
    auto *formDivider = new QFormLayout(Picture2);
    lblDivGradient1 = swatch("lblDivGradient1", tr("Color 1"), start.dividerColor1, Picture2);
    lblDivGradient2 = swatch("lblDivGradient2", tr("Color 2"), start.dividerColor2, Picture2);
    Text2 = lineEdit(QStringLiteral("Text2"), Picture2);
    Text2->setText(start.dividerHeight);
    Text3 = lineEdit(QStringLiteral("Text3"), Picture2);
    Text3->setText(start.dividerSteps);
    addRow(formDivider, tr("Color &1"), lblDivGradient1);
    addRow(formDivider, tr("Color &2"), lblDivGradient2);
    addRow(formDivider, tr("&Height (In Pixels)"), Text2);
    addRow(formDivider, tr("S&teps"), Text3);

    Picture3 = panel("Picture3", this);
    auto *formText = new QFormLayout(Picture3);
    lblGradient1 = swatch("lblGradient1", tr("Color 1"), start.gradientColor1, Picture3);
    lblGradient2 = swatch("lblGradient2", tr("Color 2"), start.gradientColor2, Picture3);
    Combo3 = editableCombo(QStringLiteral("Combo3"),
                           {"8pt", "12pt", "14pt", "16pt", "18pt", "20pt", "22pt", "24pt", "48pt"},
                           start.gradientFontSize, Picture3);
    Text16 = lineEdit(QStringLiteral("Text16"), Picture3);
    addRow(formText, tr("Color &1"), lblGradient1);
    addRow(formText, tr("Color &2"), lblGradient2);
    addRow(formText, tr("Font-Si&ze"), Combo3);
    addRow(formText, tr("&Text"), Text16);

    layout->addLayout(setTabPanels(TabStrip1, {Picture4, Picture1, Picture2, Picture3}));
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Combo4);

    // Each handler captures its own swatch pointer, so the same code serves all six swatches.
    for (QPushButton *patch : {Label22, Label23, lblDivGradient1, lblDivGradient2, lblGradient1, lblGradient2})
        connect(patch, &QPushButton::clicked, this, [this, patch] { pickSwatchColor(patch); });
    // The connection comes after Text3 gets its starting text, so that value is not checked during
    // construction.
    connect(Text3, &QLineEdit::textChanged, this, &CStuff::stepsChanged);

    // Sloped text starts as the document's selection.
    Text1->setText(host.activeSelection());
    resize(420, sizeHint().height());
}

ColorValue CStuff::swatchColor(const QPushButton *swatch)
{
    // Every swatch is made by swatch(), which calls showColor, so this reads the masked colour
    // last shown.
    return ColorValue(swatch->property(ColorProperty).toUInt());
}

EffectsFields CStuff::fields() const
{
    EffectsFields f;
    // f.panel records which panel is showing, yet the fields of every panel are collected as well.
    f.panel = visiblePanel();
    f.backColor = swatchColor(Label22);
    f.frontColor = swatchColor(Label23);
    f.font = Combo4->currentText();
    f.fontSize = Combo5->currentText();
    f.text3D = Text17->text();
    f.smallest = Combo1->currentText();
    f.largest = Combo2->currentText();
    f.slopedText = Text1->text();
    f.dividerColor1 = swatchColor(lblDivGradient1);
    f.dividerColor2 = swatchColor(lblDivGradient2);
    f.dividerHeight = Text2->text();
    f.dividerSteps = Text3->text();
    f.gradientColor1 = swatchColor(lblGradient1);
    f.gradientColor2 = swatchColor(lblGradient2);
    f.gradientFontSize = Combo3->currentText();
    f.gradientText = Text16->text();
    return f;
}

bool CStuff::fieldsAccepted()
{
    const EffectMarkup effect = effectMarkup(fields());
    // On failure, m_markup keeps whatever it held before.
    if (!effect.ok()) {
        Prompter::current().message(effect.message);
        return false;
    }
    m_markup = effect.text;
    return true;
}

void CStuff::stepsChanged(const QString &text)
{
    // No divider of no cells: a zero, or nothing, becomes one step, selected so that typing
    // replaces it.
    if (numericValueWithExponent(text) != 0)
        return;
    // Typing 0 gives a selected 1. The setText call re-enters stepsChanged with 1, which is
    // non-zero, so it returns at once.
    Text3->setText(QStringLiteral("1"));
    Text3->selectAll();
}

void CStuff::pickSwatchColor(QPushButton *patch)
{
    // The picker opens at this swatch's own colour, not a colour shared between swatches;
    // cancelling leaves the swatch unchanged.
    if (const std::optional<ColorValue> color = Prompter::current().pickColor(swatchColor(patch)))
        showColor(patch, *color);
}
