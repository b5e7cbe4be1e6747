#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>

#include <optional>

class PreviewOrigins;
class QTcpSocket;

// The web server on the loopback address that serves the resource addresses of local
// previews (see previeworigins.h) to the browser engine. Being a web server of its own, it
// is another origin to every previewed page, and the engine keeps what comes from it from
// the page's script. It answers only requests carrying the program's key, which the engine
// adds and no page can read, so another program on the machine gets nothing from it
// either; only GET and HEAD, byte ranges for media, and nothing a document could run in.
class PreviewResourceServer : public QObject
{
    Q_OBJECT

public:
    PreviewResourceServer(const PreviewOrigins &origins, QObject *parent);

    // The port it listens on; 0 when it could get none.
    quint16 port() const { return m_server.serverPort(); }

private:
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &head);

    const PreviewOrigins &m_origins;
    QTcpServer m_server;
};

// The request line and headers of an HTTP request, header names in lower case.
struct HttpRequestHead
{
    QByteArray method;
    QByteArray target;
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
