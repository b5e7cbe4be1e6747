#include "newcommands.h"

#include "mdiform1.h"

#include "editor/documentwindow.h"
#include "textengine/richtextpane.h"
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
        DocumentWindow *document = m_window.ActiveForm();
        if (!document)
            return;
        // The text the document starts with is no edit of the user's.
        const bool saved = document->Saver;
        document->Text1->setText(text);
        document->Saver = saved;
        m_window.recolourActiveDocument();
        document->Text1->setSelStart(caret);
    }

private:
    MDIform1 &m_window;
};

} // namespace

void showNewGallery(MDIform1 &window)
{
    MainWindowDocuments documents(window);
    runNewGallery(window, documents, &window);
}

void bindNewCommands(MDIform1 &window)
{
    // The toolbar's New button runs this item.
    window.menus().bind("mnuNewItem", [&window] { showNewGallery(window); });
}
