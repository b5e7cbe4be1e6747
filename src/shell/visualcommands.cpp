#include "visualcommands.h"

#include "mdiform1.h"

#include "editor/documentwindow.h"
#include "editor/visualedit.h"
#include "editor/visualeditorhandoff.h"
#include "platform/richtextpane.h"

void bindVisualCommands(MDIform1 &window)
{
    window.menus().bind(QStringLiteral("mnuVisualItem"), [&window] {
        DocumentWindow *document = window.ActiveForm();
        if (!document)
            return;
        // The editor already open keeps its page; it only comes to the front.
        if (!VisualEdit::current() && handOffToVisualEditor(*document->Text1, window.siteFolder()).isEmpty())
            return;
        VisualEdit::open(window, window.List6, &window, false);
    });
}
