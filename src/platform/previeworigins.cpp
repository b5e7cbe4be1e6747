/*
 * Hands out the addresses the preview uses and decides, for each request the engine makes, whether
 * it passes, is redirected or is blocked. Each shown file gets a random host under the preview
 * scheme, each folder a random token on a loopback resource port, and the in-memory page a host of
 * its own; each mapping is kept in both directions. route numbers navigations and records when
 * each document was used and shown, so that pageShown can drop documents and folder tokens no
 * later navigation needs. The tags of files a document used are remembered, and a document whose
 * used files changed gets a new host.
 */
#include "previeworigins.h"

#include "previewfilestate.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

const QByteArray PreviewOrigins::Scheme = QByteArrayLiteral("qxpreview");
const QByteArray PreviewOrigins::KeyHeader = QByteArrayLiteral("X-Preview-Key");
const QByteArray PreviewOrigins::StateParameter = QByteArrayLiteral("state");

namespace {

// 128 bits from the system's generator, as 32 hexadecimal digits: a name nobody guesses.
QString randomName()
{
    QRandomGenerator *random = QRandomGenerator::system();
    // Each 64-bit half is padded to 16 digits, so every name is exactly 32 characters.
    return QStringLiteral("%1%2")
        .arg(random->generate64(), 16, 16, QLatin1Char('0'))
        .arg(random->generate64(), 16, 16, QLatin1Char('0'));
}

// The path below its folder that a decoded address path names, without the leading "/".
QString relativeFile(const QString &decodedPath)
{
    // Cleaning folds "." segments and doubled slashes ("a/./b" becomes "/a/b"); mid(1) drops the
    // slash the cleaning was given.
    const QString clean = QDir::cleanPath(QLatin1Char('/') + decodedPath);
    return clean.mid(1);
}

bool hasHiddenPart(const QString &relativePath)
{
    // "." and ".." segments also start with a dot, so a path holding them counts as hidden.
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.startsWith(QLatin1Char('.')); });
}

// target with the query of url, which a redirect keeps (a page may read its own query).
QUrl withQueryOf(QUrl target, const QUrl &url)
{
    // The query is copied in its encoded form, so its bytes arrive as the page sent them.
    if (url.hasQuery())
        target.setQuery(url.query(QUrl::FullyEncoded));
    return target;
}

QString documentKey(const QString &folder, const QString &file)
{
    return folder + QLatin1Char('\n') + file;
}

// The document address of file on host.
QUrl addressOn(const QString &host, const QString &file)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(PreviewOrigins::Scheme));
    url.setHost(host);
    url.setPath(QLatin1Char('/') + file, QUrl::DecodedMode);
    return url;
}

} // namespace

// The key is 64 hexadecimal digits from two random names; the missing host is a random name route
// sends a document to when its file may not be shown.
PreviewOrigins::PreviewOrigins()
    : m_key(randomName().toLatin1() + randomName().toLatin1())
    , m_missingHost(randomName())
{
}

QString PreviewOrigins::documentHost(const QString &folder, const QString &file)
{
    const QString key = documentKey(folder, file);
    QString host = m_hosts.value(key);
    // The memory page moves only when the program shows it again (see pageUrl).
    if (!host.isEmpty() && host != m_pageHost && usedFilesChanged(m_documents.value(host))) {
        // A document whose used files changed is forgotten and given a fresh host below, so it
        // shows under an address not seen before.
        forget(host);
        host.clear();
    }
    if (host.isEmpty()) {
        host = randomName();
        m_hosts.insert(key, host);
        m_documents.insert(host, Known{{folder, file}, 0, 0, {}});
    }
    // Marked as used by the current navigation, which keeps pageShown from dropping it.
    m_documents[host].used = m_navigation;
    return host;
}

QString PreviewOrigins::folderToken(const QString &folder)
{
    // Made once per folder and entered in both maps: by folder here, by token for documentOf and
    // resourceRequestFile.
    QString token = m_tokens.value(folder);
    if (token.isEmpty()) {
        token = randomName();
        m_tokens.insert(folder, token);
        m_folders.insert(token, folder);
    }
    return token;
}

QUrl PreviewOrigins::documentAddress(const QString &folder, const QString &file)
{
    return addressOn(documentHost(folder, file), file);
}

