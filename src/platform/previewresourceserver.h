#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PreviewOrigins;
class QFile;

// Opens server's socket on the loopback address, at a port the system picks.
bool listenOnLoopback(QTcpServer &server);

// How a resource server is set up.
struct ResourceServing
{
    // Opens the server's socket; false when it could not.
    std::function<bool(QTcpServer &)> listen = listenOnLoopback;
    // How long a file must have been left alone before its stamp stands for its bytes (see
    // resourceTag).
    std::chrono::nanoseconds settle = std::chrono::seconds(2);
};

// The web server on the loopback address that serves the resource addresses of local
// previews (see previeworigins.h) to the browser engine. Being a web server of its own, it
// is another origin to every previewed page, and the engine keeps what comes from it from
// the page's script. It answers only requests carrying the program's key, which the engine
// adds and no page can read, so another program on the machine gets nothing from it
// either; only GET and HEAD, byte ranges for media, and nothing a document could run in.
//
// A refresh shows the page again with the same pictures and style sheets, so the engine
// keeps its connections open for the next requests and keeps what it got: it asks again
// each time, and a file that has not changed since is answered "unchanged" (304) without
// its bytes.
class PreviewResourceServer : public QObject
{
    Q_OBJECT

public:
    PreviewResourceServer(const PreviewOrigins &origins, ResourceServing serving, QObject *parent);

    // The port it listens on; 0 when it could get none.
    quint16 port() const { return m_server.serverPort(); }
    // Why it could not listen.
    QString listenError() const { return m_server.errorString(); }

    // What it has done so far.
    struct Traffic
    {
        int connections = 0;
        int requests = 0;
        int unchanged = 0; // answered 304
    };
    Traffic traffic() const { return m_traffic; }

    // An answer to one request: its head, and the bytes of a file to follow it.
    struct Answer
    {
        QByteArray head;
        std::unique_ptr<QFile> file;
        qint64 first = 0;
        qint64 last = -1;     // inclusive; before first when no bytes follow
        bool closes = false;  // the connection ends with it
    };

private:
    class Connection;

    Answer answer(const QByteArray &head);

    const PreviewOrigins &m_origins;
    const std::chrono::nanoseconds m_settle;
    QTcpServer m_server;
    Traffic m_traffic;
};

// The request line and headers of an HTTP request, header names in lower case; a header
// given more than once holds its values joined by ", ".
struct HttpRequestHead
{
    QByteArray method;
    QByteArray target;
    QByteArray version;
    QHash<QByteArray, QByteArray> headers;
};
// head: the request up to and without the blank line; nothing when it is no HTTP request.
std::optional<HttpRequestHead> parseRequestHead(const QByteArray &head);

// The bytes of a file of size bytes that a Range header asks for.
struct ByteRange
{
    enum Kind { Whole, Part, Unsatisfiable };
    Kind kind = Whole;
    qint64 first = 0;
    qint64 last = 0; // inclusive
};
// An empty header, or one that is not a single byte range, asks for the whole file.
ByteRange requestedRange(const QByteArray &rangeHeader, qint64 size);

// What tells one state of a file from another: which file it is, its size, and when its
// bytes and its entry last changed, to the nanosecond.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // the entry's change, which nobody can set back
};
// The entity tag of the state stamp describes, or nothing while the file changed less than
// settleNs before nowNs: the system stamps files from a clock that advances in steps (of a
// few milliseconds, or whole seconds on some file systems), so a file rewritten again in the
// same step, to the same size, would keep its stamp.
std::optional<QByteArray> resourceTag(const FileStamp &stamp, qint64 nowNs, qint64 settleNs);
// Whether an If-None-Match header names tag.
bool tagListMatches(const QByteArray &header, const QByteArray &tag);
