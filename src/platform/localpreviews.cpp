#include "localpreviews.h"

#include "previewrequestguard.h"
#include "previewscheme.h"

#include <QWebEngineProfile>

LocalPreviews::LocalPreviews(QWebEngineProfile *profile, ResourceServing serving)
    : QObject(profile)
    , m_server(new PreviewResourceServer(m_origins, std::move(serving), this))
{
    m_origins.setResourcePort(m_server->port());
    profile->installUrlSchemeHandler(PreviewOrigins::Scheme, new PreviewScheme(m_origins, this));
    profile->setUrlRequestInterceptor(new PreviewRequestGuard(m_origins, this));
}
