#include "localpreviews.h"

#include "previewrequestguard.h"
#include "previewscheme.h"
#include "prompter.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QCoreApplication>
#include <QWebEngineProfile>

namespace {

// Every preview has a server of its own, and the cause of one's failure is the cause of the
// next: saying it again with each preview would only be in the way.
void tellOnceWhyResourcesAreMissing(const QString &reason)
{
    static bool told = false;
    if (told)
        return;
    told = true;
    // Not in the middle of the navigation that started the engine, but once it is done.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [reason] { Prompter::current().message(resourceServerFailureMessage(reason), Prompter::Exclamation); },
        Qt::QueuedConnection);
}

} // namespace

LocalPreviews::LocalPreviews(QWebEngineProfile *profile, ResourceServing serving)
    : QObject(profile)
    , m_server(new PreviewResourceServer(m_origins, serving, this))
{
    m_origins.setSettle(serving.settle);
    if (m_server->port() == 0)
        tellOnceWhyResourcesAreMissing(m_server->listenError());
    m_origins.setResourcePort(m_server->port());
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

QString resourceServerFailureMessage(const QString &reason)
{
    QString message = QStringLiteral(
        "Previews will show pages without their pictures, style sheets and scripts: Quorvane X could not "
        "start the small web server on this computer through which it hands them to the preview");
    if (!reason.isEmpty())
        message += QStringLiteral(" (%1)").arg(reason);
    return message + QStringLiteral(".\n\nStarting Quorvane X again may help.");
}
