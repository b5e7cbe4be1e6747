/*
 * Connects the site pane's document buttons that have work of their own. New follows and triggers
 * the File menu's "New..." action, ColourCoding runs Smartcolor, and the three preview buttons
 * open ExternalPreview in browsers 1 to 3. A HintClearer, owned by the window, watches the MDI
 * area's viewport and Picture1 for pointer moves over their bare background.
 */
#include "documentbuttons.h"

#include "externalpreview.h"
#include "mdiform1.h"

#include "site/sitepane.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The preview buttons and the browser each one uses.
struct PreviewButton
{
    int index;
    int browser;
};
constexpr PreviewButton PreviewButtons[] = {
    {DocumentButton::FirstBrowser, 1}, {DocumentButton::SecondBrowser, 2}, {DocumentButton::ThirdBrowser, 3}};

// Clears the hint panel when the pointer moves over the bare background of a watched widget.
class HintClearer final : public QObject
{
public:
    HintClearer(MDIform1 &window, std::initializer_list<QWidget *> watched)
        : QObject(&window)
        , m_window(window)
    {
        for (QWidget *widget : watched) {
            // Without mouse tracking, move events arrive only while a button is held.
            widget->setMouseTracking(true);
            widget->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            auto *widget = static_cast<QWidget *>(watched);
            const auto *move = static_cast<QMouseEvent *>(event);
            // childAt finds no child only where the pointer is over the widget itself, so moves
            // over its child widgets leave the hint in place.
            if (!widget->childAt(move->position().toPoint()))
                m_window.setStatusText(StatusPanel::Message, QString());
        }
        // The move is never consumed, so the watched widget still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    MDIform1 &m_window;
};

} // namespace

void bindDocumentButtons(MDIform1 &window)
{
    QAction *newItem = window.menus().action("mnuNewItem");
    QPushButton *newButton = window.Picture11->command44(DocumentButton::New);
    const auto followNewItem = [newItem, newButton] { newButton->setEnabled(newItem->isEnabled()); };
    QObject::connect(newItem, &QAction::changed, newButton, followNewItem);
    // Called once now so that the button starts in the action's state; from then on it runs on
    // every change of the action.
    followNewItem();

    QObject::connect(window.Picture11, &SitePane::command44Clicked, &window, [&window, newItem](int index) {
        if (index == DocumentButton::New) {
            newItem->trigger();
            return;
        }
        if (index == DocumentButton::ColourCoding) {
            window.Smartcolor();
            return;
        }
        for (const PreviewButton &button : PreviewButtons) {
            if (button.index == index)
                ExternalPreview::show(window, button.browser);
        }
    });

    new HintClearer(window, {window.mdiArea->viewport(), window.Picture1});
}
