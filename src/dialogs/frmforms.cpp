/*
 * Builds the form dialog: name, id, class, title and action fields plus method, target and
 * encoding combos, read by fields into FormFields and turned into markup by formMarkup. The e-mail
 * button prompts for an address, runs useMailHandling on a copy of the current fields and writes
 * the changed values back into the widgets, so OK later picks them up like typed input. unloaded
 * gives control back to the main window.
 */
#include "frmforms.h"

#include "dialogfields.h"
#include "toolhost.h"

#include "platform/prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

frmForms::frmForms(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Form Builder"), parent)
{
    setObjectName(QStringLiteral("frmForms"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    txtName = lineEdit(QStringLiteral("txtName"), this);
    txtID = lineEdit(QStringLiteral("txtID"), this);
    txtClass = lineEdit(QStringLiteral("txtClass"), this);
    txtTitle = lineEdit(QStringLiteral("txtTitle"), this);
    Text1 = lineEdit(QStringLiteral("Text1"), this);
    // The method, target and encoding combos are editable and start with no preset value.
    Combo3 = editableCombo(QStringLiteral("Combo3"), {"GET", "POST"}, {}, this);
    Combo1 = editableCombo(QStringLiteral("Combo1"), {"_blank", "_parent", "_self", "_top"}, {}, this);
    Combo2 = editableCombo(QStringLiteral("Combo2"), {"application/x-www-form-urlencoded", "multipart/form-data"}, {},
                           this);
    addRow(form, tr("&Name"), txtName);
    addRow(form, tr("&ID"), txtID);
    addRow(form, tr("C&lass"), txtClass);
    addRow(form, tr("&Title"), txtTitle);
    addRow(form, tr("&URL which processes the actions of the form"), Text1);
    addRow(form, tr("&Method"), Combo3);
    addRow(form, tr("T&arget"), Combo1);
    addRow(form, tr("&EncType"), Combo2);

    Command3 = button(QStringLiteral("Command3"), tr("U&se E-mail For Form Handling"), this);
    connect(Command3, &QPushButton::clicked, this, &frmForms::askMailAddress);
    layout->addWidget(Command3);

    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(txtName);
    resize(460, sizeHint().height());
}

FormFields frmForms::fields() const
{
    FormFields f;
    f.name = txtName->text();
    f.id = txtID->text();
    f.styleClass = txtClass->text();
    f.title = txtTitle->text();
    f.action = Text1->text();
    f.method = Combo3->currentText();
    f.target = Combo1->currentText();
    f.encType = Combo2->currentText();
    return f;
}

void frmForms::askMailAddress()
{
    const std::optional<QString> address = Prompter::current().input(tr("Enter E-mail address"));
    // Both a dismissed prompt and an empty address leave every field untouched.
    if (!address || address->isEmpty())
        return;
    // Starting from the current fields keeps everything useMailHandling does not set; only its
    // four values are copied back below.
    FormFields mailed = fields();
    useMailHandling(mailed, *address);
    Text1->setText(mailed.action);
    // setEditText writes the text directly, whether or not it matches one of the listed items.
    Combo3->setEditText(mailed.method);
    Combo2->setEditText(mailed.encType);
    txtName->setText(mailed.name);
}

void frmForms::unloaded()
{
    // Gives control back to the main window when the dialog unloads.
    host().setMainWindowEnabled(true);
}
