/*
 * Turns folder texts into joinable paths, and clamps the pane's height in twips while its bar is
 * dragged or the main window resizes.
 */
#include "sitepaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int DocumentRoom = 3000; // what the pane leaves of the main window's height
constexpr int SmallestPane = 100;

} // namespace

QString cleanFolderPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString joinSitePath(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

int splitterPaneHeight(int paneHeight, int y, int mainWindowHeight, int barHeight, bool released)
{
    // y past the pane's height means the bar was dragged below the pane's bottom edge.
    if (y > paneHeight)
        return SmallestPane;
    if (paneHeight - y > mainWindowHeight - DocumentRoom)
        return mainWindowHeight - DocumentRoom;
    // With pane 2400, y -300 and bar 75, the height is 2775 while moving and 2737 on release (the
    // bar's half rounds down to 37).
    return paneHeight - y + (released ? barHeight / 2 : barHeight);
}

int fittedPaneHeight(int paneHeight, int mainWindowHeight)
{
    if (mainWindowHeight - DocumentRoom < paneHeight)
        return std::max(mainWindowHeight - DocumentRoom, SmallestPane);
    return paneHeight;
}
