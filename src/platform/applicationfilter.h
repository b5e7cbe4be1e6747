#pragma once

#include <QCoreApplication>
#include <QPointer>

// Makes a Filter, owned by the application, filter every event of the application. Once:
// later calls leave the one installed; so does a call before there is an application. An
// application made after the last one went gets a Filter of its own.
template <class Filter>
void installApplicationFilterOnce()
{
    static QPointer<Filter> installed;
    QCoreApplication *application = QCoreApplication::instance();
    if (installed || !application)
        return;
    installed = new Filter(application);
    application->installEventFilter(installed);
}
