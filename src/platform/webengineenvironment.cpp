#include "webengineenvironment.h"

#include "previewscheme.h"

#include <QByteArray>
#include <QQuickWindow>
#include <QtGlobal>

#include <unistd.h>

void prepareWebEngineEnvironment()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArray("1"));
    // Unless told so, the engine on Linux tells screen readers nothing of the pages it shows:
    // they meet an empty document. Told so, it builds their account of a page only while
    // the toolkit's accessibility is active, that is with a reader listening, and costs
    // nothing otherwise. Any value the user gave is kept.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", QByteArray("1"));
    // The engine's view draws through Qt Quick. Drawn through OpenGL it would make its whole
    // window a surface composited anew on every repaint of anything in it, each key and each
    // blink of the caret; without a graphics card that is software OpenGL, costing many times
    // what the key itself does. Drawn in software, the view paints like any other widget and
    // only what changed reaches the screen. A backend the user asks for still wins.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // Nothing then draws through OpenGL, yet the engine would still make a shared
        // context at start, loading the whole OpenGL driver for nothing.
        if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
            qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
    }
    static const bool registered = [] {
        PreviewScheme::registerScheme();
        return true;
    }();
    Q_UNUSED(registered)
}
