/*
 * Two tools from the site pane's tool strip, each run modally over the main window. The file
 * retriever refreshes File2 after every file it copies. The thumbnail browser's chosen picture
 * goes on to the image dialog. bindSiteToolCommands sends the strip's command93Clicked index to
 * one of them, and any other index does nothing.
 */
#include "sitetoolcommands.h"

#include "mdiform1.h"
#include "sitecommands.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "site/dirlist.h"
#include "site/filelist.h"
#include "site/frmfiletransfer.h"
#include "site/frmthumbnail.h"
#include "site/sitepane.h"

void showFileRetriever(MDIform1 &window)
{
    {
        // The inner scope destroys the retriever before focus moves back to the document.
        frmFileTransfer retriever(window.Dir1->Path(), window.File2->Path(), &window);
        QObject::connect(&retriever, &frmFileTransfer::fileCopied, &window, [&window] { window.File2->Refresh(); });
        retriever.exec();
    }
    // Typing goes straight back into the document.
    if (DocumentWindow *document = window.ActiveForm())
        document->Text1->SetFocus();
}

void showThumbnailBrowser(MDIform1 &window)
{
    // The picture chosen goes to the document the browser was opened over.
    const TargetHold hold = window.holdTarget();
    QString picture;
    {
        // The callback reads hasDocument each time the browser calls it, not once here.
        frmThumbnail browser(window.File2->Path(), [&window] { return window.hasDocument(); }, &window);
        if (browser.exec() == QDialog::Accepted)
            picture = browser.chosenPicture();
    }
    // The window is enabled again once the browser closes, whatever its result.
    window.setEnabled(true);
    if (!picture.isEmpty())
        showImageDialog(window, picture);
}

void bindSiteToolCommands(MDIform1 &window)
{
    QObject::connect(window.Picture11, &SitePane::command93Clicked, &window, [&window](int index) {
        if (index == SiteToolButton::FileRetriever)
            showFileRetriever(window);
        else if (index == SiteToolButton::Thumbnails)
            showThumbnailBrowser(window);
    });
}
