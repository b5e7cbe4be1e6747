/*
 * Screens a document before the visual editor opens: a frameset is refused, otherwise the
 * document's whole text becomes an in-memory page, and either refusal shows a message and yields
 * nothing.
 */
#include "visualeditorhandoff.h"

#include "boxchars.h"
#include "documentpane.h"
#include "documentwindow.h"

#include "files/previewfile.h"
#include "platform/prompter.h"
#include "textengine/richtextbox.h"

bool isFramesetDocument(const RichTextBox &document)
{
    return BoxChars(document).findAnyCase(u"<FRAMESET", 0) >= 0;
}

std::optional<MemoryPage> handOffToVisualEditor(DocumentWindow &document)
{
    if (isFramesetDocument(document.Text1->document())) {
        Prompter::current().message(QStringLiteral("Cannot load Frameset documents"));
        return std::nullopt;
    }
    std::optional<MemoryPage> page = document.previewPage(document.Text1->Text());
    // No page means the document has no preview folder, and the message says so.
    if (!page)
        Prompter::current().message(QStringLiteral("Cannot show the page in the visual editor: %1.").arg(NoPreviewFolder));
    return page;
}
