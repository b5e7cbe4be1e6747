#pragma once

#include <QSize>
#include <QString>

#include <optional>

class MDIform1;

// The image and sound dialogs over the main window, for every opener that shows them (the
// Tools menu, the tool strip, the site pane). A name pre-fills the picture or the sound; a
// picture's size in pixels, when known, fills its width and height.
void showImageDialog(MDIform1 &window, const QString &name = {}, const std::optional<QSize> &pixelSize = std::nullopt);
void showSoundDialog(MDIform1 &window, const QString &source = {});

// Opens a file of the site folder by its kind: a picture in the image dialog, a sound in the
// sound dialog, a document in a new document window.
void openSiteFile(MDIform1 &window, const QString &name);

// Binds the site pane's file and folder commands (its popups, double-click and Enter, and
// the File menu's Find File), and the Tools menu items of the image and sound dialogs.
void bindSiteCommands(MDIform1 &window);
