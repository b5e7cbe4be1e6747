/*
 * Lets the New gallery make and fill documents through the main window. A local adapter passes the
 * gallery's two calls to the window for the length of one modal run.
 */
#include "newcommands.h"

#include "mdiform1.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "wizards/newwizards.h"


namespace {

// The main window making and filling the gallery's documents.
class MainWindowDocuments : public NewDocumentHost
{
public:
    explicit MainWindowDocuments(MDIform1 &window) : m_window(window) {}

    void openNewDocument() override
    {
        m_window.openNewDocument();
    }

    void setNewDocumentText(const QString &text, int caret) override
    {
        // If opening the document left none active, the text is dropped.
        DocumentWindow *document = m_window.ActiveForm();
        if (!document)
            return;
        // The order matters: text first, then colouring of the whole document, then the caret. The
        // caret is set last so that colouring does not leave it elsewhere.
        document->startWith(text);
        m_window.recolourActiveDocument();
        document->Text1->setSelStart(caret);
    }

private:
    MDIform1 &m_window;
};

} // namespace

void showNewGallery(MDIform1 &window)
{
    // documents is a local, so it serves the gallery only while runNewGallery runs.
    MainWindowDocuments documents(window);
    runNewGallery(window, documents, &window);
}

void bindNewCommands(MDIform1 &window)
{
    // The toolbar's New button runs this item.
    window.menus().bind("mnuNewItem", [&window] { showNewGallery(window); });
}
