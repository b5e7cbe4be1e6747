/*
 * Builds the applet dialog as one form: an alignment combo, four text fields and four size combos.
 * fields copies them into AppletFields and assemble turns that into markup with appletMarkup. The
 * size combos offer 50 to 500 in steps of 50 and start at 100, the same default AppletFields
 * itself uses. cancelled is overridden with an empty body.
 */
#include "frmapplet.h"

#include "dialogfields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace DialogFields;

frmApplet::frmApplet(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Java Applet"), parent)
{
    setObjectName(QStringLiteral("frmApplet"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    // Alignment has no preset value, so it starts empty.
    Combo1 = editableCombo(QStringLiteral("Combo1"), {"LEFT", "CENTER", "RIGHT"}, {}, this);
    Text4 = lineEdit(QStringLiteral("Text4"), this);
    Text1 = lineEdit(QStringLiteral("Text1"), this);
    Text2 = lineEdit(QStringLiteral("Text2"), this);
    Text3 = lineEdit(QStringLiteral("Text3"), this);
    addRow(form, tr("&Alignment"), Combo1);
    addRow(form, tr("Al&ternate Text"), Text4);
    addRow(form, tr("&Filename of Applet"), Text1);
    addRow(form, tr("&URL Directory of Applet"), Text2);
    addRow(form, tr("&Name Used In HTML Code"), Text3);

    // One list of sizes, from 50 to 500 in steps of 50, is shared by all four size combos.
    const QStringList sizes = numbers(50, 500, 50);
    const auto size = [this, &sizes](const char *name) {
        return editableCombo(QString::fromLatin1(name), sizes, QStringLiteral("100"), this);
    };
    Combo2 = size("Combo2");
    Combo3 = size("Combo3");
    Combo4 = size("Combo4");
    Combo5 = size("Combo5");
    addRow(form, tr("&Width"), Combo2);
    addRow(form, tr("&Height"), Combo3);
    addRow(form, tr("H&Space"), Combo4);
    addRow(form, tr("&VSpace"), Combo5);

    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Combo1);
    resize(400, sizeHint().height());
}

AppletFields frmApplet::fields() const
{
    // The mapping follows roles, not widget numbers: Text3 is the name, Text1 the class file and
    // Text2 the code base.
    AppletFields f;
    f.name = Text3->text();
    f.align = Combo1->currentText();
    f.altText = Text4->text();
    f.codeBase = Text2->text();
    f.code = Text1->text();
    f.width = Combo2->currentText();
    f.height = Combo3->currentText();
    f.hspace = Combo4->currentText();
    f.vspace = Combo5->currentText();
    return f;
}
