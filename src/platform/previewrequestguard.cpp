/*
 * Sends each preview request where PreviewOrigins routes it, before the engine starts it.
 * interceptRequest maps the request's resource type to a Use with previewUse, then asks route for
 * a Route and carries it out: it lets the request pass (adding the key header when asked),
 * redirects it, or blocks it. Any type that previewUse does not list counts as Reading.
 */
#include "previewrequestguard.h"

PreviewRequestGuard::PreviewRequestGuard(PreviewOrigins &origins, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_origins(origins)
{
}

void PreviewRequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const PreviewOrigins::Route route =
        m_origins.route(previewUse(info.resourceType()), info.requestUrl(), info.initiator());
    switch (route.action) {
    case PreviewOrigins::Route::Pass:
        // The key header is what the serving side compares with key() before it serves a file.
        if (route.keyed)
            info.setHttpHeader(PreviewOrigins::KeyHeader, m_origins.key());
        break;
    case PreviewOrigins::Route::Redirect:
        info.redirect(route.target);
        break;
    case PreviewOrigins::Route::Block:
        info.block(true);
        break;
    }
}

PreviewOrigins::Use previewUse(QWebEngineUrlRequestInfo::ResourceType type)
{
    using Info = QWebEngineUrlRequestInfo;
    switch (type) {
    case Info::ResourceTypeMainFrame:
        return PreviewOrigins::Use::Page;
    case Info::ResourceTypeSubFrame:
    case Info::ResourceTypeObject:
        return PreviewOrigins::Use::Document;
    // Fonts stay apart from other resources because they are served under the document's own
    // origin.
    case Info::ResourceTypeFontResource:
        return PreviewOrigins::Use::Font;
    case Info::ResourceTypeStylesheet:
    case Info::ResourceTypeScript:
    case Info::ResourceTypeImage:
    case Info::ResourceTypeSubResource:
    case Info::ResourceTypeMedia:
    case Info::ResourceTypePrefetch:
    case Info::ResourceTypeFavicon:
        return PreviewOrigins::Use::Resource;
    default:
        // XMLHttpRequest and fetch, workers, pings and reports, and whatever the engine adds.
        return PreviewOrigins::Use::Reading;
    }
}
