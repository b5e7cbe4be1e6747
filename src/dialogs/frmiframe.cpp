/*
 * Builds the floating frame dialog as a single form: alignment, name, ID, framed page with a Find
 * button, width and height, margins, and two check boxes. fields() reads them back for
 * floatingFrameMarkup. Both cancelled and unloaded turn the host's main window back on.
 */
#include "frmiframe.h"

#include "dialogfields.h"
#include "toolhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

frmIFrame::frmIFrame(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Floating Frame"), parent)
{
    setObjectName(QStringLiteral("frmIFrame"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    // Alignment starts on TOP.
    Combo1 = editableCombo(QStringLiteral("Combo1"), {"TOP", "MIDDLE", "BOTTOM", "LEFT", "RIGHT"}, QStringLiteral("TOP"),
                           this);
    Text1 = lineEdit(QStringLiteral("Text1"), this);
    txtID = lineEdit(QStringLiteral("txtID"), this);
    Text2 = lineEdit(QStringLiteral("Text2"), this);
    Command3 = button(QStringLiteral("Command3"), tr("&Find"), this);
    Text4 = lineEdit(QStringLiteral("Text4"), this);
    Text3 = lineEdit(QStringLiteral("Text3"), this);
    Text5 = lineEdit(QStringLiteral("Text5"), this);
    Text6 = lineEdit(QStringLiteral("Text6"), this);
    Check1 = checkBox(QStringLiteral("Check1"), tr("Frame &Border"), this);
    Check2 = checkBox(QStringLiteral("Check2"), tr("&Scroll Bars"), this);
    addRow(form, tr("&Alignment"), Combo1);
    addRow(form, tr("&Name"), Text1);
    addRow(form, tr("&ID"), txtID);
    // The Find button sits on the framed page row; bindFindButton below ties it to Text2 with an
    // all-files pattern.
    addRow(form, tr("HTML Fi&le"), Text2, Command3);
    addRow(form, tr("&Width (In Pixels)"), Text4);
    addRow(form, tr("&Height (in Pixels)"), Text3);
    addRow(form, tr("Mar&gin Height (In Pixels)"), Text5);
    addRow(form, tr("Margin Wi&dth (In Pixels)"), Text6);
    form->addRow(Check1);
    form->addRow(Check2);
    bindFindButton(Command3, Text2, QStringLiteral("*.*"));

    // The closing buttons' object names are passed with Command2 first, the opposite order to the
    // other dialogs here.
    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command1"));
    setFirstField(Combo1);
    resize(420, sizeHint().height());
}

// Text4 supplies the width and Text3 the height. Check boxes hand on their full check state rather
// than a plain bool.
FloatingFrameFields frmIFrame::fields() const
{
    FloatingFrameFields f;
    f.align = Combo1->currentText();
    f.name = Text1->text();
    f.id = txtID->text();
    f.source = Text2->text();
    f.width = Text4->text();
    f.height = Text3->text();
    f.marginHeight = Text5->text();
    f.marginWidth = Text6->text();
    f.border = Check1->checkState();
    f.scrollBars = Check2->checkState();
    return f;
}

// Cancelling and unloading both re-enable the main window, so the host is not left disabled
// whichever way the dialog closes.
void frmIFrame::cancelled()
{
    host().setMainWindowEnabled(true);
}

void frmIFrame::unloaded()
{
    host().setMainWindowEnabled(true);
}
