#pragma once

#include "platform/optiongroups.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

// How far the keyboard alone gets in a window: which of its controls Tab, Shift+Tab, F6 and
// the access keys reach, whether a control that takes the focus is scrolled into sight, and
// whether Shift+F10 opens the menu that the right button opens.
namespace KeyboardReach {

// A name to find a widget by in a failure message.
inline QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (!widget->accessibleName().isEmpty())
        text = widget->accessibleName();
    return QStringLiteral("%1 (%2%3)")
        .arg(widget->objectName().isEmpty() ? QStringLiteral("unnamed") : widget->objectName(),
             QString::fromLatin1(widget->metaObject()->className()),
             text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

inline bool isBrowserPage(const QWidget *widget)
{
    return widget->inherits("QWebEngineView");
}

// What a user works: buttons, fields, lists, grids, sliders, tab strips, a page, and any
// other widget of the program's own that takes the focus.
inline bool isControlKind(const QWidget *widget)
{
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
        || qobject_cast<const QCalendarWidget *>(widget) || isBrowserPage(widget))
        return true;
    if (const auto *tabs = qobject_cast<const QTabBar *>(widget))
        return tabs->count() > 0;
    // A widget that hands its focus on is a frame round the control that takes it; a label
    // is text, which the screen reader reads with its window.
    if (widget->focusProxy() || qobject_cast<const QLabel *>(widget) || widget->inherits("QMenuBar") || widget->inherits("QMdiArea")
        || widget->inherits("QMdiSubWindow") || widget->inherits("QQuickWidget") || widget->inherits("QScrollArea"))
        return false;
    return widget->focusPolicy() != Qt::NoFocus;
}

// A part of another control (a combo box's field, a scroll area's own bars, a tab strip's
// scroll buttons, a page's insides) is no control of its own.
inline bool isPartOfControl(const QWidget *widget, const QWidget &window)
{
    const QWidget *parent = widget->parentWidget();
    if (parent && parent->objectName().startsWith(QLatin1String("qt_scrollarea_")))
        return true;
    for (; parent && parent != &window; parent = parent->parentWidget()) {
        if (isControlKind(parent))
            return true;
    }
    return false;
}

// The controls of window a user can see and use now.
inline QList<QWidget *> controlsOf(const QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // A widget that neither a click nor the keyboard reaches only shows something.
        const bool display = widget->testAttribute(Qt::WA_TransparentForMouseEvents) && widget->focusPolicy() == Qt::NoFocus;
        if (widget->window() == &window && widget->isVisible() && widget->isEnabled() && !display
            && isControlKind(widget) && !isPartOfControl(widget, window))
            controls << widget;
    }
    return controls;
}

// The control that a focused widget belongs to: itself, or the control it is part of.
inline QWidget *owningControl(QWidget *focus, const QWidget &window)
{
    QWidget *owner = nullptr;
    for (QWidget *widget = focus; widget && widget != &window; widget = widget->parentWidget()) {
        if (isControlKind(widget))
            owner = widget;
    }
    return owner ? owner : focus;
}

// Where something that scrolls hides the widget that has just taken the focus: the scroll
// area whose view leaves it out, or empty when it is in sight.
inline QString hiddenBy(const QWidget *focus)
{
    for (const QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        const auto *area = qobject_cast<const QScrollArea *>(widget);
        if (!area || !area->viewport()->isAncestorOf(focus))
            continue;
        const QRect view = area->viewport()->rect();
        const QRect shown(focus->mapTo(area->viewport(), QPoint(0, 0)), focus->size());
        const bool fits = shown.width() <= view.width() && shown.height() <= view.height();
        if (fits ? !view.contains(shown) : !view.intersects(shown))
            return describe(area);
    }
    return {};
}

// An object as a screen reader meets it: its role and its name.
inline QString describe(QAccessibleInterface *accessible)
{
    if (!accessible)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\"").arg(int(accessible->role())).arg(accessible->text(QAccessible::Name));
}

// Deeper than any window nests, or a loop in the tree.
constexpr int DeepestObject = 60;

// Every object under root that tells a screen reader it has the keyboard.
inline void collectFocused(QAccessibleInterface *root, QStringList &focused, int depth = 0)
{
    if (!root || !root->isValid() || depth > DeepestObject)
        return;
    if (root->state().focused)
        focused << describe(root);
    for (int i = 0; i < root->childCount(); ++i)
        collectFocused(root->child(i), focused, depth + 1);
}

