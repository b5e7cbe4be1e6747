/*
 * Fetches one http or https page under limits on size, total time, stall time and redirects. The
 * reply's signals drive onMetaData, onReadyRead and onReplyFinished, and redirects are followed by
 * hand with a new request. Every breach goes through fail, which keeps the first reason and aborts
 * the reply. The abort leads through onReplyFinished to finish, which emits finished once.
 * fetchPage wraps this in a local event loop.
 */
#include "pagefetcher.h"
#include "commandwait.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int statusOf(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

QUrl webAddress(const QString &typed)
{
    const QUrl url = QUrl::fromUserInput(typed.trimmed());
    return isWebAddress(url) ? url : QUrl();
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

// A single single-shot timer bounds the whole fetch, redirects included; start starts it and
// finish stops it.
PageFetch::PageFetch(QObject *parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("no whole page within %1 ms").arg(m_limits.totalMs)); });
}

PageFetch::~PageFetch()
{
    // Disconnecting first keeps the abort's finished signal from reaching onReplyFinished on an
    // object being destroyed.
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
    }
}

void PageFetch::start(const QUrl &url, const FetchLimits &limits)
{
    m_limits = limits;
    m_page = FetchedPage{};
    m_failure.clear();
    m_redirects = 0;
    m_running = true;
    // A bad address fails before any timer or request, so finished is emitted while start is still
    // running.
    if (!isWebAddress(url)) {
        fail(QStringLiteral("not an http or https address"));
        return;
    }
    m_deadline.start(limits.totalMs);
    request(url);
}

void PageFetch::cancel()
{
    if (!m_running)
        return;
    // The cancelled flag survives finish, which only clears the body and sets the error.
    m_page.cancelled = true;
    fail(QStringLiteral("cancelled"));
}

void PageFetch::request(const QUrl &url)
{
    m_current = url;
    // Each hop starts with an empty body, so data from a redirect never ends up in the page.
    m_page.body.clear();
    QNetworkRequest request(url);
    // Redirects are followed here, so that every hop is counted and checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The transfer timeout aborts a reply that receives nothing for stallMs, and onReplyFinished
    // reports that as a stall.
    request.setTransferTimeout(m_limits.stallMs);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &PageFetch::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &PageFetch::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &PageFetch::onReplyFinished);
}

void PageFetch::onMetaData()
{
    // A redirect's headers describe the redirect, not the page, so its length is not checked.
    if (isRedirectStatus(statusOf(*m_reply)))
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A declared length over maxBytes fails before any body arrives; without one, onReadyRead
    // checks the size as the body grows.
    if (length.isValid() && length.toLongLong() > m_limits.maxBytes) {
        fail(QStringLiteral("page too large"));
        return;
    }
    emit progress(0, length.isValid() ? length.toLongLong() : -1);
}

void PageFetch::onReadyRead()
{
    const QByteArray data = m_reply->readAll();
    if (isRedirectStatus(statusOf(*m_reply)))
        return; // the body of a redirect is no part of the page
    m_page.body += data;
    if (m_page.body.size() > m_limits.maxBytes) {
        fail(QStringLiteral("page too large"));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    emit progress(m_page.body.size(), length.isValid() ? length.toLongLong() : -1);
}

void PageFetch::onReplyFinished()
{
    // The reply is detached first, so a later fail() finishes directly instead of aborting a reply
    // that is already done.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    // A failure already recorded means this reply ended through fail's abort.
    if (!m_failure.isEmpty()) {
        finish();
        return;
    }
    const int status = statusOf(*reply);
    if (isRedirectStatus(status)) {
        // A redirect that starts a new request leaves the fetch running. One that is refused has
        // set m_failure and goes on to finish.
        if (followRedirect(QUrl::fromEncoded(reply->rawHeader("Location").trimmed())))
            return;
    } else if (reply->error() == QNetworkReply::OperationCanceledError
               || reply->error() == QNetworkReply::TimeoutError) {
        // Every abort of this fetch's own names its reason first: this one is the reply's
        // transfer timeout, the stall limit.
        m_failure = QStringLiteral("nothing arrived for %1 ms").arg(m_limits.stallMs);
    } else if (status > 0 && (status < 200 || status > 299)) {
        // A status outside 2xx, such as 404, fails even though the transfer itself worked.
        m_failure = QStringLiteral("answered with status %1").arg(status);
    } else if (reply->error() != QNetworkReply::NoError || status == 0) {
        // A network error, or no HTTP status at all, is reported with the transport's own message.
        m_failure = reply->errorString();
    } else {
        // Whatever readyRead did not deliver is taken now and checked against the limit once more.
        m_page.body += reply->readAll();
        if (m_page.body.size() > m_limits.maxBytes)
            m_failure = QStringLiteral("page too large");
    }
    finish();
}

bool PageFetch::followRedirect(const QUrl &location)
{
    const QUrl target = m_current.resolved(location);
    if (location.isEmpty())
        m_failure = QStringLiteral("redirected nowhere");
    else if (!isWebAddress(target))
        m_failure = QStringLiteral("redirected to %1").arg(target.scheme());
    else if (++m_redirects > m_limits.maxRedirects)
        m_failure = QStringLiteral("more than %1 redirects").arg(m_limits.maxRedirects);
    if (!m_failure.isEmpty())
        return false;
    request(target);
    return true;
}

void PageFetch::fail(const QString &why)
{
    // The first reason wins: the abort below yields a cancelled reply, and its reason must not
    // replace this one.
    if (m_failure.isEmpty())
        m_failure = why;
    if (m_reply)
        m_reply->abort(); // finishes the reply, which finishes the fetch
    else
        finish();
}

void PageFetch::finish()
{
    // Guarded by m_running, finished is emitted at most once per start.
    if (!m_running)
        return;
    m_running = false;
    m_deadline.stop();
    if (m_failure.isEmpty()) {
        m_page.ok = true;
    } else {
        m_page.ok = false;
        m_page.body.clear();
        m_page.error = m_failure;
    }
    emit finished();
}

FetchedPage fetchPage(const QUrl &url, const FetchLimits &limits)
{
    const CommandWait wait;
    PageFetch fetch;
    QEventLoop loop;
    QObject::connect(&fetch, &PageFetch::finished, &loop, &QEventLoop::quit);
    fetch.start(url, limits);
    // If start has already finished, quit came before exec and would not stop the loop, so the
    // check skips waiting. User input is held back while the loop waits.
    if (fetch.isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return fetch.result();
}
