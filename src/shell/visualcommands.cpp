#include "visualcommands.h"

#include "mdiform1.h"

#include "editor/documentwindow.h"
#include "editor/visualedit.h"
#include "editor/visualeditorhandoff.h"
#include "platform/commandwait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

// Leaving the program with the visual editor open settles the editor first: its question
// comes before the documents' questions, so a page carried back reaches a document that is
// then asked about, instead of being lost with the program.
class EditorFirstOnExit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        QPointer<VisualEdit> editor = VisualEdit::current();
        if (!editor || !editor->isVisible())
            return false;
        editor->close();
        // The page being carried back comes from the browser engine a moment later.
        {
            const CommandWait wait;
            while (editor && editor->isVisible() && editor->isSaving())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (editor && editor->isVisible()) {
            // The page could not be carried back and the editor stays open: so does the program.
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void bindVisualCommands(MDIform1 &window)
{
    window.installEventFilter(new EditorFirstOnExit(&window));
    window.menus().bind("mnuVisualItem", [&window] {
        DocumentWindow *document = window.ActiveForm();
        if (!document)
            return;
        // The editor already open keeps its page; it only comes to the front.
        std::optional<MemoryPage> page;
        if (!VisualEdit::current()) {
            page = handOffToVisualEditor(*document);
            if (!page)
                return;
        }
        VisualEdit::open(window, window.List6, page.value_or(MemoryPage()), &window, false);
    });
}
