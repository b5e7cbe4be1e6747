/*
 * Binds the link, site-file link and table menu items; the link dialog is built on the stack and
 * shown modally over the main window.
 */
#include "toolcommands.h"

#include "mdiform1.h"

#include "dialogs/frmanchors.h"
#include "platform/prompter.h"
#include "site/filelist.h"

#include <QLineEdit>

void showLinkDialog(MDIform1 &window)
{
    frmAnchors(window, &window).showModal();
}

void bindToolCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    menus.bind("mnuAnchorItem", [&window] { showLinkDialog(window); });
    // A link to the file selected in the site pane.
    menus.bind("mnuWebsiteLinkItem", [&window] {
        // A ListIndex of -1 means no file is selected in the site pane; the user is told, and no
        // dialog opens.
        if (window.File2->ListIndex() == -1) {
            Prompter::current().message(QStringLiteral("No File Selected"));
            return;
        }
        frmAnchors links(window, &window);
        links.Text1->setText(window.File2->FileName());
        links.showModal();
    });
    menus.bind("mnuTableItem", [&window] { window.showTableBuilder(); });
}
