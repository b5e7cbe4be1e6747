/*
 * Commands of the site pane and of the Tools menu's image and sound items, all run against the
 * main window. Each reads the current folder and selection from window.File2 or window.Dir1, talks
 * to the user through the current Prompter, calls a site operation, and refreshes the affected
 * list when something changed. openSiteFile sorts a file by kind and sends it to the image dialog,
 * the sound dialog or a new document window. bindSiteCommands wires the commands to the window's
 * menu tree and to the site pane's fileActivated signal; every lambda holds the window by
 * reference.
 */
#include "sitecommands.h"

#include "documentcommands.h"
#include "mdiform1.h"

#include "dialogs/frmgraphics.h"
#include "dialogs/frmsound.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "platform/desktoplauncher.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"
#include "site/dirlist.h"
#include "site/drivelist.h"
#include "site/filelist.h"
#include "site/propform.h"
#include "site/siteoperations.h"
#include "site/sitepane.h"
#include "site/sitepaths.h"

namespace {

const QString NoFileSelected = QStringLiteral("No File Selected");

// The commands that act on the selected file say so when there is none.
bool fileSelected(const MDIform1 &window)
{
    // An index of -1 counts as no selection; any other index counts as a selected file.
    if (window.File2->ListIndex() != -1)
        return true;
    Prompter::current().message(NoFileSelected);
    return false;
}

void openPicture(MDIform1 &window, const QString &name)
{
    std::optional<QSize> size;
    // Only names that isMeasuredPictureName accepts are read for their size, under a wait cursor;
    // any other picture opens the dialog with no size.
    if (isMeasuredPictureName(name)) {
        const WaitCursor busy;
        size = pictureSize(joinSitePath(window.File2->Path(), name));
    }
    showImageDialog(window, name, size);
}

void openDocument(MDIform1 &window, const QString &path)
{
    DocumentWindow *document = window.newDocumentWindow();
    bool loaded = false;
    {
        // The busy cursor covers only the load and the recolouring, so it is gone before the
        // kept-copies report or the failure message.
        const WaitCursor busy;
        loaded = document->loadFile(path);
        if (loaded)
            window.recolourActiveDocument();
    }
    if (loaded)
        DocumentCommands::reportKeptCopies(path);
    else // the new window stays, empty
        Prompter::current().message(QStringLiteral("Unable to load file"));
}

void renameFile(MDIform1 &window)
{
    if (!fileSelected(window))
        return;
    const QString current = window.File2->FileName();
    // The prompt is pre-filled with the current name; no answer or an empty one ends the command
    // without touching the file.
    const std::optional<QString> answer = Prompter::current().input(
        QStringLiteral("Enter the File's New Name"), QStringLiteral("Renaming The File"), current);
    if (!answer || answer->isEmpty())
        return;
    // Only a successful rename refreshes the list. A name already in use gets its own message,
    // apart from other failures.
    switch (renameSiteFile(window.File2->Path(), current, *answer)) {
    case RenameOutcome::Renamed:
        window.File2->Refresh();
        break;
    case RenameOutcome::NameInUse:
        Prompter::current().message(QStringLiteral("That Name Is Being Used"));
        break;
    case RenameOutcome::Failed:
        Prompter::current().message(QStringLiteral("Cannot Rename File"));
        break;
    }
}

void deleteFile(MDIform1 &window)
{
    if (!fileSelected(window))
        return;
    // Only Yes deletes; any other answer ends the command.
    const Prompter::Answer answer = Prompter::current().message(
        QStringLiteral("                 Proceed?"), Prompter::YesNo, QStringLiteral("Delete File"));
    if (answer != Prompter::Yes)
        return;
    // On failure the list is not refreshed, so the file stays in it.
    if (!deleteSiteFile(window.File2->Path(), window.File2->FileName())) {
        Prompter::current().message(QStringLiteral("Cannot Delete File"));
        return;
    }
    window.File2->Refresh();
}

void showProperties(MDIform1 &window)
{
    if (!fileSelected(window))
        return;
    propform(window.File2->Path(), window.File2->FileName(), &window).exec();
}

void createFolder(MDIform1 &window)
{
    // Unlike the file commands, this one needs no selection, and the folder is made under Dir1's
    // path rather than File2's.
    const std::optional<QString> name = Prompter::current().input(QStringLiteral("Enter Name of New Directory"));
    if (!name || name->isEmpty())
        return;
    // A folder that exists already or a name that cannot be one ends the command quietly.
    if (createSiteFolder(window.Dir1->Path(), *name))
        window.Dir1->Refresh();
}

void refreshLists(MDIform1 &window)
{
    // All three lists are refreshed, from the volumes down to the files.
    window.Drive1->refreshVolumes();
    window.Dir1->Refresh();
    window.File2->Refresh();
}

// The site drive in the desktop's file manager, where files are searched for; without a file
// manager the command says so.
void findFile(MDIform1 &window)
{
    if (!DesktopLauncher::current().openWithOwnProgram(window.Drive1->Drive()))
        reportMissingProgram();
}

} // namespace

void showImageDialog(MDIform1 &window, const QString &name, const std::optional<QSize> &pixelSize)
{
    // The window serves both as the main window the dialog works with and as the dialog's parent.
    openImageDialog(window, &window, name, pixelSize);
}

void showSoundDialog(MDIform1 &window, const QString &source)
{
    openSoundDialog(window, &window, source);
}

void openSiteFile(MDIform1 &window, const QString &name)
{
    // An empty name returns quietly, with no "No File Selected" message.
    if (name.isEmpty())
        return;
    // Besides the name, siteFileKind is given whether a document is open, plus List4 and
    // lstDocTypes, so the kind can depend on more than the name.
    switch (siteFileKind(name, window.hasDocument(), window.List4, window.lstDocTypes)) {
    case SiteFileKind::Picture:
        openPicture(window, name);
        break;
    case SiteFileKind::Sound:
        showSoundDialog(window, name);
        break;
    case SiteFileKind::PreviewFile:
        Prompter::current().message(QStringLiteral("Cannot Load Caching File"));
        break;
    case SiteFileKind::Document:
        // A document is loaded by its full path in File2's folder, while pictures and sounds are
        // passed on by name alone.
        openDocument(window, joinSitePath(window.File2->Path(), name));
        break;
    case SiteFileKind::Other:
        break;
    }
}

void bindSiteCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    // The pane's signal carries no file; the name selected in File2 when it fires is the one
    // opened.
    QObject::connect(window.Picture11, &SitePane::fileActivated, &window,
                     [&window] { openSiteFile(window, window.File2->FileName()); });
    // From the Tools menu, both dialogs open with nothing pre-filled.
    menus.bind("mnuImageItem", [&window] { showImageDialog(window); });
    menus.bind("mnuBGSItem", [&window] { showSoundDialog(window); });
    menus.bind("mnuWebsiteRenameItem", [&window] { renameFile(window); });
    menus.bind("mnuWebsiteDeleteItem", [&window] { deleteFile(window); });
    menus.bind("mnuPropertiesItem", [&window] { showProperties(window); });
    menus.bind("popDirectoryItems", [&window] { createFolder(window); });
    menus.bind("popDirectoryRefresh", [&window] { refreshLists(window); });
    menus.bind("mnuFindFileItem", [&window] { findFile(window); });
}
