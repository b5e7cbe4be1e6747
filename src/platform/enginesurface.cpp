#include "enginesurface.h"

#include <QQuickWidget>
#include <QQuickWindow>

void holdsEngineView(QWidget *widget)
{
    // Drawn in software, the view paints like any widget and the window keeps its surface.
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        return;
    // A hidden widget of the engine's surface kind is enough for the window to be made
    // with that surface from the start.
    auto *marker = new QQuickWidget(widget);
    marker->setObjectName(QStringLiteral("engineSurface"));
    marker->hide();
}
