#include "platform/webengineenvironment.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    prepareWebEngineEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane X"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvane X"));
    window.resize(900, 600);
    window.show();
    return app.exec();
}
