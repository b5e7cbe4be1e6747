/*
 * Opens the object tag builder modally, with a key store made from the default folders on each
 * call, and binds it to its menu item.
 */
#include "objecttagcommands.h"

#include "mdiform1.h"

#include "dialogs/frmcontrols.h"
#include "platform/exportkeystore.h"

void showObjectTagBuilder(MDIform1 &window)
{
    ExportKeyStore store(ExportKeyStore::defaultFolders());
    frmControls(window, store, &window).showModal();
}

void bindObjectTagCommands(MDIform1 &window)
{
    window.menus().bind("mnuObjectTags", [&window] { showObjectTagBuilder(window); });
}
