#pragma once

#include <QString>
#include <QStringList>

// What the desktop has registered to open a kind of file, read from the freedesktop.org
// places: the mimeapps.list files (defaults, added and removed associations) and the
// MimeType lines of the installed desktop entries.

// The desktop entry ids (such as "viewer.desktop") registered for mimeType or one of its
// aliases, defaults first. Types the given one merely belongs to do not count: a viewer
// for plain text is no viewer for every text-based format.
QStringList desktopApplicationsFor(const QString &mimeType);

// The type of the file at path, by its name.
QString mimeTypeForFileName(const QString &path);
