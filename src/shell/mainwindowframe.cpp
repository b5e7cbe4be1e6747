/*
 * Keeps the site pane's height fitted as the main window resizes. A minimised window or a hidden
 * pane leaves the height as it is.
 */
#include "mainwindowframe.h"

#include "mdiform1.h"

#include "site/sitepane.h"
#include "site/sitepaths.h"

int sitePaneHeightAfterResize(const FrameSizes &sizes)
{
    if (sizes.minimised || !sizes.sitePaneShown)
        return sizes.sitePaneHeight;
    return fittedPaneHeight(sizes.sitePaneHeight, sizes.windowHeight);
}

void fitFrame(MDIform1 &window)
{
    SitePane *pane = window.Picture11;
    if (!pane)
        return;
    const int height = sitePaneHeightAfterResize(
        {window.isMinimized(), window.heightTwips(), !pane->isHidden(), pane->heightTwips()});
    // The height is set only when it changed, so the pane is not resized on every frame resize.
    if (height != pane->heightTwips())
        pane->setHeightTwips(height);
}
