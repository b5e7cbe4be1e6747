#pragma once

#include <QString>

class MDIform1;

// The preview of the active document in a browser outside the program: the document's text
// is written to its preview file, which the browser named in the settings ("Browser1" to
// "Browser3") or, with none named, the desktop's default browser then opens. The browser is
// started with the file's path as its one argument, never through a shell.
namespace ExternalPreview {

// The preview file of a document captioned caption (its full path, or "New n", whose file
// goes into unsavedFolder): the same file the preview pane shows (previewFilePath,
// files/previewfile.h).
QString previewPath(const QString &caption, const QString &unsavedFolder);

// Previews the active document in browser 1, 2 or 3.
void show(MDIform1 &window, int browser);

} // namespace ExternalPreview
