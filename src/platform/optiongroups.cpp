#include "optiongroups.h"

#include "applicationfilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QWidget>

namespace OptionGroups {

namespace {

bool movesTheFocus(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Of each group of options in window the focus is not in, Tab stops at the checked option
// alone. The toolkit takes the stop off the others whenever an option takes the focus; the
// checked one may have lost it so, or the group never have had the focus at all.
void stopAtCheckedOptions(QWidget &window, const QWidget *focus)
{
    for (QAbstractButton *checked : window.findChildren<QAbstractButton *>()) {
        if (!checked->isChecked() || !checked->isVisible() || !checked->isEnabled()
            || checked->focusPolicy() == Qt::NoFocus)
            continue;
        const QList<QAbstractButton *> group = groupOf(*checked);
        if (group.size() < 2 || group.contains(focus))
            continue;
        for (QAbstractButton *option : group) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            if (option == checked)
                option->setFocusPolicy(Qt::FocusPolicy(policy | Qt::TabFocus));
            else if (policy & Qt::TabFocus)
                option->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }
}

class TabEntersAtChecked final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Before the toolkit looks for the next stop.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()
            && movesTheFocus(*static_cast<const QKeyEvent *>(event))) {
            auto *widget = static_cast<QWidget *>(watched);
            stopAtCheckedOptions(*widget->window(), QApplication::focusWidget());
        }
        return false;
    }
};

} // namespace

QList<QAbstractButton *> groupOf(const QAbstractButton &button)
{
    if (!button.isCheckable())
        return {};
    if (const QButtonGroup *group = button.group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton *>();
    if (!button.autoExclusive() || !button.parentWidget())
        return {};
    // As the toolkit finds them: every auto-exclusive button under the parent that belongs to
    // no group.
    QList<QAbstractButton *> options = button.parentWidget()->findChildren<QAbstractButton *>();
    options.removeIf([](const QAbstractButton *option) {
        return !option->autoExclusive() || option->group() || !option->isCheckable();
    });
    return options;
}

void installTabEntersAtChecked()
{
    installApplicationFilterOnce<TabEntersAtChecked>();
}

} // namespace OptionGroups
