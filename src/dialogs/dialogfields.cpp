/*
 * Factory functions that build the named controls the tag dialogs share, each created with the
 * given parent so that Qt ownership goes to it. Text boxes and editable combos get their length
 * limit lifted, combos start with no item picked, and the labels built here are tied to their
 * fields through AccessibleNames::nameByLabel.
 */
#include "dialogfields.h"

#include "platform/accessiblenames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace DialogFields {

void liftLengthLimit(QLineEdit *edit)
{
    // A non-editable combo has no line edit, so a null edit is skipped.
    if (edit)
        edit->setMaxLength(std::numeric_limits<int>::max());
}

void liftLengthLimits(const QWidget &root)
{
    // findChildren searches the whole tree under root, not just its direct children.
    for (QLineEdit *edit : root.findChildren<QLineEdit *>())
        liftLengthLimit(edit);
}

QLineEdit *lineEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    liftLengthLimit(edit);
    return edit;
}

QComboBox *editableCombo(const QString &name, const QStringList &items, const QString &text, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    liftLengthLimit(combo->lineEdit());
    // Completion would swap what was typed for a listed item; the list only offers.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // No item is shown as picked; only the given text fills the box.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    return combo;
}

QComboBox *pickCombo(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(name);
    // Not auto-default, so focusing the button does not make Enter press it.
    pushButton->setAutoDefault(false);
    return pushButton;
}

QWidget *panel(const QString &name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

QLabel *buddyLabel(const QString &name, const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    AccessibleNames::nameByLabel(label, buddy);
    return label;
}

QGroupBox *optionColumn(QButtonGroup *group, std::initializer_list<OptionButton> options, QWidget *parent)
{
    auto *frame = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(frame);
    for (const OptionButton &option : options) {
        // button is a reference, so this stores the new radio button in the caller's own pointer.
        option.button = new QRadioButton(QObject::tr(option.caption), frame);
        option.button->setObjectName(QString::fromLatin1(option.name));
        // The id is what the group reports for this button.
        group->addButton(option.button, option.id);
        layout->addWidget(option.button);
    }
    // The stretch keeps the buttons at the top of the frame.
    layout->addStretch();
    return frame;
}

QLabel *addRow(QFormLayout *form, const QString &caption, QWidget *field, QWidget *beside)
{
    // The label shares the field's parent, so the field must already have one.
    auto *label = new QLabel(caption, field->parentWidget());
    AccessibleNames::nameByLabel(label, field);
    if (!beside) {
        form->addRow(label, field);
    } else {
        // The field takes all spare width; the button beside it keeps its own size.
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(beside);
        form->addRow(label, row);
    }
    return label;
}

QStringList numbers(int from, int to, int step, const QString &suffix)
{
    QStringList list;
    // to is included when a step lands on it: numbers(0, 9, 1) gives "0" to "9". A from above to
    // gives an empty list; step must be positive for the loop to end.
    for (int n = from; n <= to; n += step)
        list << QString::number(n) + suffix;
    return list;
}

} // namespace DialogFields
