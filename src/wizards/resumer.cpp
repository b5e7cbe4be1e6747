#include "resumer.h"

#include "dialogs/dialogfields.h"
#include "platform/plaintextbox.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// The section captions with their access keys, in section order.
const char *const sectionCaptions[ResumeSectionCount] = {
    "Ob&jective", "&Qualifications", "Ed&ucation", "E&xperience", "Affi&liations", "A&wards", "&References",
};

QPlainTextEdit *severalLines(const QString &name, QWidget *parent)
{
    auto *edit = new PlainTextBox(parent);
    edit->setObjectName(name);
    // Tab moves on to the next field, as in every other box of the form.
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
    return edit;
}

} // namespace

Resumer::Resumer(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Resume Wizard"), parent)
{
    setObjectName(QStringLiteral("Resumer"));
    auto *layout = new QVBoxLayout(this);

    picFrame = new QScrollArea(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setAccessibleName(tr("Resume details"));
    picFrame->setWidgetResizable(true);
    picFrame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picFrame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    VScroll2 = picFrame->verticalScrollBar();
    VScroll2->setObjectName(QStringLiteral("VScroll2"));

    picSled = new QWidget;
    picSled->setObjectName(QStringLiteral("picSled"));
    auto *form = new QFormLayout(picSled);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    txtName = lineEdit(QStringLiteral("txtName"), picSled);
    txtAddress = severalLines(QStringLiteral("txtAddress"), picSled);
    txtPhone = lineEdit(QStringLiteral("txtPhone"), picSled);
    txtFax = lineEdit(QStringLiteral("txtFax"), picSled);
    txtemail = lineEdit(QStringLiteral("txtemail"), picSled);
    const struct { const char *name, *caption; QWidget *field; } details[] = {
        {"Label1", "&Name", txtName},   {"Label2", "A&ddress", txtAddress}, {"Label3", "&Phone", txtPhone},
        {"Label4", "&Fax", txtFax},     {"Label5", "&E-mail", txtemail},
    };
    for (const auto &detail : details)
        addRow(form, tr(detail.caption), detail.field)->setObjectName(QString::fromLatin1(detail.name));

    auto *line1 = new QFrame(picSled);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    form->addRow(line1);

    for (int i = 0; i < ResumeSectionCount; ++i) {
        const QString name = QStringLiteral("txtInfo_%1").arg(i);
        QWidget *field = nullptr;
        if (i == 0)
            field = txtObjective = lineEdit(name, picSled);
        else
            field = txtInfo[size_t(i)] = severalLines(name, picSled);
        lblTitle[size_t(i)] = addRow(form, tr(sectionCaptions[i]), field);
        lblTitle[size_t(i)]->setObjectName(QStringLiteral("lblTitle_%1").arg(i));
    }
    picFrame->setWidget(picSled);
    layout->addWidget(picFrame, 1);
    // The frame scrolls to the field that takes the focus, by Tab, access key or click, so
    // that nobody types into a field out of sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || !picSled->isAncestorOf(now))
            return;
        // The whole field, not only its caret line, with a little room round it.
        const QRect field(now->mapTo(picSled, QPoint(0, 0)), now->size());
        picFrame->ensureVisible(field.center().x(), field.center().y(), field.width() / 2 + 6, field.height() / 2 + 6);
    });

    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command1"));
    setFirstField(txtName);
    // The frame shows part of the sled; the bar scrolls through the rest.
    resize(520, 460);
}

ResumeFields Resumer::fields() const
{
    ResumeFields f;
    f.name = txtName->text();
    f.address = txtAddress->toPlainText();
    f.phone = txtPhone->text();
    f.fax = txtFax->text();
    f.email = txtemail->text();
    f.sections[0] = txtObjective->text();
    for (int i = 1; i < ResumeSectionCount; ++i)
        f.sections[size_t(i)] = txtInfo[size_t(i)]->toPlainText();
    return f;
}