QUrl PreviewOrigins::resourceAddress(const QString &folder, const QString &file)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // Resources come from the loopback address at m_resourcePort; while that is 0,
    // isResourceAddress accepts nothing.
    url.setHost(QHostAddress(QHostAddress::LocalHost).toString());
    url.setPort(m_resourcePort);
    url.setPath(QLatin1Char('/') + folderToken(folder) + QLatin1Char('/') + file, QUrl::DecodedMode);
    return url;
}

QUrl PreviewOrigins::documentUrl(const QString &path)
{
    const QFileInfo info(path);
    // Cleaned and absolute, so one folder named by different relative paths gives one key.
    const QString folder = QDir::cleanPath(info.absolutePath());
    // The folder's token exists before the document loads, so its resources can be routed at once.
    folderToken(folder);
    return documentAddress(folder, info.fileName());
}

QUrl PreviewOrigins::pageUrl(const MemoryPage &page)
{
    const QString folder = QDir::cleanPath(QFileInfo(page.folder).absoluteFilePath());
    const auto shown = m_documents.constFind(m_pageHost);
    // A new host when no page is shown yet, it moved to another folder or name, or a file it used
    // changed; otherwise the host stays and only the bytes are replaced.
    if (shown == m_documents.cend() || shown->folder != folder || shown->file != page.name
        || usedFilesChanged(*shown)) {
        if (!m_pageHost.isEmpty())
            forget(m_pageHost);
        // Its own origin, even where a file of the same name lies in the folder: links to
        // that name show the text being previewed, as the document's own name. A new one
        // too once a file it used has changed, so that it shows that file as it is now.
        m_pageHost = randomName();
        m_documents.insert(m_pageHost, Known{{folder, page.name}, 0, 0, {}});
        // The page takes over the key of a file with the same folder and name, so documentHost
        // returns the page's host for it and skips the change check there.
        m_hosts.insert(documentKey(folder, page.name), m_pageHost);
    }
    m_pageBytes = page.bytes;
    folderToken(folder);
    return addressOn(m_pageHost, page.name);
}

bool PreviewOrigins::isMemoryPage(const QUrl &url) const
{
    if (m_pageHost.isEmpty() || url.scheme() != QLatin1String(Scheme) || url.host() != m_pageHost)
        return false;
    // Only the page's own file on its host; any other path on that host is a file of the folder.
    return relativeFile(url.path(QUrl::FullyDecoded)) == m_documents.value(m_pageHost).file;
}

std::optional<QByteArray> PreviewOrigins::pageBytes(const QUrl &url) const
{
    if (!isMemoryPage(url))
        return std::nullopt;
    return m_pageBytes;
}

void PreviewOrigins::forget(const QString &host)
{
    const Known document = m_documents.take(host);
    const QString key = documentKey(document.folder, document.file);
    // Removed only while the key still points at this host, since pageUrl may have handed the key
    // to the memory page.
    if (m_hosts.value(key) == host)
        m_hosts.remove(key);
    if (host == m_pageHost) {
        m_pageHost.clear();
        m_pageBytes.clear();
    }
}

void PreviewOrigins::pageShown(const QUrl &url)
{
    // What the navigation to url and everything after it used stays; so does the memory
    // page, which the program shows again at its next refresh.
    quint64 since = m_navigation;
    if (url.scheme() == QLatin1String(Scheme)) {
        const auto shown = m_documents.constFind(url.host());
        // A preview document shown before moves the cut-off back to the navigation that showed it:
        // with m_navigation 7 and shown 5, documents used at 5, 6 or 7 stay and those at 4 or
        // below go.
        if (shown != m_documents.cend() && shown->shown > 0)
            since = std::min(since, shown->shown);
    }
    QStringList gone;
    QSet<QString> folders;
    for (auto document = m_documents.cbegin(); document != m_documents.cend(); ++document) {
        // The memory page is always kept, and the folder of every kept document is noted for the
        // token sweep.
        if (document.key() != m_pageHost && document->used < since)
            gone << document.key();
        else
            folders.insert(document->folder);
    }
    // Hosts are collected first and forgotten afterwards, since forget erases from m_documents,
    // which the loop above iterates.
    for (const QString &host : std::as_const(gone))
        forget(host);
    // Tokens of folders no kept document lies in are dropped from both maps; erase returns the
    // next entry.
    for (auto token = m_tokens.begin(); token != m_tokens.end();) {
        if (folders.contains(token.key())) {
            ++token;
            continue;
        }
        m_folders.remove(token.value());
        token = m_tokens.erase(token);
    }
}

