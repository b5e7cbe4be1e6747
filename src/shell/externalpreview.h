#pragma once

#include <QString>

class MDIform1;

// The preview of the active document in a browser outside the program: the document's text
// is written to its preview file, which the browser named in the settings ("Browser1" to
// "Browser3") or, with none named, the desktop's default browser then opens. The browser is
// started with the file's path as its one argument, never through a shell.
namespace ExternalPreview {

// The preview file of a document captioned caption (its full path, or "New n"), in the
// document's folder, or in siteFolder for an unsaved document: "caching" and the caption's
// last five characters when the fifth from the end is ".", else its last four; "caching.htm"
// when the caption holds no "." (or the characters taken would reach into a folder name).
QString previewPath(const QString &caption, const QString &siteFolder);

// Previews the active document in browser 1, 2 or 3.
void show(MDIform1 &window, int browser);

} // namespace ExternalPreview
