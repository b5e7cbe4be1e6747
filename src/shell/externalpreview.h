#pragma once

#include <QString>

class MDIform1;

// The preview of the active document in a browser outside the program: the document's text
// is written to its preview copy (files/previewcopy.h) beside it, which the browser named in
// the settings ("Browser1" to "Browser3") or, with none named, the desktop's default browser
// then opens. The copy never takes the place of a file the program did not make, and goes
// when the document's window closes. The browser is started with the file's path as its
// one argument, never through a shell.
namespace ExternalPreview {

// The name the preview copy of a document captioned caption (its full path, or "New n",
// whose copy goes into unsavedFolder) is wanted under (previewFilePath,
// files/previewfile.h).
QString previewPath(const QString &caption, const QString &unsavedFolder);

// Previews the active document in browser 1, 2 or 3.
void show(MDIform1 &window, int browser);

} // namespace ExternalPreview