std::optional<QString> PreviewOrigins::fileForUrl(const QUrl &url) const
{
    if (url.scheme() != QLatin1String(Scheme))
        return std::nullopt;
    const auto document = m_documents.constFind(url.host());
    if (document == m_documents.cend())
        return std::nullopt;
    return QDir::cleanPath(document->folder + QLatin1Char('/') + url.path(QUrl::FullyDecoded));
}

bool PreviewOrigins::isResourceAddress(const QUrl &url) const
{
    return m_resourcePort != 0 && url.scheme() == u"http" && url.port() == m_resourcePort
           && QHostAddress(url.host()) == QHostAddress(QHostAddress::LocalHost);
}

std::optional<PreviewOrigins::Document> PreviewOrigins::documentOf(const QUrl &url) const
{
    if (url.scheme() == QLatin1String(Scheme)) {
        const auto document = m_documents.constFind(url.host());
        if (document == m_documents.cend())
            return std::nullopt;
        // On a document host any path is taken as a file relative to that document's folder.
        return Document{document->folder, relativeFile(url.path(QUrl::FullyDecoded))};
    }
    if (!isResourceAddress(url))
        return std::nullopt;
    // "/" token "/" file
    const QString path = url.path(QUrl::FullyDecoded);
    // end is the slash after the token: "/abc/img/x.png" gives token "abc" and file "img/x.png".
    const qsizetype end = path.indexOf(QLatin1Char('/'), 1);
    if (end < 0)
        return std::nullopt;
    const auto folder = m_folders.constFind(path.mid(1, end - 1));
    if (folder == m_folders.cend())
        return std::nullopt;
    return Document{*folder, relativeFile(path.mid(end + 1))};
}

PreviewOrigins::Route PreviewOrigins::route(Use use, const QUrl &url, const QUrl &initiator)
{
    // Every navigation of the main page counts, to a page of the web too.
    if (use == Use::Page)
        ++m_navigation;
    const bool documentAddressed = url.scheme() == QLatin1String(Scheme);
    // Addresses of neither the preview scheme nor the resource port get the default route.
    if (!documentAddressed && !isResourceAddress(url))
        return {};
    const bool asDocument = use == Use::Page || use == Use::Document;
    if (asDocument && isMemoryPage(url)) {
        Known &page = m_documents[m_pageHost];
        // For the memory page only its use, and for a main-page load its showing, are recorded.
        page.used = m_navigation;
        if (use == Use::Page)
            page.shown = m_navigation;
        return {};
    }
    // The scheme answers that nothing is there.
    if (asDocument && documentAddressed && url.host() == m_missingHost)
        return {};
    const std::optional<Document> target = documentOf(url);
    // Unknown hosts and tokens, every Reading use, and paths with a dotted segment are blocked.
    if (!target || use == Use::Reading || hasHiddenPart(target->file))
        return {Route::Block, {}, false};

    if (asDocument) {
        // Each file shown as a document under its own origin, wherever the link pointed.
        QUrl own;
        const QString key = documentKey(target->folder, target->file);
        // The memory page may have no file of its name in the folder, so it is exempt from the
        // confinement check; other unconfined files go to the missing host.
        const bool isPage = !m_pageHost.isEmpty() && m_hosts.value(key) == m_pageHost;
        // The file is percent-encoded with slashes kept, the form confinedFile decodes.
        if (!isPage && !confinedFile(target->folder, QString::fromLatin1(QUrl::toPercentEncoding(target->file, "/"))))
            own = addressOn(m_missingHost, target->file);
        else
            own = documentAddress(target->folder, target->file);
        if (use == Use::Page && own.host() != m_missingHost)
            m_documents[own.host()].shown = m_navigation;
        // Already on its own host: the request goes through unchanged, which ends the redirect
        // chain.
        if (documentAddressed && url.host() == own.host())
            return {};
        // Otherwise the engine is sent to the file's own origin: a link from a.html's host to
        // b.html ends on b.html's host, query kept.
        return {Route::Redirect, withQueryOf(own, url), false};
    }

    // What a page uses comes only from its own folder, and only for the folder's own pages.
    const std::optional<Document> from =
        initiator.scheme() == QLatin1String(Scheme) ? documentOf(initiator) : std::nullopt;
    // Resources need a preview-scheme initiator from the same folder; a web page or a page of
    // another folder gets nothing.
    if (!from || from->folder != target->folder)
        return {Route::Block, {}, false};

    if (use == Use::Font) {
        if (documentAddressed && url.host() == initiator.host())
            return {Route::Pass, {}, true};
        // Fonts are served from the initiating document's host, so they share the page's origin.
        return {Route::Redirect, withQueryOf(addressOn(initiator.host(), target->file), url), false};
    }

    // A request already on the resource port passes; one on a document host is sent there.
    if (!documentAddressed)
        return {Route::Pass, {}, true};
    QUrl resource = withQueryOf(resourceAddress(target->folder, target->file), url);
    // Kept with the document whose address the engine will know it by.
    QHash<QString, QByteArray> &states = m_documents[url.host()].states;
    // The tag goes into the address so it changes whenever the file does: query "v=2" and tag
    // "1-2-10-ff-100" give "?v=2&state=1-2-10-ff-100". With no tag (file missing or just changed)
    // nothing is added and the stored tag is dropped.
    if (const std::optional<QByteArray> state = fileState(target->folder, target->file)) {
        const QString query = resource.query(QUrl::FullyEncoded);
        resource.setQuery((query.isEmpty() ? QString() : query + QLatin1Char('&')) + QString::fromLatin1(StateParameter)
                          + QLatin1Char('=') + QString::fromLatin1(tagInAddress(*state)));
        states.insert(target->file, *state);
    } else {
        states.remove(target->file);
    }
    return {Route::Redirect, resource, false};
}

