#pragma once

#include "platform/webengineenvironment.h"

#include <QApplication>
#include <QTest>

// The main of a test whose windows show pages in the browser engine: the engine's environment
// is settled before the application exists, and the engine shares the OpenGL contexts.
#define QX_ENGINE_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        prepareWebEngineEnvironment();                                                             \
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                    \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
