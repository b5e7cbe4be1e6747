#include "localpreviews.h"

#include "previewrequestguard.h"
#include "previewresourceserver.h"
#include "previewscheme.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>

LocalPreviews::LocalPreviews(QWebEngineProfile *profile)
    : QObject(profile)
{
    auto *server = new PreviewResourceServer(m_origins, this);
    m_origins.setResourcePort(server->port());
    profile->installUrlSchemeHandler(PreviewOrigins::Scheme, new PreviewScheme(m_origins, this));
    profile->setUrlRequestInterceptor(new PreviewRequestGuard(m_origins, this));
}

void LocalPreviews::follow(QWebEnginePage *page)
{
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &load) {
        // An error page takes the last page's place as a page does.
        if (load.status() == QWebEngineLoadingInfo::LoadSucceededStatus
            || load.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            m_origins.pageShown(load.url());
    });
}
