#include "previewresourceserver.h"

#include "previeworigins.h"
#include "previewscheme.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A request head longer than this is no request of the engine's.
constexpr qsizetype MaxHeadSize = 16 * 1024;
// A connection that has not sent its request by then is closed.
constexpr int RequestTimeoutMs = 30000;
// The bytes of a file kept on their way at once.
constexpr qint64 ChunkSize = 64 * 1024;

QByteArray statusLine(int status)
{
    static const QHash<int, QByteArray> reasons = {
        {200, "OK"}, {206, "Partial Content"}, {400, "Bad Request"}, {403, "Forbidden"},
        {404, "Not Found"}, {405, "Method Not Allowed"}, {416, "Range Not Satisfiable"},
    };
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasons.value(status) + "\r\n";
}

// Headers every answer carries: nothing is kept (the next refresh may change the file), and
// whatever came from here is no document a script could run in.
QByteArray commonHeaders()
{
    return "Cache-Control: no-store\r\n"
           "Content-Security-Policy: sandbox\r\n"
           "Connection: close\r\n";
}

void refuse(QTcpSocket *socket, int status)
{
    socket->write(statusLine(status) + commonHeaders() + "Content-Length: 0\r\n\r\n");
    socket->disconnectFromHost();
}

// Sends bytes first to last of file (which it owns) on socket, a chunk whenever the last has
// gone, and closes the connection after the last.
void stream(QTcpSocket *socket, QFile *file, qint64 first, qint64 last)
{
    file->setParent(socket);
    if (!file->seek(first)) {
        socket->abort();
        return;
    }
    auto left = std::make_shared<qint64>(last - first + 1);
    const auto sendMore = [socket, file, left] {
        while (*left > 0 && socket->bytesToWrite() < ChunkSize) {
            const QByteArray chunk = file->read(std::min(*left, ChunkSize));
            if (chunk.isEmpty()) { // the file shrank meanwhile
                socket->abort();
                return;
            }
            *left -= chunk.size();
            socket->write(chunk);
        }
        if (*left == 0) {
            *left = -1;
            socket->disconnectFromHost();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, sendMore);
    sendMore();
}

} // namespace

PreviewResourceServer::PreviewResourceServer(const PreviewOrigins &origins, QObject *parent)
    : QObject(parent)
    , m_origins(origins)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            readRequest(socket);
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

// Gathers the request head of socket, then answers it once; a body is never read.
void PreviewResourceServer::readRequest(QTcpSocket *socket)
{
    struct Pending
    {
        QByteArray received;
        bool answered = false;
    };
    auto pending = std::make_shared<Pending>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(RequestTimeoutMs, socket, [socket, pending] {
        if (!pending->answered)
            socket->abort();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
        if (pending->answered) {
            socket->readAll();
            return;
        }
        pending->received += socket->readAll();
        const qsizetype end = pending->received.indexOf("\r\n\r\n");
        if (end < 0 && pending->received.size() <= MaxHeadSize)
            return;
        pending->answered = true;
        const QByteArray head = pending->received.left(end);
        pending->received.clear();
        if (end < 0 || end > MaxHeadSize)
            refuse(socket, 400);
        else
            answer(socket, head);
    });
}

void PreviewResourceServer::answer(QTcpSocket *socket, const QByteArray &head)
{
    const std::optional<HttpRequestHead> request = parseRequestHead(head);
    if (!request) {
        refuse(socket, 400);
        return;
    }
    if (request->headers.value(PreviewOrigins::KeyHeader.toLower()) != m_origins.key()) {
        refuse(socket, 403);
        return;
    }
    if (request->method != "GET" && request->method != "HEAD") {
        refuse(socket, 405);
        return;
    }

    const QByteArray target = request->target.split('?').constFirst();
    const std::optional<QString> path = m_origins.resourceRequestFile(QString::fromLatin1(target));
    auto file = std::make_unique<QFile>(path.value_or(QString()));
    if (!path || !file->open(QIODevice::ReadOnly)) {
        refuse(socket, 404);
        return;
    }

    const qint64 size = file->size();
    const ByteRange range = requestedRange(request->headers.value("range"), size);
    const QByteArray sizeText = QByteArray::number(size);
    if (range.kind == ByteRange::Unsatisfiable) {
        socket->write(statusLine(416) + commonHeaders() + "Content-Range: bytes */" + sizeText
                      + "\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const qint64 first = range.kind == ByteRange::Part ? range.first : 0;
    const qint64 last = range.kind == ByteRange::Part ? range.last : size - 1;
    QByteArray answerHead = statusLine(range.kind == ByteRange::Part ? 206 : 200) + commonHeaders()
                            + "Content-Type: " + previewContentType(*path) + "\r\nAccept-Ranges: bytes\r\n"
                            + "Content-Length: " + QByteArray::number(last - first + 1) + "\r\n";
    if (range.kind == ByteRange::Part)
        answerHead += "Content-Range: bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/'
                      + sizeText + "\r\n";
    socket->write(answerHead + "\r\n");
    if (request->method == "HEAD" || last < first) {
        socket->disconnectFromHost();
        return;
    }
    stream(socket, file.release(), first, last);
}

std::optional<HttpRequestHead> parseRequestHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.") || !requestLine[1].startsWith('/'))
        return std::nullopt;
    HttpRequestHead request{requestLine[0], requestLine[1], {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return request;
}

ByteRange requestedRange(const QByteArray &rangeHeader, qint64 size)
{
    const QByteArray header = rangeHeader.trimmed();
    if (!header.startsWith("bytes=") || header.contains(','))
        return {};
    const QByteArray bounds = header.mid(6).trimmed();
    const qsizetype dash = bounds.indexOf('-');
    if (dash < 0)
        return {};
    bool firstOk = false;
    bool lastOk = false;
    const qint64 first = bounds.left(dash).trimmed().toLongLong(&firstOk);
    const QByteArray lastText = bounds.mid(dash + 1).trimmed();
    const qint64 last = lastText.toLongLong(&lastOk);
    if (dash == 0) { // the last bytes
        if (!lastOk || last < 0)
            return {};
        if (last == 0 || size == 0)
            return {ByteRange::Unsatisfiable};
        return {ByteRange::Part, std::max<qint64>(0, size - last), size - 1};
    }
    if (!firstOk || first < 0 || (!lastText.isEmpty() && (!lastOk || last < first)))
        return {};
    if (first >= size)
        return {ByteRange::Unsatisfiable};
    return {ByteRange::Part, first, lastText.isEmpty() ? size - 1 : std::min(last, size - 1)};
}
