#pragma once

#include "previewfilestate.h"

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
    // The time now, in nanoseconds since the epoch, that a file's last change is measured
    // against.
    std::function<qint64()> clock = clockNowNs;
};

// The web server on the loopback address that serves the resource addresses of local
// previews (see previeworigins.h) to the browser engine. Being a web server of its own, it
// is another origin to every previewed page, and the engine keeps what comes from it from
// the page's script. It answers only requests carrying the program's key, which the engine
// adds and no page can read, so another program on the machine gets nothing from it
// either; only GET and HEAD, byte ranges for media, and nothing a document could run in.
//
// A refresh shows the page again with the same pictures and style sheets, so the engine
// keeps its connections open for the next requests and keeps what it got. An address that
// names the state of its file (see PreviewOrigins::StateParameter) is answered as lasting
// for as long as the file is in that state, which the engine then shows again without
// asking; on any other address it asks again each time, and a file that has not changed
// since is answered "unchanged" (304) without its bytes.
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
    const std::function<qint64()> m_clock;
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

// The state of its file that a request target names (its last query item,
// PreviewOrigins::StateParameter "=" a tag as in an address), or an empty array.
QByteArray stateInTarget(const QByteArray &target);
// Whether an If-None-Match header names tag.
bool tagListMatches(const QByteArray &header, const QByteArray &tag);
