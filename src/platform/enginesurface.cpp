#include "enginesurface.h"

#include <QQuickWidget>

void holdsEngineView(QWidget *widget)
{
    // A hidden widget of the engine's surface kind is enough for the window to be made
    // with that surface from the start.
    auto *marker = new QQuickWidget(widget);
    marker->setObjectName(QStringLiteral("engineSurface"));
    marker->hide();
}
