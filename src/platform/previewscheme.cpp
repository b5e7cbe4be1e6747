#include "previewscheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

const QByteArray PreviewScheme::Name = QByteArrayLiteral("qxpreview");

void PreviewScheme::registerScheme()
{
    QWebEngineUrlScheme scheme(Name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // CORS lets a page fetch its own files, as from a web server; other origins get
    // nothing, since no answer carries CORS headers.
    scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

PreviewScheme::PreviewScheme(QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
{
}

QUrl PreviewScheme::urlForFile(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QDir::cleanPath(info.absolutePath());
    QString host = m_hosts.value(folder);
    if (host.isEmpty()) {
        QRandomGenerator *random = QRandomGenerator::system();
        host = QStringLiteral("%1%2").arg(random->generate64(), 16, 16, QLatin1Char('0'))
                   .arg(random->generate64(), 16, 16, QLatin1Char('0'));
        m_hosts.insert(folder, host);
        m_folders.insert(host, folder);
    }
    QUrl url;
    url.setScheme(QString::fromLatin1(Name));
    url.setHost(host);
    url.setPath(QLatin1Char('/') + info.fileName(), QUrl::DecodedMode);
    return url;
}

std::optional<QString> PreviewScheme::fileForUrl(const QUrl &url) const
{
    if (url.scheme() != QLatin1String(Name))
        return std::nullopt;
    const auto folder = m_folders.constFind(url.host());
    if (folder == m_folders.cend())
        return std::nullopt;
    return QDir::cleanPath(*folder + QLatin1Char('/') + url.path(QUrl::FullyDecoded));
}

void PreviewScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const auto folder = m_folders.constFind(url.host());
    if (job->requestMethod() != "GET" || folder == m_folders.cend()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const std::optional<QString> path = confinedFile(*folder, url.path(QUrl::FullyEncoded));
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

std::optional<QString> confinedFile(const QString &folder, const QString &encodedPath)
{
    const QString decoded = QUrl::fromPercentEncoding(encodedPath.toUtf8());
    if (decoded.contains(QChar(0)))
        return std::nullopt;
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    // Resolves "..", then links: both must leave the file inside the folder.
    const QFileInfo file(QDir::cleanPath(folder + QLatin1Char('/') + decoded));
    const QString target = file.canonicalFilePath();
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return std::nullopt;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!target.startsWith(prefix))
        return std::nullopt;
    return target;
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
