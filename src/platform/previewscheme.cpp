#include "previewscheme.h"

#include "previeworigins.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void PreviewScheme::registerScheme()
{
    QWebEngineUrlScheme scheme(PreviewOrigins::Scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Its pages are secure contexts, as pages opened from disk are: what they are given
    // comes from this machine alone. Without CORS the engine refuses a script's request of
    // another origin's address; with it, the engine would answer such requests for any
    // origin at all.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

PreviewScheme::PreviewScheme(const PreviewOrigins &origins, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_origins(origins)
{
}

void PreviewScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QUrl url = job->requestUrl();
    if (const std::optional<QByteArray> page = m_origins.pageBytes(url)) {
        auto *buffer = new QBuffer(job);
        buffer->setData(*page);
        buffer->open(QIODevice::ReadOnly);
        job->reply(previewContentType(url.fileName()), buffer);
        return;
    }
    const bool keyed = job->requestHeaders().value(PreviewOrigins::KeyHeader) == m_origins.key();
    const std::optional<QString> path = m_origins.documentRequestFile(url, keyed);
    if (!path) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *file = new QFile(*path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(previewContentType(*path), file);
}

QByteArray previewContentType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Server pages and applications show as the markup they hold, as a local preview would.
    static const QStringList markup = {
        QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("hta"), QStringLiteral("shtml"),
        QStringLiteral("stm"), QStringLiteral("asp"), QStringLiteral("aspx"), QStringLiteral("php"),
        QStringLiteral("jsp"), QStringLiteral("cfm")};
    if (markup.contains(suffix))
        return QByteArrayLiteral("text/html");
    if (suffix == u"xhtml" || suffix == u"xht")
        return QByteArrayLiteral("application/xhtml+xml");
    if (suffix == u"js")
        return QByteArrayLiteral("text/javascript");
    if (suffix == u"css")
        return QByteArrayLiteral("text/css");

    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    const QString name = type.name();
    const bool shown = name.startsWith(u"text/") || name.startsWith(u"image/") || name.startsWith(u"audio/")
                       || name.startsWith(u"video/") || name.startsWith(u"font/") || name.endsWith(u"+xml")
                       || name == u"application/xml" || name == u"application/json"
                       || name == u"application/pdf" || name == u"application/wasm";
    if (shown)
        return name.toLatin1();
    // Anything else would be offered as a download, which a preview never does.
    return QByteArrayLiteral("text/plain");
}
