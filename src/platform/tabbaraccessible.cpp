/*
 * Exposes a QTabBar to assistive technology as a page-tab list. Its children are one small
 * interface per tab, followed by the bar's direct QToolButton children. TabBarAccessible builds a
 * TabAccessible the first time a tab index is asked for, registers it with QAccessible and keeps
 * its id by index, so later requests return the same object. It deletes every registered tab
 * interface when it is destroyed. Each TabAccessible holds a guarded pointer to the bar and an
 * index, and reads name, state and geometry from the bar on every call.
 */
#include "tabbaraccessible.h"

#include "accessiblenames.h"

#include "keyboardfocus.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

// One tab, known only by its bar and index; it stores nothing else, so what it reports follows the
// bar as tabs change.
class TabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    int index() const { return m_index; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // The QPointer turns null once the bar is deleted, and an index at or past count() means the
    // tab is gone; either makes the tab invalid.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    // Tabs have no QObject of their own, so the bar's indexOfChild recognises them by role and
    // parent instead.
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_index == m_bar->currentIndex();
        s.selectable = true;
        s.selected = current;
        s.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        // Only the current tab can be focused, and only while hasKeyboard reports the bar.
        s.focused = current && hasKeyboard(*m_bar);
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        // A tab scrolled out of the bar's area counts as offscreen while still visible.
        s.offscreen = s.invisible || !m_bar->rect().intersects(m_bar->tabRect(m_index));
        return s;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        // tabRect is in the bar's coordinates; only its top-left is mapped to the screen and the
        // size is kept.
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_bar->accessibleTabName(m_index);
            // An explicit accessible tab name wins; otherwise the tab's text goes through
            // AccessibleNames::spoken.
            return name.isEmpty() ? AccessibleNames::spoken(m_bar->tabText(m_index)) : name;
        }
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        case QAccessible::Help:
            return m_bar->tabWhatsThis(m_index);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        // Press is the only action; it makes this tab the current one.
        if (isValid() && actionName == pressAction())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabBarAccessible final : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }
    // The tab interfaces were registered with QAccessible, so they are deleted through their ids.
    ~TabBarAccessible() override
    {
        for (const auto &[index, id] : m_tabs)
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar &bar() const { return *static_cast<QTabBar *>(widget()); }

    QAccessible::State state() const override
    {
        // With the keyboard, the strip's current tab is what is focused; the strip only when
        // it has none.
        QAccessible::State s = QAccessibleWidget::state();
        // Reports focus on the strip only when it has the keyboard and no current tab
        // (currentIndex -1).
        s.focused = hasKeyboard(bar()) && bar().currentIndex() < 0;
        return s;
    }

    // The tabs, then the buttons that scroll them.
    int childCount() const override { return bar().count() + int(scrollButtons().size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        // Indices past the tabs map onto scroll buttons; with 3 tabs and 2 buttons, index 4 is
        // button 1.
        if (index >= bar().count()) {
            const QList<QToolButton *> buttons = scrollButtons();
            index -= bar().count();
            return index < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[index]) : nullptr;
        }
        // A tab asked for again gets the interface registered the first time.
        if (const auto found = m_tabs.find(index); found != m_tabs.end())
            return QAccessible::accessibleInterface(found->second);
        auto *tab = new TabAccessible(&bar(), index);
        // The id is kept so the destructor can delete the interface.
        m_tabs[index] = QAccessible::registerAccessibleInterface(tab);
        return tab;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // Role and parent are checked before the static_cast, since tabs carry no object to match.
        if (child->role() == QAccessible::PageTab && child->parent() == this)
            return static_cast<const TabAccessible *>(child)->index();
        const qsizetype button = scrollButtons().indexOf(qobject_cast<QToolButton *>(child->object()));
        // Button positions come after all tabs, hence the offset by count().
        return button < 0 ? -1 : bar().count() + int(button);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // The current tab is the strip's value, not its name: a strip is named for what it
        // is, and one the program leaves unnamed turns a window's pages.
        const QString name = bar().accessibleName();
        return name.isEmpty() ? QStringLiteral("Pages") : name;
    }

private:
    QList<QToolButton *> scrollButtons() const
    {
        // Only direct QToolButton children are taken, not buttons inside tab widgets.
        QList<QToolButton *> buttons = bar().findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
        // Left before right, as they stand.
        std::sort(buttons.begin(), buttons.end(),
                  [](const QToolButton *a, const QToolButton *b) { return a->objectName() < b->objectName(); });
        return buttons;
    }

    // Mutable because the const child() fills it; keyed by tab index.
    mutable std::map<int, QAccessible::Id> m_tabs;
};

} // namespace

namespace TabBarAccessibility {

// Returns a new interface for bar; tab interfaces come into being only as they are asked for.
QAccessibleInterface *create(QTabBar *bar)
{
    return new TabBarAccessible(bar);
}

} // namespace TabBarAccessibility
