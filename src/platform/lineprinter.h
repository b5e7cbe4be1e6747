#pragma once

#include <QStringList>

class QPrinter;

// Prints lines of plain text one under another in one font size, inside the printer's own
// margins: a line too wide for the page wraps, and a full page goes on to the next. printer
// nullptr: the default printer. False when there is no printer or a step of printing failed.
bool printLines(const QStringList &lines, double pointSize, QPrinter *printer = nullptr);
