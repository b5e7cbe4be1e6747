#pragma once

#include <QString>

// The "Edit with Quorvane X" entry that offers the program for HTML and XHTML files in the
// desktop's file managers: a freedesktop.org desktop entry in the user's applications folder.

// The entry's file name inside an applications folder.
QString editWithEntryFileName();

// The whole entry, its Exec line starting programPath with the chosen file.
QString editWithEntryText(const QString &programPath);

// One Exec argument, quoted for the Exec key and escaped as a desktop entry string, so that
// blanks, quotes, dollars, backslashes and percent signs reach the program unchanged.
QString quoteExecArgument(const QString &argument);

// Escapes a value for a desktop entry string key (backslash, line breaks, tab, a leading
// blank).
QString escapeEntryString(const QString &value);
