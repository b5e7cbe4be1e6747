#pragma once

#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

class PreviewOrigins;

// Serves the document addresses of local previews (see previeworigins.h): each its one
// document (the memory page from memory), and the fonts the guard lets through to its pages.
class PreviewScheme : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    // Makes the scheme known to the browser engine; must run before the engine starts.
    static void registerScheme();

    PreviewScheme(const PreviewOrigins &origins, QObject *parent);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    const PreviewOrigins &m_origins;
};

// The content type a preview file is served with, from its name.
QByteArray previewContentType(const QString &fileName);