// Where the tree under root tells a reader that walks it down one thing and one that walks
// it up another: a child that names another parent, or that its parent numbers otherwise.
inline void collectTreeFaults(QAccessibleInterface *root, QStringList &faults, int depth = 0)
{
    if (!root || !root->isValid() || depth > DeepestObject)
        return;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            faults << QStringLiteral("%1 has no child %2").arg(describe(root)).arg(i);
        else if (child->parent() != root)
            faults << QStringLiteral("%1, child %2 of %3, names %4 as its parent")
                          .arg(describe(child))
                          .arg(i)
                          .arg(describe(root), describe(child->parent()));
        else if (root->indexOfChild(child) != i)
            faults << QStringLiteral("%1, child %2 of %3, is numbered %4 by it")
                          .arg(describe(child))
                          .arg(i)
                          .arg(describe(root))
                          .arg(root->indexOfChild(child));
        else
            collectTreeFaults(child, faults, depth + 1);
    }
}

class Walk
{
public:
    explicit Walk(QWidget &window) : m_window(window) {}

    // Goes round the window with Tab and with Shift+Tab from each place F6 leads to.
    void tabAround()
    {
        QList<QWidget *> entries;
        if (QWidget *focus = focusHere())
            entries << focus;
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(keyTarget(), Qt::Key_F6);
            QWidget *focus = focusHere();
            if (!focus || entries.contains(focus))
                break;
            entries << focus;
        }
        if (entries.isEmpty()) {
            // Nothing has the focus yet: Tab gives it to the first control.
            QTest::keyClick(&m_window, Qt::Key_Tab);
            if (QWidget *focus = focusHere())
                entries << focus;
        }
        for (QWidget *entry : std::as_const(entries)) {
            arrive(entry);
            for (const bool forward : {true, false}) {
                entry->setFocus(Qt::OtherFocusReason);
                tabFrom(forward);
            }
        }
    }

    // Presses the access key of every label that names a field, as the user would to jump there.
    void pressAccessKeys()
    {
        for (QLabel *label : m_window.findChildren<QLabel *>()) {
            QWidget *buddy = label->buddy();
            const QKeySequence key = QKeySequence::mnemonic(label->text());
            // A button's access key presses it, which is no place to test.
            if (!buddy || key.isEmpty() || !label->isVisible() || !buddy->isVisible() || !buddy->isEnabled()
                || qobject_cast<QAbstractButton *>(buddy))
                continue;
            QTest::keyClick(keyTarget(), key[0].key(), Qt::AltModifier);
            QWidget *focus = focusHere();
            if (focus && (focus == buddy || buddy->isAncestorOf(focus)))
                arrive(focus);
            else
                m_problems << QStringLiteral("the access key of \"%1\" does not reach %2").arg(label->text(), describe(buddy));
        }
    }

    // Neither Tab nor Shift+Tab may keep the focus in one control (as a grid moving from
    // cell to cell does), or the rest of the window is lost to the keyboard. A field that
    // keeps Tab as a character lets Shift+Tab out, or F6 where Shift+Tab is taken too.
    void checkTraps()
    {
        if (m_tookFocus.size() < 2)
            return;
        for (const QPointer<QWidget> &widget : std::as_const(m_tookFocus)) {
            // An editor a grid made for a cell may be gone again.
            if (!widget || !widget->isVisible() || !widget->isEnabled() || isBrowserPage(owningControl(widget, m_window))
                || m_trapped.contains(widget))
                continue;
            widget->setFocus(Qt::OtherFocusReason);
            if (focusHere() != widget)
                continue;
            QTest::keyClick(widget, Qt::Key_Backtab, Qt::ShiftModifier);
            if (focusHere() != widget)
                continue;
            QTest::keyClick(widget, Qt::Key_Tab);
            if (focusHere() != widget)
                continue;
            QTest::keyClick(widget, Qt::Key_F6);
            if (focusHere() != widget)
                continue;
            m_trapped << widget;
            m_problems << QStringLiteral("Tab and Shift+Tab both stay in %1").arg(describe(widget));
        }
    }

    // Whatever control has taken the focus counts as reached, and must be in sight; and of
    // the window's objects, one alone tells a screen reader it has the keys.
    void arrive(QWidget *focus)
    {
        if (!m_tookFocus.contains(focus)) {
            m_tookFocus << focus;
            checkFocusedObjects(focus);
        }
        m_reached << owningControl(focus, m_window);
        if (const QString area = hiddenBy(focus); !area.isEmpty())
            m_problems << QStringLiteral("%1 takes the focus out of sight in %2").arg(describe(focus), area);
    }

    // A screen reader walking the window takes the object that says it is focused for the
    // place of the keys: there must be one, and only one, while focus has them.
    void checkFocusedObjects(QWidget *focus)
    {
        QStringList focused;
        collectFocused(QAccessible::queryAccessibleInterface(&m_window), focused);
        if (focused.size() != 1)
            m_problems << QStringLiteral("%1 objects say they are focused while %2 has the keys: [%3]")
                              .arg(focused.size())
                              .arg(describe(focus), focused.join(QStringLiteral(", ")));
    }

    // Each control seen so far must have been reached, or carry an access key of its own,
    // or be an option whose group was reached: the arrows go from option to option.
    void checkControls(const QList<QWidget *> &controls)
    {
        for (QWidget *control : controls) {
            if (m_reached.contains(control) || m_unreached.contains(control))
                continue;
            const auto *button = qobject_cast<QAbstractButton *>(control);
            if (button && !QKeySequence::mnemonic(button->text()).isEmpty())
                continue;
            if (button && groupReached(*button))
                continue;
            m_unreached << control;
            m_problems << QStringLiteral("%1 cannot be reached from the keyboard").arg(describe(control));
        }
    }

    // Shift+F10 on each control opens what its right button opens.
    void compareMenus(const QList<QWidget *> &controls)
    {
        for (QWidget *control : controls) {
            // Buttons and tabs act on the left button alone; a page has its own menu.
            if (!control->isVisible() || !control->isEnabled() || isBrowserPage(control)
                || qobject_cast<QAbstractButton *>(control) || qobject_cast<QTabBar *>(control))
                continue;
            QWidget *target = control;
            if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
                target = area->viewport();
            const QPoint at = target->rect().center();
            const QStringList byMouse = menuBroughtUpBy([target, at] {
                // The desktop follows the right button's press with a request for a menu.
                QTest::mousePress(target, Qt::RightButton, {}, at);
                QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                QApplication::sendEvent(target, &request);
                QTest::mouseRelease(target, Qt::RightButton, {}, at);
            });
            if (byMouse.isEmpty())
                continue;
            control->setFocus(Qt::OtherFocusReason);
            const QStringList byKey =
                menuBroughtUpBy([this] { QTest::keyClick(keyTarget(), Qt::Key_F10, Qt::ShiftModifier); });
            if (byKey != byMouse)
                m_problems << QStringLiteral("Shift+F10 on %1 opens [%2], the right button [%3]")
                                  .arg(describe(control), byKey.join(u'|'), byMouse.join(u'|'));
        }
    }

    // A screen reader announces a control by its name: the label beside it or what it is for.
    // A control without one is announced by its kind alone, and one named by what it holds
    // reads the value twice and the purpose never.
    void checkNames(const QList<QWidget *> &controls)
    {
        QList<QWidget *> named = controls;
        for (const QPointer<QWidget> &widget : std::as_const(m_tookFocus)) {
            if (widget && widget->isVisible() && !named.contains(owningControl(widget, m_window)))
                named << owningControl(widget, m_window);
        }
        for (QWidget *control : std::as_const(named)) {
            if (m_misnamed.contains(control))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            if (!accessible)
                continue;
            const QString name = accessible->text(QAccessible::Name).trimmed();
            const QString value = heldBy(*control, *accessible).trimmed();
            if (name.isEmpty())
                m_problems << QStringLiteral("%1 has no accessible name").arg(describe(control));
            else if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); }))
                m_problems << QStringLiteral("%1 is named \"%2\", which says nothing").arg(describe(control), name);
            else if (name == value)
                m_problems << QStringLiteral("%1 is named by its value \"%2\"").arg(describe(control), value);
            else
                continue;
            m_misnamed << control;
        }
    }

    QStringList problems() const { return m_problems; }

    // The entries of the menu that act brings up; empty when none comes up.
    static QStringList menuBroughtUpBy(const std::function<void()> &act)
    {
        QStringList entries;
        const auto take = [&entries] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !entries.isEmpty())
                return;
            for (const QAction *action : menu->actions()) {
                if (action->isVisible() && !action->isSeparator())
                    entries << action->text();
            }
            if (entries.isEmpty())
                entries << QStringLiteral("(no entries)");
            menu->close();
        };
        // A menu run in a loop of its own is taken while it runs.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, take);
        poll.start();
        act();
        take();
        return entries;
    }

