#include "localpreviews.h"

#include "previewrequestguard.h"
#include "previewresourceserver.h"
#include "previewscheme.h"

#include <QWebEngineProfile>

LocalPreviews::LocalPreviews(QWebEngineProfile *profile)
    : QObject(profile)
{
    auto *server = new PreviewResourceServer(m_origins, this);
    m_origins.setResourcePort(server->port());
    profile->installUrlSchemeHandler(PreviewOrigins::Scheme, new PreviewScheme(m_origins, this));
    profile->setUrlRequestInterceptor(new PreviewRequestGuard(m_origins, this));
}
