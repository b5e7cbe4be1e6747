#pragma once

#include <QString>

// Path texts and pane sizes for the site pane. Sizes are in twips (15 to a pixel).

// An absolute, cleaned folder path with no trailing "/" except for the root.
QString cleanFolderPath(const QString &path);

// folder + "/" + name, except that a root folder (ending in "/") takes the name directly.
QString joinSitePath(const QString &folder, const QString &name);

// The pane height while its top bar is dragged to y (relative to the bar's top); the pane
// keeps at least 3000 twips of the main window for the documents above it.
int splitterPaneHeight(int paneHeight, int y, int mainWindowHeight, int barHeight, bool released);

// The pane height after the main window was resized to mainWindowHeight.
int fittedPaneHeight(int paneHeight, int mainWindowHeight);
