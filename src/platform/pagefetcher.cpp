#include "pagefetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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

FetchedPage fetchPage(const QUrl &url, const FetchLimits &limits)
{
    FetchedPage page;
    if (!isWebAddress(url)) {
        page.error = QStringLiteral("not an http or https address");
        return page;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    request.setTransferTimeout(limits.stallMs);

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QString failure;
    const auto fail = [&](const QString &why) {
        if (failure.isEmpty())
            failure = why;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &target) {
        if (isWebAddress(target))
            emit reply->redirectAllowed();
        else
            fail(QStringLiteral("redirected to %1").arg(target.scheme()));
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBytes)
            fail(QStringLiteral("page too large"));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        page.body += reply->readAll();
        if (page.body.size() > limits.maxBytes)
            fail(QStringLiteral("page too large"));
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    if (failure.isEmpty())
        page.body += reply->readAll();
    reply->deleteLater();
    if (!failure.isEmpty()) {
        page.body.clear();
        page.error = failure;
        return page;
    }
    page.ok = true;
    return page;
}
