#pragma once

#include <QString>

class MDIform1;

// Opens a file of the site folder by its kind: a picture in the image dialog, a sound in the
// sound dialog, a document in a new document window.
void openSiteFile(MDIform1 &window, const QString &name);

// Binds the site pane's file and folder commands (its popups, double-click and Enter, and
// the File menu's Find File), and the Tools menu items of the image and sound dialogs.
void bindSiteCommands(MDIform1 &window);