private:
    // Whether another option of the exclusive group that button belongs to was reached.
    bool groupReached(const QAbstractButton &button) const
    {
        const QList<QAbstractButton *> group = OptionGroups::groupOf(button);
        return std::any_of(group.cbegin(), group.cend(),
                           [&](QAbstractButton *other) { return other != &button && m_reached.contains(other); });
    }

    // Tab enters a group of options on its checked option, where the arrows go on from.
    void checkEntry(const QWidget *from, QWidget *to)
    {
        const auto *option = qobject_cast<const QAbstractButton *>(to);
        const QList<QAbstractButton *> group = option ? OptionGroups::groupOf(*option) : QList<QAbstractButton *>();
        if (group.size() < 2 || group.contains(from) || option->isChecked())
            return;
        for (const QAbstractButton *other : group) {
            if (other->isChecked() && other->isVisible() && other->isEnabled()) {
                m_problems << QStringLiteral("Tab enters the options of %1 on %2, not on the checked %3")
                                  .arg(describe(other->parentWidget()), describe(option), describe(other));
                return;
            }
        }
    }

    // What a control holds: a list's current entry, a field's text.
    static QString heldBy(const QWidget &control, QAccessibleInterface &accessible)
    {
        // The toolkit's lists give their name as their value too.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(&control))
            return view->currentIndex().data().toString();
        // A tab strip's current tab is what it holds, not what it is.
        if (const auto *tabs = qobject_cast<const QTabBar *>(&control))
            return QString(tabs->tabText(tabs->currentIndex())).remove(u'&');
        return accessible.text(QAccessible::Value);
    }

    QWidget *focusHere() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == &m_window ? focus : nullptr;
    }
    QWidget *keyTarget() const
    {
        QWidget *focus = focusHere();
        return focus ? focus : &m_window;
    }

    // Tabs on until the focus comes round, stays put (a field that keeps Tab as a character)
    // or enters a page, whose own links the engine walks in its own time.
    void tabFrom(bool forward)
    {
        QSet<QWidget *> seen;
        for (int i = 0; i < 400; ++i) {
            QWidget *focus = focusHere();
            if (!focus || seen.contains(focus))
                return;
            seen << focus;
            arrive(focus);
            if (isBrowserPage(owningControl(focus, m_window)))
                return;
            if (forward)
                QTest::keyClick(focus, Qt::Key_Tab);
            else
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
            if (focusHere() == focus)
                return;
            if (focusHere())
                checkEntry(focus, focusHere());
        }
    }

    QWidget &m_window;
    QSet<QWidget *> m_reached;
    QSet<QWidget *> m_unreached;
    QList<QPointer<QWidget>> m_tookFocus;
    QSet<QWidget *> m_trapped;
    QSet<QWidget *> m_misnamed;
    QStringList m_problems;
};

