#include "webengineenvironment.h"

#include "previewscheme.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

void prepareWebEngineEnvironment()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArray("1"));
    static const bool registered = [] {
        PreviewScheme::registerScheme();
        return true;
    }();
    Q_UNUSED(registered)
}
