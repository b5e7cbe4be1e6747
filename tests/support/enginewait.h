#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>
#include <optional>

// Waiting on the browser engine, whose first start is slow on a small machine and slower
// still on a busy one: a wait ends as soon as what it waits for has happened.
constexpr int LoadTimeout = 120000;

// Runs the event loop until condition holds or the time is up. The loop rests only while
// nothing happens: each request of a page passes through this thread several times (the
// request guard, the preview scheme, the resource server), which a wait sleeping between
// its turns would slow to a crawl.
template <typename Condition>
bool waitUntil(Condition condition)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer look; // looks again after whatever else happened meanwhile
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        // Objects deleted later go meanwhile, as at the top level.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    look.start(5);
    deadline.start(LoadTimeout);
    loop.exec();
    return condition();
}

// Runs script in page's script world and returns its result, or nothing when none came.
inline QVariant evaluateInPage(QWebEnginePage *page, const QString &script,
                               quint32 world = QWebEngineScript::MainWorld)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, world, [result](const QVariant &value) { *result = value; });
    waitUntil([result] { return result->has_value(); });
    return result->value_or(QVariant());
}
