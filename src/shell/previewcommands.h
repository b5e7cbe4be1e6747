#pragma once

#include <QString>

class DocumentWindow;
class MDIform1;

// Showing whole pages (the built-in manual and the other built-in pages) and the Help
// menu's manual item.
namespace PreviewCommands {

// Shows page, an HTML text: writes it as "caching.htm" in the site folder, then shows that
// file in the active document's preview pane (opening a new document when none is open),
// or, when documents have no preview pane, in the browser named by the "Browser1" setting
// or the desktop's default browser. The page stays where it is shown: the start-up manual of
// a window that has just opened does not take its place.
void loadPage(MDIform1 &window, const QString &page);

// Shows the built-in manual through loadPage.
void showManual(MDIform1 &window);

} // namespace PreviewCommands

// Binds Help, "Online Manual".
void bindPreviewCommands(MDIform1 &window);
