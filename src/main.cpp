#include "platform/directreaders.h"
#include "platform/webengineenvironment.h"
#include "shell/programicon.h"
#include "shell/programstart.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareWebEngineEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane X"));
    QApplication::setWindowIcon(programIcon());
    // Before the event loop first runs, when the toolkit's accessibility bridge comes up.
    DirectReaders::install();

    // The whole command line names one file.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString commandLine = arguments.join(u' ');

    ProgramStart start(commandLine);
    start.begin();
    return app.exec();
}
