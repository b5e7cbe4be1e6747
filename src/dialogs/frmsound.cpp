/*
 * Builds the background sound dialog: three panels, one for each element, switched by a tab bar.
 * fields() records which panel is showing along with the values of every panel, and soundMarkup
 * uses that to write only one element. The Find buttons are bound to the source boxes, and the
 * colour buttons to the channel colour boxes. openSoundDialog shows the dialog modally with a
 * source already filled in.
 */
#include "frmsound.h"

#include "dialogfields.h"
#include "toolhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

using DialogFields::addRow;
using DialogFields::editableCombo;
using DialogFields::lineEdit;

namespace {

// The panels are named picOption_0, picOption_1 and picOption_2 by index. Only selected names are
// imported from DialogFields, so this local helper is the one the constructor calls.
QWidget *panel(int index, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("picOption_%1").arg(index));
    return widget;
}

} // namespace

frmSound::frmSound(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Background Sounds"), parent)
{
    setObjectName(QStringLiteral("frmSound"));
    auto *layout = new QVBoxLayout(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // The captions are not passed through tr(), and their leading spaces are kept exactly as
    // written.
    for (const char *caption : {"    BGSOUND", "      EMBED", "AUDIOSCOPE (WebTV)"})
        TabStrip1->addTab(QString::fromLatin1(caption));
    layout->addWidget(TabStrip1);

    QWidget *background = panel(0, this);
    auto *backgroundForm = new QFormLayout(background);
    Text1 = lineEdit(QStringLiteral("Text1"), background);
    Command3 = DialogFields::button(QStringLiteral("Command3"), tr("&Find"), background);
    // Loop starts on INFINITE, and any other count can be typed into the box.
    Combo1 = editableCombo(QStringLiteral("Combo1"), {"INFINITE", "1", "2", "3", "4", "5", "10", "20", "50", "100"},
                           QStringLiteral("INFINITE"), background);
    addRow(backgroundForm, tr("&Source"), Text1, Command3);
    // Rows with a single control are added to the form directly. The addRow helper is used for a
    // box paired with its Find button.
    backgroundForm->addRow(tr("&Loop"), Combo1);

    QWidget *embed = panel(1, this);
    auto *embedForm = new QFormLayout(embed);
    txtEMSource = lineEdit(QStringLiteral("txtEMSource"), embed);
    Command4 = DialogFields::button(QStringLiteral("Command4"), tr("&Find"), embed);
    chkEMStart = new QCheckBox(tr("S&tart music on page load"), embed);
    chkEMStart->setObjectName(QStringLiteral("chkEMStart"));
    chkEMHidden = new QCheckBox(tr("Controls &Hidden"), embed);
    chkEMHidden->setObjectName(QStringLiteral("chkEMHidden"));
    addRow(embedForm, tr("&Source"), txtEMSource, Command4);
    embedForm->addRow(chkEMStart);
    embedForm->addRow(chkEMHidden);

    QWidget *scope = panel(2, this);
    auto *scopeForm = new QFormLayout(scope);
    cboTVAlign = editableCombo(QStringLiteral("cboTVAlign"),
                               {"absbottom", "absmiddle", "baseline", "bottom", "left", "middle", "right", "texttop", "top"},
                               {}, scope);
    // The border choices run from "1" to "10".
    QStringList borders;
    for (int i = 1; i <= 10; ++i)
        borders << QString::number(i);
    cboTVBorder = editableCombo(QStringLiteral("cboTVBorder"), borders, {}, scope);
    txtTVWidth = lineEdit(QStringLiteral("txtTVWidth"), scope);
    txtTVHeight = lineEdit(QStringLiteral("txtTVHeight"), scope);
    cboTVLeft = editableCombo(QStringLiteral("cboTVLeft"), {}, {}, scope);
    addColorNames(cboTVLeft);
    // The box is cleared after being filled with colour names, so it starts blank and fields()
    // reads an empty colour until one is chosen or typed.
    cboTVLeft->setCurrentIndex(-1);
    cboTVLeft->setEditText(QString());
    Command5 = DialogFields::button(QStringLiteral("Command5"), tr("Color"), scope);
    Command5->setAccessibleName(tr("Pick the left channel color"));
    cboTVRight = editableCombo(QStringLiteral("cboTVRight"), {}, {}, scope);
    addColorNames(cboTVRight);
    cboTVRight->setCurrentIndex(-1);
    cboTVRight->setEditText(QString());
    Command6 = DialogFields::button(QStringLiteral("Command6"), tr("Color"), scope);
    Command6->setAccessibleName(tr("Pick the right channel color"));
    scopeForm->addRow(tr("&Alignment"), cboTVAlign);
    scopeForm->addRow(tr("&Border"), cboTVBorder);
    scopeForm->addRow(tr("&Width (Pixels)"), txtTVWidth);
    scopeForm->addRow(tr("&Height (Pixels)"), txtTVHeight);
    addRow(scopeForm, tr("&Left Channel Color"), cboTVLeft, Command5);
    addRow(scopeForm, tr("&Right Channel Color"), cboTVRight, Command6);

    // The panels are listed in the same order as the tab captions, so the index of the visible
    // panel matches the tab that shows it.
    layout->addLayout(setTabPanels(TabStrip1, {background, embed, scope}));
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Text1);

    // Both Find buttons use the same sound file filter, and each fills only its own source box.
    bindFindButton(Command3, Text1, SoundFileFilter);
    bindFindButton(Command4, txtEMSource, SoundFileFilter);
    bindColorButton(Command5, cboTVLeft);
    bindColorButton(Command6, cboTVRight);
    resize(420, sizeHint().height());
}

SoundFields frmSound::fields() const
{
    SoundFields f;
    // The index of the showing panel tells soundMarkup which element to write. The remaining
    // fields are still read from every panel.
    f.panel = visiblePanel();
    f.source = Text1->text();
    f.loop = Combo1->currentText();
    f.embedSource = txtEMSource->text();
    // The check state is passed on as a Qt::CheckState rather than as a plain flag.
    f.startOnLoad = chkEMStart->checkState();
    f.controlsHidden = chkEMHidden->checkState();
    f.align = cboTVAlign->currentText();
    f.border = cboTVBorder->currentText();
    f.width = txtTVWidth->text();
    f.height = txtTVHeight->text();
    f.leftColor = cboTVLeft->currentText();
    f.rightColor = cboTVRight->currentText();
    return f;
}

// The dialog lives on the stack and is destroyed when this function returns. The source is set
// after construction, so an empty source leaves the background sound box blank.
void openSoundDialog(ToolHost &host, QWidget *parent, const QString &source)
{
    frmSound dialog(host, parent);
    dialog.Text1->setText(source);
    dialog.showModal();
}
