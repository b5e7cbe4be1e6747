#include "windowfit.h"

#include "applicationfilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace WindowFit {

namespace {

QWidget *parentWindow(const QWidget &window)
{
    QWidget *parent = window.parentWidget();
    return parent ? parent->window() : nullptr;
}

// What the window manager adds around a window: known once the window is on screen, guessed
// from the style's title bar before that.
QMargins frameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    if (frame != inside)
        return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                frame.bottom() - inside.bottom()};
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, titleBar + border, border, border};
}

QRect availableArea(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// The room a window's own area may take on its screen.
QSize roomOnScreen(const QWidget &window)
{
    const QMargins frame = frameMargins(window);
    return availableArea(window).size().shrunkBy(frame);
}

// The dialog is at least as large as its layout would like and as its caption needs, as far
// as the screen allows; a minimum it already has stays when it is larger. A dialog whose
// layout rules its size itself, or whose size is fixed, keeps its own; one without a layout
// places its controls itself and only widens for its caption.
void fitToContent(QWidget &dialog)
{
    QLayout *layout = dialog.layout();
    if ((layout && layout->sizeConstraint() != QLayout::SetDefaultConstraint)
        || dialog.minimumSize() == dialog.maximumSize())
        return;
    QSize need = layout ? layout->totalSizeHint().expandedTo(layout->totalMinimumSize()) : dialog.minimumSize();
    need.setWidth(std::max(need.width(), captionWidth(dialog)));
    need = need.boundedTo(roomOnScreen(dialog)).expandedTo(dialog.minimumSize()).boundedTo(dialog.maximumSize());
    if (need != dialog.minimumSize())
        dialog.setMinimumSize(need);
}

bool isFittedDialog(const QObject *object)
{
    const auto *dialog = qobject_cast<const QDialog *>(object);
    // Message boxes size themselves on every showing; the prompter gives them their width.
    return dialog && dialog->isWindow() && !qobject_cast<const QMessageBox *>(dialog);
}

class DialogFitter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::LayoutRequest)
            || event->spontaneous() || !isFittedDialog(watched))
            return false;
        auto *dialog = static_cast<QDialog *>(watched);
        if (type == QEvent::Show) {
            // Before the dialog would centre itself over its parent, so that it is placed at
            // its final size.
            fitToContent(*dialog);
            place(*dialog);
            refitLater(dialog);
        } else if (type == QEvent::Hide) {
            // Placed here, it is placed afresh at its next showing.
            if (placedHere(*dialog))
                dialog->setAttribute(Qt::WA_Moved, false);
        } else if (dialog->isVisible()) {
            // The layout has not taken in the change yet: look once it has.
            refitLater(dialog);
        }
        return false;
    }

private:
    // A dialog the program has not placed itself is centred over its parent at every
    // showing, in one place each time. The toolkit's own centring guesses the window
    // manager's frame until the dialog has one, and puts a dialog that is shown again 10 and
    // 40 pixels from where it first put it.
    void place(QDialog &dialog)
    {
        if ((dialog.testAttribute(Qt::WA_Moved) && !placedHere(dialog)) || !parentWindow(dialog))
            return;
        centreOnParent(dialog);
        if (!placedHere(dialog))
            m_placed.emplace_back(&dialog);
    }

    bool placedHere(const QDialog &dialog)
    {
        std::erase_if(m_placed, [](const QPointer<QDialog> &placed) { return !placed; });
        return std::any_of(m_placed.cbegin(), m_placed.cend(),
                           [&dialog](const QPointer<QDialog> &placed) { return placed == &dialog; });
    }

    // Until the window manager has put a dialog on the screen, the place last reported for
    // it may be one it held before it was placed: on X11 the report of the resize that
    // showing sends before the move can come after it. Kept on the screen from there, or
    // resized in place, the dialog would stay in that corner. So a dialog still being placed
    // is left where it was put, or when it has grown here placed again at its new size; one
    // on the screen keeps its place, inside the screen.
    void refitLater(QDialog *dialog)
    {
        QMetaObject::invokeMethod(
            this,
            [this, dialog = QPointer<QDialog>(dialog)] {
                if (!dialog || !dialog->isVisible())
                    return;
                const QSize before = dialog->size();
                fitToContent(*dialog);
                const QWindow *shown = dialog->windowHandle();
                if (shown && shown->isExposed())
                    keepOnScreen(*dialog);
                else if (dialog->size() != before && placedHere(*dialog))
                    centreOnParent(*dialog);
            },
            Qt::QueuedConnection);
    }

    std::vector<QPointer<QDialog>> m_placed; // the dialogs centred here, not by their program
};

// Moves window, whenever its parent's window moves or is resized while it is shown, back
// to the centre of it.
class ParentFollower final : public QObject
{
public:
    ParentFollower(QWidget &window, QWidget &parent)
        : QObject(&window)
        , m_window(window)
    {
        parent.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && m_window.isVisible())
            centreOnParent(m_window);
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

int captionWidth(const QWidget &window)
{
    // The window manager's title font is not ours to know; the program's font in bold
    // stands in for it.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon on the left, minimise, maximise and close on the right, margins between
    // them: a window manager with wide buttons still leaves the caption its room.
    const int decoration = 10 * metrics.height();
    return metrics.horizontalAdvance(window.windowTitle()) + decoration;
}

void keepOnScreen(QWidget &window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty() || !window.isWindow())
        return;
    const QMargins frame = frameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    const QRect outer = window.geometry().marginsAdded(frame);
    QPoint shift;
    if (outer.right() > area.right())
        shift.rx() = area.right() - outer.right();
    if (outer.left() + shift.x() < area.left())
        shift.rx() = area.left() - outer.left();
    if (outer.bottom() > area.bottom())
        shift.ry() = area.bottom() - outer.bottom();
    if (outer.top() + shift.y() < area.top())
        shift.ry() = area.top() - outer.top();
    // Moved by its own area, as centreOnParent places it, so that the frame cannot add to
    // the shift before the window manager has drawn it.
    if (!shift.isNull())
        window.setGeometry(window.geometry().translated(shift));
}

void centreOnParent(QWidget &window)
{
    const QWidget *parent = parentWindow(window);
    if (!parent || !window.isWindow())
        return;
    // The place asked for is that of the window's own area, which the window manager keeps
    // whatever frame it draws round it: a place for the frame would hang on the frame's
    // size, unknown until the window has been shown once.
    QRect area(QPoint(), window.size());
    area.moveCenter(parent->geometry().center());
    window.setGeometry(area);
    keepOnScreen(window);
}

void keepCentredOnParent(QWidget &window)
{
    QWidget *parent = parentWindow(window);
    if (parent && window.isWindow())
        new ParentFollower(window, *parent);
}

void growToContent(QWidget &window)
{
    const QPoint centre = window.frameGeometry().center();
    window.resize(window.size().expandedTo(window.sizeHint()).boundedTo(roomOnScreen(window)));
    QRect frame = window.frameGeometry();
    frame.moveCenter(centre);
    window.move(frame.topLeft());
    keepOnScreen(window);
}

void showAllItems(QAbstractItemView &view)
{
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view asks for the size of its items, and no layout gives it less.
    view.setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view.setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void fitDialogsToContent()
{
    installApplicationFilterOnce<DialogFitter>();
}

} // namespace WindowFit
