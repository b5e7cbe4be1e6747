#include "webviewaccessible.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QAccessibleInterface *engineInterface(QWidget *view)
{
    return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

// The page the view shows now, in the engine's account; it changes as pages load.
class PageAccessible final : public QAccessibleInterface
{
public:
    PageAccessible(QWidget *view, QAccessible::Id frame)
        : m_view(view)
        , m_frame(frame)
    {
    }

    QAccessibleInterface *page() const
    {
        QAccessibleInterface *view = engineInterface(m_view);
        return view && view->childCount() > 0 ? view->child(0) : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *shown = page();
        return shown ? shown->interface_cast(type) : nullptr;
    }

    bool isValid() const override
    {
        const QAccessibleInterface *shown = page();
        return shown && shown->isValid();
    }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override
    {
        const QAccessibleInterface *shown = page();
        return shown ? shown->role() : QAccessible::NoRole;
    }

    QAccessible::State state() const override
    {
        const QAccessibleInterface *shown = page();
        if (!shown) {
            QAccessible::State s;
            s.invalid = true;
            return s;
        }
        QAccessible::State s = shown->state();
        const QWidget *focus = QApplication::focusWidget();
        s.focused = s.focused && m_view && focus && (focus == m_view || m_view->isAncestorOf(focus));
        return s;
    }

    QRect rect() const override
    {
        const QAccessibleInterface *shown = page();
        return shown ? shown->rect() : QRect();
    }
    QString text(QAccessible::Text t) const override
    {
        const QAccessibleInterface *shown = page();
        return shown ? shown->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (QAccessibleInterface *shown = page())
            shown->setText(t, text);
    }

    QAccessibleInterface *parent() const override { return QAccessible::accessibleInterface(m_frame); }
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *shown = page();
        return shown ? shown->child(index) : nullptr;
    }
    int childCount() const override
    {
        const QAccessibleInterface *shown = page();
        return shown ? shown->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QAccessibleInterface *shown = page();
        return shown ? shown->indexOfChild(child) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QAccessibleInterface *shown = page();
        return shown ? shown->childAt(x, y) : nullptr;
    }

private:
    QPointer<QWidget> m_view;
    QAccessible::Id m_frame;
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
            m_page = QAccessible::registerAccessibleInterface(new PageAccessible(m_view, self));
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
