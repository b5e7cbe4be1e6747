#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// A page the program holds in memory (a document's text being previewed), shown as though it
// were the file name in folder: it uses what folder holds, as that file would, and nothing
// is written there.
struct MemoryPage
{
    QString folder;
    QString name;
    QByteArray bytes;
};

// The addresses local previews are served under, and what may be asked of each, so that a
// previewed page reads what a browser lets a local page read: it shows the pictures, style
// sheets, scripts, frames, media and fonts of its folder and below, and its script gets the
// bytes of no other file.
//
// Every file shown as a document (the page, a frame, a linked page) is served under a
// document address of its own: one origin per file, so that no page can read another's
// document, nor a frame the bytes of the file it shows. Everything a page only uses comes
// from the folder's resource address, on the program's local resource server: the engine
// counts it another origin and keeps what comes from there from the page's script (a
// picture taints a canvas, a script's errors say nothing, a style sheet's rules stay
// closed), as it does for any other site. It has to be a web server: the engine applies
// those rules only to what comes over its network, and counts whatever a scheme of the
// program's own serves as the page's own, from any origin. Fonts are used with the document's own origin,
// since the engine loads them only from there or from a server that shares them; their
// bytes never reach a script either way. Reading by script (XMLHttpRequest, fetch) and
// workers get nothing from either address.
//
// A picture or style sheet a document uses is redirected to an address naming the state of
// its file (see resourceTag), which the server answers as lasting, so that the engine shows
// it again from what it kept without asking: a page refreshed after a key costs no request
// for what has not changed. What the engine keeps is known by the address the page used,
// which stays the same whatever the file's state; so a document showing a file that has
// changed since it last used it is shown again under a new origin, whose addresses the
// engine has never seen, and asks for everything anew (from what it kept for the addresses
// of the files' states, but the changed ones).
//
// The origins are kept only for the documents a page shown now may still need: each main
// page, as it is shown, lets go of those (links, frames, the page before) that only the
// pages before it used. A link or frame to a file that does not exist gets no origin of its
// own at all, so that what is kept grows with the files of the folder, not with the names a
// page makes up.
class PreviewOrigins
{
public:
    // The scheme of document addresses.
    static const QByteArray Scheme;
    // The request header that marks the requests the program itself let through.
    static const QByteArray KeyHeader;

    PreviewOrigins();

    // The address showing the local file at path (absolute), its folder becoming the
    // folder its pages are served from.
    QUrl documentUrl(const QString &path);
    // The address showing page, which replaces the memory page shown before: its own
    // origin while its folder and name stay the same.
    QUrl pageUrl(const MemoryPage &page);
    // The file a document address stands for, or nothing when it is none of these.
    std::optional<QString> fileForUrl(const QUrl &url) const;

    // The port of the local resource server; resource addresses are on it.
    void setResourcePort(quint16 port) { m_resourcePort = port; }
    // How long a file must have been left alone before a resource address names its state
    // (as the server's tags, see resourceTag).
    void setSettle(std::chrono::nanoseconds settle) { m_settle = settle; }
    // The query item of a resource address that names the state of its file; always last.
    static const QByteArray StateParameter;

    // What a request of a page is for, as far as its serving goes: the main page, a document
    // inside it (a frame, an object), or what a document uses.
    enum class Use { Page, Document, Font, Resource, Reading };
    struct Route
    {
        enum Action { Pass, Redirect, Block };
        Action action = Pass;
        QUrl target;         // where a redirected request goes
        bool keyed = false;  // a passed request carries the key
    };
    // Where a request for url, asked by a page of initiator's origin, goes. Addresses of
    // neither kind pass untouched.
    Route route(Use use, const QUrl &url, const QUrl &initiator);

    // The main page now shows url (loaded, or its error page): forgets the documents that
    // only pages shown before it used, and the folders no document left uses.
    void pageShown(const QUrl &url);
    // How many documents and folders are known, for telling that forgetting works.
    qsizetype documentCount() const { return m_documents.size(); }
    qsizetype folderCount() const { return m_folders.size(); }

    // The value of KeyHeader on the requests let through.
    QByteArray key() const { return m_key; }

    // The bytes a request for the memory page's address serves; nothing for any other.
    std::optional<QByteArray> pageBytes(const QUrl &url) const;
    // The file a request for a document address serves: the address's own document, or
    // with the key (a font) any file of its folder. Nothing for anything else.
    std::optional<QString> documentRequestFile(const QUrl &url, bool keyed) const;
    // The file a request of the resource server for encodedPath (as it arrives) serves.
    std::optional<QString> resourceRequestFile(const QString &encodedPath) const;

private:
    struct Document
    {
        QString folder;
        QString file; // relative to the folder
    };
    struct Known : Document
    {
        quint64 used = 0;  // the last navigation of the main page that used it
        quint64 shown = 0; // the navigation of the main page that asked for it last
        // The files (relative to the folder) of what it used under its own addresses, and
        // the states their resource addresses named.
        QHash<QString, QByteArray> states;
    };

    QString documentHost(const QString &folder, const QString &file);
    QString folderToken(const QString &folder);
    QUrl documentAddress(const QString &folder, const QString &file);
    QUrl resourceAddress(const QString &folder, const QString &file);
    // The folder and file an address of either kind names, if it is one of these.
    std::optional<Document> documentOf(const QUrl &url) const;
    bool isResourceAddress(const QUrl &url) const;
    bool isMemoryPage(const QUrl &url) const;
    void forget(const QString &host);
    // Whether a file that document used under its addresses has changed since.
    bool usedFilesChanged(const Known &document) const;
    // The tag of the state of file (relative to folder) as served, when it has one.
    std::optional<QByteArray> fileState(const QString &folder, const QString &file) const;

    QByteArray m_key;
    quint16 m_resourcePort = 0;
    std::chrono::nanoseconds m_settle = std::chrono::seconds(2);
    QHash<QString, Known> m_documents;   // host -> its one file
    QHash<QString, QString> m_hosts;     // folder + "\n" + file -> host
    QHash<QString, QString> m_folders;   // resource token -> folder
    QHash<QString, QString> m_tokens;    // folder -> resource token
    QString m_pageHost;                  // of the memory page
    QByteArray m_pageBytes;
    // Where links and frames to missing files go: it serves nothing.
    QString m_missingHost;
    // Counts the navigations of the main page.
    quint64 m_navigation = 0;
};

// The file within folder that the address path (percent-encoded, as it arrives) names, links
// followed, or nothing when it would lie outside folder, a part of its path below the folder
// is hidden (begins with "."), or it does not exist.
std::optional<QString> confinedFile(const QString &folder, const QString &encodedPath);
