/*
 * Builds accessible interfaces for container widgets and document subwindows. PlainAccessible
 * keeps the toolkit's view, but reports focus from hasKeyboard. It also swaps any browser engine
 * view among its children for that view's frame, and maps the frame back to the view's index.
 * SubWindowAccessible reports a subwindow by its title, with a state and screen rectangle computed
 * from the window itself. Its parent is the work area and its only child is the document widget.
 */
#include "containeraccessible.h"

#include "keyboardfocus.h"
#include "webviewaccessible.h"

#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class PlainAccessible final : public QAccessibleWidget
{
public:
    PlainAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Overrides the inherited flag, so a container whose child holds the keyboard is not
        // reported as focused as well.
        s.focused = hasKeyboard(*widget());
        return s;
    }

    // A browser engine view among the children stands as the program sees it.
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *child = QAccessibleWidget::child(index);
        QWidget *view = child ? qobject_cast<QWidget *>(child->object()) : nullptr;
        if (!view || !WebViewAccessibility::isWebView(*view))
            return child;
        return WebViewAccessibility::frameOf(*view);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The base lookup cannot place a frame handed out by child(). The loop finds the view the
        // frame stands for and answers with that view's index.
        if (child && !child->object()) {
            // Only the frames of views have no object of their own among the children.
            for (QWidget *view : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (WebViewAccessibility::isWebView(*view) && WebViewAccessibility::frameOf(*view) == child)
                    return QAccessibleWidget::indexOfChild(QAccessible::queryAccessibleInterface(view));
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }
};

class SubWindowAccessible final : public QAccessibleWidget
{
public:
    explicit SubWindowAccessible(QMdiSubWindow *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QMdiSubWindow &subWindow() const { return *static_cast<QMdiSubWindow *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // Drops the toolkit's "[*]" modified-window placeholder, so "Report[*]" is read as
        // "Report".
        return subWindow().windowTitle().remove(QStringLiteral("[*]"));
    }

    QAccessible::State state() const override
    {
        // Starts from an empty state rather than the base one, so only the flags set below are
        // reported.
        QAccessible::State s;
        s.focusable = true;
        s.focused = hasKeyboard(subWindow());
        // A maximized window fills the area, so it can be neither moved nor resized.
        s.movable = s.sizeable = !subWindow().isMaximized();
        s.invisible = !subWindow().isVisible();
        s.disabled = !subWindow().isEnabled();
        // Offscreen when any part of the window lies outside its parent's contents rectangle, for
        // example a window partly dragged past the edge.
        if (const QWidget *area = subWindow().parentWidget())
            s.offscreen = !area->contentsRect().contains(subWindow().geometry());
        return s;
    }

    // The work area lists its windows, which stand in its viewport.
    QAccessibleInterface *parent() const override
    {
        if (QMdiArea *area = subWindow().mdiArea())
            return QAccessible::queryAccessibleInterface(area);
        return QAccessibleWidget::parent();
    }

    // The window holds the document's own widget; its frame's buttons are drawn, not widgets.
    int childCount() const override { return subWindow().widget() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index != 0 || !subWindow().widget())
            return nullptr;
        return QAccessible::queryAccessibleInterface(subWindow().widget());
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() && child->object() == subWindow().widget() ? 0 : -1;
    }

    QRect rect() const override
    {
        if (subWindow().isHidden())
            return {};
        // The global position of the window's top-left corner, with its full size.
        return QRect(subWindow().mapToGlobal(QPoint(0, 0)), subWindow().size());
    }
};

} // namespace

namespace ContainerAccessibility {

QAccessibleInterface *createPlain(QWidget *widget)
{
    QAccessible::Role role = QAccessible::Client;
    if (qobject_cast<QDialogButtonBox *>(widget))
        role = QAccessible::Grouping;
    else if (qobject_cast<QFrame *>(widget))
        role = QAccessible::Border;
    return new PlainAccessible(widget, role);
}

QAccessibleInterface *createSubWindow(QMdiSubWindow *window)
{
    return new SubWindowAccessible(window);
}

} // namespace ContainerAccessibility
