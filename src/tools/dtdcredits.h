#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The about box's credits of the DTDs the reference tree reads: for each, the lines in
// which the DTD itself names its holders or authors.

// The lines of a DTD's header (the comments before its first declaration) that name its
// holders or authors: a line that begins with "Copyright" or a copyright sign, or with
// "Author:", "Editor:" or "Contributor:" (or their plurals), and the lines after it up to
// the next empty or rule line, each trimmed.
QStringList dtdHolderLines(QStringView dtdText);

// The credits as the about box shows them, read from the DTD files in dtdFolder; lines
// joined with CR LF. A DTD whose file cannot be read, or that names nobody, says so in
// place of its lines.
QString dtdCredits(const QString &dtdFolder);
