/*
 * Builds the remote names and addresses for an FTP upload from user text. The directory is
 * normalized to a slash-bounded form, and the server text is reduced to scheme, host and port. The
 * two are then joined into a percent-encoded URL. A temporary name adds a hexadecimal tag and a
 * ".part" suffix to the file name.
 */
#include "uploadrules.h"

#include <QStringList>
#include <QUrl>

QString normalizedUploadDirectory(const QString &directory)
{
    // An empty directory stays empty, and remoteUploadPath then puts the file at "/"; "site"
    // becomes "/site/".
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
    // Text with no scheme, such as "host:2121", is read as ftp.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("ftp://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"ftp" && scheme != u"ftps"))
        return std::nullopt;
    // Only scheme, host and port are kept, so any user, path or query in the text is dropped.
    // port() gives -1 when none was typed, which leaves the port unset.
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
    // Each segment is encoded alone, so "/" stays a separator while spaces are escaped: "/a b/c"
    // gives "/%2Fa%20b/c".
    const QStringList segments = remotePath.mid(remotePath.startsWith(u'/') ? 1 : 0).split(u'/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            url += u'/';
        url += QString::fromLatin1(QUrl::toPercentEncoding(segments[i]));
    }
    return url;
}

QString temporaryUploadPath(const QString &remotePath, quint32 tag)
{
    // Room for the suffix within the 255 bytes most servers allow in a name. The name goes
    // out in UTF-8, so it is measured so: a name that fits may not fail for its suffix.
    constexpr qsizetype MaxKeptBytes = 200;
    const qsizetype slash = remotePath.lastIndexOf(u'/');
    const QString name = remotePath.mid(slash + 1);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    while (kept < name.size()) {
        // A surrogate pair is measured as one character, so the cut never splits it.
        const bool pair = name[kept].isHighSurrogate() && kept + 1 < name.size() && name[kept + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const qsizetype size = name.mid(kept, length).toUtf8().size();
        if (bytes + size > MaxKeptBytes)
            break;
        bytes += size;
        kept += length;
    }
    // The tag is written as eight hex digits: tag 255 gives ".000000ff.part".
    return remotePath.left(slash + 1) + name.left(kept) + QStringLiteral(".%1.part").arg(tag, 8, 16, QLatin1Char('0'));
}

bool isSafeFtpCommandArgument(const QString &path)
{
    return !path.contains(u'\r') && !path.contains(u'\n') && !path.contains(QChar(u'\0'));
}
