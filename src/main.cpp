#include "platform/settingsstore.h"
#include "platform/webengineenvironment.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char *argv[])
{
    prepareWebEngineEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane X"));

    // The whole command line names one file.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString commandLine = arguments.join(u' ');

    const bool useIE = SettingsStore::instance().read("QX", "Extras", "UseIE", "") != QLatin1String("No");
    MDIform1 window(useIE, QFontDatabase::families(), commandLine);
    window.Load();
    return app.exec();
}
