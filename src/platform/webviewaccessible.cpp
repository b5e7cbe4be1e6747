#include "webviewaccessible.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <map>
#include <utility>

namespace {

QAccessibleInterface *engineInterface(QWidget *view)
{
    return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

bool viewHasKeyboard(const QWidget *view)
{
    const QWidget *focus = QApplication::focusWidget();
    return view && focus && (focus == view || view->isAncestorOf(focus));
}

// A node of the page the view shows, standing in for the engine's own: the same in all but
// its place, since its parent and children are stand-ins too (the engine's nodes name the
// engine's as theirs), and its focus, which it has only while the view has the keyboard. The
// engine calls the page focused whenever nothing inside it is, and an element focused after
// the keys have left the view.
class NodeAccessible final : public QAccessibleInterface
{
public:
    // engine is the engine's node stood in for; 0 for the page, whichever the view shows now.
    NodeAccessible(QWidget *view, QAccessible::Id parent, QAccessible::Id engine)
        : m_view(view)
        , m_parent(parent)
        , m_engine(engine)
    {
    }
    ~NodeAccessible() override { forgetChildren(); }
    NodeAccessible(const NodeAccessible &) = delete;
    NodeAccessible &operator=(const NodeAccessible &) = delete;

    QAccessibleInterface *engine() const
    {
        if (m_engine)
            return QAccessible::accessibleInterface(m_engine);
        QAccessibleInterface *view = engineInterface(m_view);
        QAccessibleInterface *page = view && view->childCount() > 0 ? view->child(0) : nullptr;
        // A page loaded since: the stand-ins of the last one's nodes are of no more use.
        const QAccessible::Id shown = page ? QAccessible::uniqueId(page) : 0;
        if (shown != m_shownPage) {
            forgetChildren();
            m_shownPage = shown;
        }
        return page;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *node = engine();
        return node ? node->interface_cast(type) : nullptr;
    }

    bool isValid() const override
    {
        const QAccessibleInterface *node = engine();
        return m_view && node && node->isValid();
    }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override
    {
        const QAccessibleInterface *node = engine();
        return node ? node->role() : QAccessible::NoRole;
    }

    QAccessible::State state() const override
    {
        const QAccessibleInterface *node = engine();
        if (!node) {
            QAccessible::State s;
            s.invalid = true;
            return s;
        }
        QAccessible::State s = node->state();
        s.focused = s.focused && viewHasKeyboard(m_view);
        return s;
    }

    QRect rect() const override
    {
        const QAccessibleInterface *node = engine();
        return node ? node->rect() : QRect();
    }
    QString text(QAccessible::Text t) const override
    {
        const QAccessibleInterface *node = engine();
        return node ? node->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (QAccessibleInterface *node = engine())
            node->setText(t, text);
    }

    QAccessibleInterface *parent() const override { return QAccessible::accessibleInterface(m_parent); }
    int childCount() const override
    {
        const QAccessibleInterface *node = engine();
        return node ? node->childCount() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *node = engine();
        return node ? standIn(node->child(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QAccessibleInterface *node = engine();
        for (const auto &[engineId, standInId] : m_children) {
            if (child && QAccessible::accessibleInterface(standInId) == child) {
                QAccessibleInterface *engineChild = QAccessible::accessibleInterface(engineId);
                return node && engineChild && engineChild->parent() == node ? node->indexOfChild(engineChild) : -1;
            }
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *node = engine();
        return node ? standIn(node->childAt(x, y)) : nullptr;
    }

private:
    // The stand-in of a child of the engine's node, made once and kept while that child lives.
    QAccessibleInterface *standIn(QAccessibleInterface *engineChild) const
    {
        if (!engineChild)
            return nullptr;
        const QAccessible::Id engineId = QAccessible::uniqueId(engineChild);
        if (const auto known = m_children.find(engineId); known != m_children.end()) {
            if (QAccessibleInterface *standIn = QAccessible::accessibleInterface(known->second))
                return standIn;
        }
        forgetGoneChildren();
        const QAccessible::Id self = QAccessible::uniqueId(const_cast<NodeAccessible *>(this));
        const QAccessible::Id made = QAccessible::registerAccessibleInterface(new NodeAccessible(m_view, self, engineId));
        m_children[engineId] = made;
        return QAccessible::accessibleInterface(made);
    }

    // Elements leave a page as it runs; their stand-ins go once something new is asked for.
    void forgetGoneChildren() const
    {
        for (auto entry = m_children.begin(); entry != m_children.end();) {
            if (QAccessible::accessibleInterface(entry->first)) {
                ++entry;
                continue;
            }
            QAccessible::deleteAccessibleInterface(entry->second);
            entry = m_children.erase(entry);
        }
    }

    void forgetChildren() const
    {
        // Taken out first: deleting a stand-in deletes its own children in turn.
        const std::map<QAccessible::Id, QAccessible::Id> children = std::exchange(m_children, {});
        for (const auto &[engineId, standInId] : children)
            QAccessible::deleteAccessibleInterface(standInId);
    }

    QPointer<QWidget> m_view;
    QAccessible::Id m_parent;
    QAccessible::Id m_engine;
    mutable QAccessible::Id m_shownPage = 0;
    mutable std::map<QAccessible::Id, QAccessible::Id> m_children; // engine's child -> stand-in
};

// The view as the engine shows it, holding the page above.
class FrameAccessible final : public QAccessibleInterface
{
public:
    explicit FrameAccessible(QWidget *view)
        : m_view(view)
    {
    }
    ~FrameAccessible() override
    {
        if (m_page)
            QAccessible::deleteAccessibleInterface(m_page);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *view = engineInterface(m_view);
        return view ? view->interface_cast(type) : nullptr;
    }

    bool isValid() const override
    {
        const QAccessibleInterface *view = engineInterface(m_view);
        return view && view->isValid();
    }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override
    {
        const QAccessibleInterface *view = engineInterface(m_view);
        return view ? view->role() : QAccessible::NoRole;
    }
    // The keys go to the page inside, never to the view's frame.
    QAccessible::State state() const override
    {
        const QAccessibleInterface *view = engineInterface(m_view);
        QAccessible::State s = view ? view->state() : QAccessible::State();
        s.focused = false;
        return s;
    }
    QRect rect() const override
    {
        const QAccessibleInterface *view = engineInterface(m_view);
        return view ? view->rect() : QRect();
    }
    QString text(QAccessible::Text t) const override
    {
        const QAccessibleInterface *view = engineInterface(m_view);
        return view ? view->text(t) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view->parentWidget()) : nullptr;
    }
    int childCount() const override
    {
        const QAccessibleInterface *view = engineInterface(m_view);
        return view && view->childCount() > 0 ? 1 : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index != 0 || childCount() == 0)
            return nullptr;
        if (!m_page) {
            const QAccessible::Id self = QAccessible::uniqueId(const_cast<FrameAccessible *>(this));
            m_page = QAccessible::registerAccessibleInterface(new NodeAccessible(m_view, self, 0));
        }
        return QAccessible::accessibleInterface(m_page);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && m_page && child == QAccessible::accessibleInterface(m_page) ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *page = child(0);
        return page && page->rect().contains(x, y) ? page : nullptr;
    }

private:
    QPointer<QWidget> m_view;
    mutable QAccessible::Id m_page = 0;
};

// Keeps the view's frame registered while the view lives: a child of the view, it goes with it.
class FrameHolder final : public QObject
{
public:
    explicit FrameHolder(QWidget &view)
        : QObject(&view)
        , m_frame(QAccessible::registerAccessibleInterface(new FrameAccessible(&view)))
    {
    }
    ~FrameHolder() override { QAccessible::deleteAccessibleInterface(m_frame); }
    FrameHolder(const FrameHolder &) = delete;
    FrameHolder &operator=(const FrameHolder &) = delete;

    QAccessibleInterface *frame() const { return QAccessible::accessibleInterface(m_frame); }

private:
    const QAccessible::Id m_frame;
};

} // namespace

namespace WebViewAccessibility {

bool isWebView(const QWidget &widget)
{
    return widget.inherits("QWebEngineView");
}

QAccessibleInterface *frameOf(QWidget &view)
{
    for (QObject *child : view.children()) {
        if (const auto *holder = dynamic_cast<const FrameHolder *>(child))
            return holder->frame();
    }
    return (new FrameHolder(view))->frame();
}

} // namespace WebViewAccessibility
