#pragma once

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>
#include <optional>

// Waiting on the browser engine, whose first start is slow on a small machine.
constexpr int LoadTimeout = 30000;

template <typename Condition>
bool waitUntil(Condition condition)
{
    return QTest::qWaitFor(condition, LoadTimeout);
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
