#pragma once

#include "previeworigins.h"

#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

// Sends every request of a preview page where PreviewOrigins says, before the engine starts
// it: documents to their own origins, what a page uses to the folder's resource server,
// fonts to the page's own origin, and reading by script nowhere.
class PreviewRequestGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    PreviewRequestGuard(PreviewOrigins &origins, QObject *parent);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    PreviewOrigins &m_origins;
};

// What a request of type is for, as far as serving a preview goes.
PreviewOrigins::Use previewUse(QWebEngineUrlRequestInfo::ResourceType type);
