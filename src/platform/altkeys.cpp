#include "altkeys.h"

#include "applicationfilter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// An editable combo box holds the keyboard for its field and hands keys to it directly, past
// every filter, so the box itself counts as a field.
bool isTextField(const QObject *object)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(object))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object)
        || qobject_cast<const QTextEdit *>(object) || qobject_cast<const QAbstractSpinBox *>(object);
}

// Alt, without Ctrl: Ctrl+Alt is how some keyboards reach their third characters.
bool typesWithAlt(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key.text().isEmpty()
        && key.text().at(0).isPrint();
}

class AltKeysTypeNothing : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An access key that presses a control was taken as a shortcut before this press.
        return event->type() == QEvent::KeyPress && isTextField(watched)
            && typesWithAlt(*static_cast<const QKeyEvent *>(event));
    }
};

} // namespace

void installAltKeysTypeNothing()
{
    installApplicationFilterOnce<AltKeysTypeNothing>();
}
