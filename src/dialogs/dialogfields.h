#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Named controls for the tag dialogs, made the same way in every dialog.
namespace DialogFields {

// A line edit cuts what it is given at 32,767 characters unless told otherwise; the fields
// take a document's selection and pasted addresses, so they hold text of any length.
void liftLengthLimit(QLineEdit *edit);
// The same for every line edit under root, the boxes of editable combos included.
void liftLengthLimits(const QWidget &root);

// A text box without a length limit.
QLineEdit *lineEdit(const QString &name, QWidget *parent);
// An editable combo: the typed or picked text is the field, exactly as it stands, of any
// length.
QComboBox *editableCombo(const QString &name, const QStringList &items, const QString &text, QWidget *parent);
// A combo that takes only a listed item, nothing picked at start.
QComboBox *pickCombo(const QString &name, const QStringList &items, QWidget *parent);
QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent);
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
// A frame for controls shown and hidden together.
QWidget *panel(const QString &name, QWidget *parent);
// A caption whose access key moves to buddy.
QLabel *buddyLabel(const QString &name, const QString &caption, QWidget *buddy, QWidget *parent);
// One of a column of option buttons: where it is kept, its name, caption and id in its group.
struct OptionButton
{
    QRadioButton *&button;
    const char *name;
    const char *caption;
    int id;
};
// The option buttons one above the other in a frame, all in group.
QGroupBox *optionColumn(QButtonGroup *group, std::initializer_list<OptionButton> options, QWidget *parent);
// A row of a form, with a button beside the field when one is given; the caption's access
// key moves to the field.
QLabel *addRow(QFormLayout *form, const QString &caption, QWidget *field, QWidget *beside = nullptr);
// "from", "from + step", ... up to "to", each followed by suffix.
QStringList numbers(int from, int to, int step, const QString &suffix = {});

} // namespace DialogFields
