#pragma once

#include <QString>

// What the desktop has registered to open a kind of file, as GIO reads the freedesktop.org
// places: the mimeapps.list files (the desktop's own among them) and the installed desktop
// entries.

// The desktop entry id (such as "viewer.desktop") of the program the desktop opens files
// of mimeType with, "" when there is none. A program for a type this one merely belongs to
// does not count: a viewer for plain text is no viewer for every text-based format.
QString defaultApplicationFor(const QString &mimeType);

// The type of the file at path, by its name.
QString mimeTypeForFileName(const QString &path);
