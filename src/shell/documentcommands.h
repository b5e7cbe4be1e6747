#pragma once

#include "platform/pagefetcher.h"

class MDIform1;
class QPrinter;

// The File menu's document commands. Each acts on the main window's active document or
// opens new document windows in it.
namespace DocumentCommands {

// "Description (*.ext)|*.ext|..." pairs offered by Open and Save As.
extern const QString DocumentFilter;

// Opens the files picked in the open dialog, one window each, starting in the site folder.
void open(MDIform1 &window);
// Opens the file recent-file item index shows, without reordering the list.
void openRecent(MDIform1 &window, int index);
// Asks for a web address and opens the page's source in a new "New n" document.
void openFromInternet(MDIform1 &window, const FetchLimits &limits = {});
// Both return whether the document was written.
bool saveAs(MDIform1 &window);
bool save(MDIform1 &window);
void close(MDIform1 &window);
// printer nullptr: the default printer.
void print(MDIform1 &window, QPrinter *printer = nullptr);

// Tells, once path is open, of the copies of its old text that saves which never finished
// left beside it, naming each, the whole ones apart from those only begun; they stay for
// the user to keep or delete.
void reportKeptCopies(const QString &path);

// Records a saved file in the recent-file list and its menu.
void addRecentFile(MDIform1 &window, const QString &path);

} // namespace DocumentCommands

// Binds the commands to their menu items and site pane buttons and captions the recent
// files.
void bindDocumentCommands(MDIform1 &window);