std::optional<QByteArray> PreviewOrigins::fileState(const QString &folder, const QString &file) const
{
    const std::optional<QString> path = confinedFile(folder, QString::fromLatin1(QUrl::toPercentEncoding(file, "/")));
    if (!path)
        return std::nullopt;
    return currentResourceTag(*path, m_settle);
}

bool PreviewOrigins::usedFilesChanged(const Known &document) const
{
    for (auto used = document.states.cbegin(); used != document.states.cend(); ++used) {
        // A stored tag that differs from the one now, including none now because the file is gone
        // or freshly changed, counts as a change.
        if (fileState(document.folder, used.key()) != used.value())
            return true;
    }
    return false;
}

std::optional<QString> PreviewOrigins::documentRequestFile(const QUrl &url, bool keyed) const
{
    if (url.scheme() != QLatin1String(Scheme))
        return std::nullopt;
    const auto document = m_documents.constFind(url.host());
    if (document == m_documents.cend())
        return std::nullopt;
    // Unless keyed, a host serves only its document's own file; keyed requests may name any file
    // of the folder.
    if (!keyed && relativeFile(url.path(QUrl::FullyDecoded)) != document->file)
        return std::nullopt;
    return confinedFile(document->folder, url.path(QUrl::FullyEncoded));
}

std::optional<QString> PreviewOrigins::resourceRequestFile(const QString &encodedPath) const
{
    if (!encodedPath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const qsizetype end = encodedPath.indexOf(QLatin1Char('/'), 1);
    if (end < 0)
        return std::nullopt;
    const auto folder = m_folders.constFind(encodedPath.mid(1, end - 1));
    if (folder == m_folders.cend())
        return std::nullopt;
    // mid(end) keeps the slash before the file; confinedFile adds another, which cleanPath folds.
    return confinedFile(*folder, encodedPath.mid(end));
}

std::optional<QString> confinedFile(const QString &folder, const QString &encodedPath)
{
    // Decoded once, so "%2e%2e" becomes ".." and is refused as a hidden part; a NUL would cut the
    // path short in system calls.
    const QString decoded = QUrl::fromPercentEncoding(encodedPath.toUtf8());
    if (decoded.contains(QChar(0)) || hasHiddenPart(decoded))
        return std::nullopt;
    const QString root = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, which then serves nothing.
    if (root.isEmpty())
        return std::nullopt;
    // Resolves "..", then links: both must leave the file inside the folder, and a link
    // must not lead into a hidden part of it either.
    const QFileInfo file(QDir::cleanPath(folder + QLatin1Char('/') + decoded));
    const QString target = file.canonicalFilePath();
    // Also empty when the file, or a link on the way, is missing; directories are refused.
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return std::nullopt;
    // The trailing slash keeps a root of "/srv/site" from matching "/srv/site2/x"; a root of "/"
    // already ends in one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!target.startsWith(prefix) || hasHiddenPart(target.mid(prefix.size())))
        return std::nullopt;
    return target;
}
