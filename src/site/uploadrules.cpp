#include "uploadrules.h"

#include <QStringList>
#include <QUrl>

QString normalizedUploadDirectory(const QString &directory)
{
    if (directory.isEmpty())
        return directory;
    QString out = directory;
    if (!out.startsWith(u'/'))
        out.prepend(u'/');
    if (!out.endsWith(u'/'))
        out.append(u'/');
    return out;
}

QString remoteUploadPath(const QString &directory, const QString &name)
{
    const QString normalized = normalizedUploadDirectory(directory);
    return (normalized.isEmpty() ? QStringLiteral("/") : normalized) + name;
}

std::optional<QString> ftpServerAddress(const QString &serverText)
{
    QString text = serverText.trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("ftp://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"ftp" && scheme != u"ftps"))
        return std::nullopt;
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin.toString(QUrl::FullyEncoded);
}

QString ftpUploadUrl(const QString &serverAddress, const QString &remotePath)
{
    // An encoded "/" opens the path: the segments then count from the server's root.
    QString url = serverAddress + QStringLiteral("/%2F");
    const QStringList segments = remotePath.mid(remotePath.startsWith(u'/') ? 1 : 0).split(u'/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            url += u'/';
        url += QString::fromLatin1(QUrl::toPercentEncoding(segments[i]));
    }
    return url;
}