// Everything above over a window, each page of its tab strips and each panel that one of
// its options shows: the problems found, none when the keyboard reaches everything.
inline QStringList problemsOf(QWidget &window, bool turnPages = true)
{
    Walk walk(window);
    QSet<QWidget *> visited;
    const auto visit = [&] {
        const QList<QWidget *> controls = controlsOf(window);
        visited.unite(QSet<QWidget *>(controls.cbegin(), controls.cend()));
        walk.tabAround();
        walk.pressAccessKeys();
        walk.checkTraps();
        walk.checkControls(controls);
        walk.checkNames(controls);
        walk.compareMenus(controls);
    };
    visit();
    if (turnPages) {
        QList<QRadioButton *> options;
        QList<QRadioButton *> chosen;
        for (QRadioButton *option : window.findChildren<QRadioButton *>()) {
            if (option->window() == &window && option->isVisible() && option->isEnabled())
                (option->isChecked() ? chosen : options) << option;
        }
        for (QRadioButton *option : std::as_const(options)) {
            if (!option->isVisible() || !option->isEnabled())
                continue;
            option->click();
            const QList<QWidget *> controls = controlsOf(window);
            const bool showsMore = std::any_of(controls.cbegin(), controls.cend(),
                                               [&visited](QWidget *control) { return !visited.contains(control); });
            if (showsMore)
                visit();
        }
        for (QRadioButton *option : std::as_const(chosen))
            option->click();
        for (QTabBar *tabs : window.findChildren<QTabBar *>()) {
            if (!tabs->isVisible() || tabs->window() != &window)
                continue;
            const int first = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == first || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                visit();
            }
            tabs->setCurrentIndex(first);
        }
    }
    QStringList problems = walk.problems();
    problems.removeDuplicates();
    return problems;
}

} // namespace KeyboardReach
