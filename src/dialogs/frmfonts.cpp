/*
 * Builds the font dialog: a size picked from 1 to 7, a colour combo with a button bound to it,
 * primary and secondary font combos filled from the host's installed fonts, and a group with
 * effect and transparency combos. fields reads them into FontFields together with the host's
 * active selection at the time of the call. assemble formats that with fontMarkup, so the text
 * wrapped is the selection current when markup is built, not when the dialog opened.
 */
#include "frmfonts.h"

#include "dialogfields.h"
#include "tagmarkup.h"
#include "toolhost.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

frmFonts::frmFonts(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Font Wizard"), parent)
{
    setObjectName(QStringLiteral("frmFonts"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    const QStringList fonts = host.installedFonts();
    // Size uses pickCombo with 1 to 7 in steps of 1, unlike the editable combos below.
    Combo1 = pickCombo(QStringLiteral("Combo1"), numbers(1, 7, 1), this);
    Combo3 = editableCombo(QStringLiteral("Combo3"), htmlColorNames(), {}, this);
    Command1 = button(QStringLiteral("Command1"), tr("C&hoose"), this);
    Combo2 = editableCombo(QStringLiteral("Combo2"), fonts, {}, this);
    Combo4 = editableCombo(QStringLiteral("Combo4"), fonts, {}, this);
    addRow(form, tr("Font &Size"), Combo1);
    // The colour row carries the Choose button beside its combo; bindColorButton links the two.
    addRow(form, tr("Font Co&lor"), Combo3, Command1);
    addRow(form, tr("&Primary Font Name"), Combo2);
    addRow(form, tr("S&econdary Font Name"), Combo4);
    bindColorButton(Command1, Combo3);

    auto *frame1 = new QGroupBox(QStringLiteral("WebTV"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *webTv = new QFormLayout(frame1);
    cboTVEffect = editableCombo(QStringLiteral("cboTVEffect"), {"emboss", "relief", "shadow"}, {}, frame1);
    // Transparency offers 0 to 100 in steps of 10 but remains editable.
    cboTVTrans = editableCombo(QStringLiteral("cboTVTrans"), numbers(0, 100, 10), {}, frame1);
    addRow(webTv, tr("E&ffect"), cboTVEffect);
    addRow(webTv, tr("T&ransparency"), cboTVTrans);
    layout->addWidget(frame1);

    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command3"));
    setFirstField(Combo1);
    resize(400, sizeHint().height());
}

FontFields frmFonts::fields() const
{
    FontFields f;
    f.size = Combo1->currentText();
    f.color = Combo3->currentText();
    f.primaryFace = Combo2->currentText();
    f.secondaryFace = Combo4->currentText();
    f.effect = cboTVEffect->currentText();
    f.transparency = cboTVTrans->currentText();
    // Read on every call, so a selection changed while the dialog is open is the one used.
    f.selection = host().activeSelection();
    return f;
}
