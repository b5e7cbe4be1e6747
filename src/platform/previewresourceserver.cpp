#include "previewresourceserver.h"

#include "previeworigins.h"
#include "previewscheme.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

// A request head longer than this is no request of the engine's.
constexpr qsizetype MaxHeadSize = 16 * 1024;
// A connection that has not sent its next request by then is closed.
constexpr int RequestTimeoutMs = 30000;
// The bytes of a file kept on their way at once; no further request is read while more
// than this waits to go out.
constexpr qint64 ChunkSize = 64 * 1024;

QByteArray statusLine(int status)
{
    static const QHash<int, QByteArray> reasons = {
        {200, "OK"}, {206, "Partial Content"}, {304, "Not Modified"}, {400, "Bad Request"}, {403, "Forbidden"},
        {404, "Not Found"}, {405, "Method Not Allowed"}, {416, "Range Not Satisfiable"},
    };
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasons.value(status) + "\r\n";
}

// Headers every answer carries: what the engine keeps it asks for again before using it (the
// next refresh may have changed the file), unless its address names the state of the file
// as it is and so will never name another; and whatever came from here is no document a
// script could run in.
QByteArray commonHeaders(bool closes, bool lasting = false)
{
    QByteArray headers = lasting ? "Cache-Control: max-age=31536000, immutable\r\n" : "Cache-Control: no-cache\r\n";
    headers += "Content-Security-Policy: sandbox\r\n";
    if (closes)
        headers += "Connection: close\r\n";
    return headers;
}

PreviewResourceServer::Answer refusal(int status, bool closes = true)
{
    PreviewResourceServer::Answer answer;
    answer.head = statusLine(status) + commonHeaders(closes) + "Content-Length: 0\r\n\r\n";
    answer.closes = closes;
    return answer;
}

bool hasToken(const QByteArray &list, const QByteArray &token)
{
    const QList<QByteArray> items = list.split(',');
    return std::any_of(items.cbegin(), items.cend(),
                       [&token](const QByteArray &item) { return item.trimmed().compare(token, Qt::CaseInsensitive) == 0; });
}

// Whether the client sends another request on the connection after this one.
bool keepsConnection(const HttpRequestHead &request)
{
    const QByteArray connection = request.headers.value("connection");
    if (hasToken(connection, "close"))
        return false;
    return request.version != "HTTP/1.0" || hasToken(connection, "keep-alive");
}

// A request that says it carries a body is none of the engine's, and where it ends, and the
// next request begins, would be a guess.
bool announcesBody(const HttpRequestHead &request)
{
    if (request.headers.contains("transfer-encoding"))
        return true;
    const auto length = request.headers.constFind("content-length");
    return length != request.headers.cend() && *length != "0";
}

} // namespace

// One connection of the engine's: its requests answered one at a time, in the order they
// came (a client may send the next before the last answer arrived), and the connection
// kept for the next unless the client or an answer ends it.
class PreviewResourceServer::Connection : public QObject
{
public:
    Connection(QTcpSocket *socket, PreviewResourceServer &server)
        : QObject(socket)
        , m_socket(socket)
        , m_server(server)
    {
        // Requests sent ahead wait in the system's buffers, not in ours.
        socket->setReadBufferSize(MaxHeadSize + 4);
        // An answer leaves at once, not when the engine has acknowledged the last one.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::serve);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::sendMore);
        m_wait.setSingleShot(true);
        connect(&m_wait, &QTimer::timeout, this, &Connection::abort);
        m_wait.start(RequestTimeoutMs);
        serve();
    }

private:
    // Answers the requests received, as long as the answers leave.
    void serve()
    {
        if (m_serving)
            return; // the loop below goes on by itself
        m_serving = true;
        while (!m_file && !m_closing && m_socket->bytesToWrite() < ChunkSize) {
            const qsizetype end = m_received.indexOf("\r\n\r\n");
            if (end >= 0) {
                const QByteArray head = m_received.left(end);
                m_received.remove(0, end + 4);
                m_wait.stop();
                start(m_server.answer(head));
                continue;
            }
            if (m_received.size() >= MaxHeadSize + 4) {
                start(refusal(400));
                break;
            }
            const QByteArray more = m_socket->read(MaxHeadSize + 4 - m_received.size());
            if (more.isEmpty())
                break;
            m_received += more;
        }
        m_serving = false;
    }

    void start(Answer answer)
    {
        m_socket->write(answer.head);
        m_closing = answer.closes;
        if (!answer.file || answer.last < answer.first) {
            finish();
            return;
        }
        if (!answer.file->seek(answer.first)) {
            abort();
            return;
        }
        m_file = std::move(answer.file);
        m_left = answer.last - answer.first + 1;
        sendMore();
    }

    // A chunk of the file being sent whenever the last has gone; then the next request.
    void sendMore()
    {
        while (m_file && m_left > 0 && m_socket->bytesToWrite() < ChunkSize) {
            const QByteArray chunk = m_file->read(std::min(m_left, ChunkSize));
            if (chunk.isEmpty()) { // the file shrank meanwhile: the length told was wrong
                abort();
                return;
            }
            m_left -= chunk.size();
            m_socket->write(chunk);
        }
        if (m_file && m_left == 0) {
            m_file.reset();
            finish();
        }
        serve();
    }

    void finish()
    {
        if (m_closing)
            m_socket->disconnectFromHost();
        else
            m_wait.start(RequestTimeoutMs);
    }

    void abort()
    {
        m_closing = true;
        m_file.reset();
        m_socket->abort();
    }

    QTcpSocket *m_socket;
    PreviewResourceServer &m_server;
    QTimer m_wait; // for the next request
    QByteArray m_received;
    std::unique_ptr<QFile> m_file; // being sent
    qint64 m_left = 0;
    bool m_serving = false;
    bool m_closing = false;
};

bool listenOnLoopback(QTcpServer &server)
{
    return server.listen(QHostAddress::LocalHost, 0);
}

PreviewResourceServer::PreviewResourceServer(const PreviewOrigins &origins, ResourceServing serving, QObject *parent)
    : QObject(parent)
    , m_origins(origins)
    , m_settle(serving.settle)
    , m_clock(std::move(serving.clock))
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_traffic.connections;
            new Connection(socket, *this); // owned by the socket
        }
    });
    if (!serving.listen || !serving.listen(m_server))
        m_server.close();
}

PreviewResourceServer::Answer PreviewResourceServer::answer(const QByteArray &head)
{
    ++m_traffic.requests;
    const std::optional<HttpRequestHead> request = parseRequestHead(head);
    if (!request)
        return refusal(400);
    if (request->headers.value(PreviewOrigins::KeyHeader.toLower()) != m_origins.key())
        return refusal(403);
    if (request->method != "GET" && request->method != "HEAD")
        return refusal(405);
    if (announcesBody(*request))
        return refusal(400);
    const bool closes = !keepsConnection(*request);

    const QByteArray target = request->target.split('?').constFirst();
    const std::optional<QString> path = m_origins.resourceRequestFile(QString::fromLatin1(target));
    auto file = std::make_unique<QFile>(path.value_or(QString()));
    if (!path || !file->open(QIODevice::ReadOnly))
        return refusal(404, closes);
    const std::optional<FileStamp> stamp = fileStamp(file->handle());
    if (!stamp)
        return refusal(404, closes);

    const std::optional<QByteArray> tag = resourceTag(*stamp, m_clock(), m_settle.count());
    const QByteArray tagLine = tag ? "ETag: " + *tag + "\r\n" : QByteArray();
    // Checked against what is served, not what the address was given for: a file changed
    // in between is sent as any other answer.
    const bool lasting = tag && stateInTarget(request->target) == tagInAddress(*tag);
    Answer answer;
    answer.closes = closes;
    if (tag && tagListMatches(request->headers.value("if-none-match"), *tag)) {
        ++m_traffic.unchanged;
        answer.head = statusLine(304) + commonHeaders(closes, lasting) + tagLine + "\r\n";
        return answer;
    }

    // A part is only given of the state the client has the other parts of.
    const QByteArray ifRange = request->headers.value("if-range");
    const bool partsApply = ifRange.isEmpty() || (tag && ifRange == *tag);
    const qint64 size = stamp->size;
    const ByteRange range = partsApply ? requestedRange(request->headers.value("range"), size) : ByteRange();
    const QByteArray sizeText = QByteArray::number(size);
    if (range.kind == ByteRange::Unsatisfiable) {
        answer.head = statusLine(416) + commonHeaders(closes) + "Content-Range: bytes */" + sizeText
                      + "\r\nContent-Length: 0\r\n\r\n";
        return answer;
    }
    answer.first = range.kind == ByteRange::Part ? range.first : 0;
    answer.last = range.kind == ByteRange::Part ? range.last : size - 1;
    answer.head = statusLine(range.kind == ByteRange::Part ? 206 : 200) + commonHeaders(closes, lasting) + tagLine
                  + "Content-Type: " + previewContentType(*path) + "\r\nAccept-Ranges: bytes\r\n"
                  + "Content-Length: " + QByteArray::number(answer.last - answer.first + 1) + "\r\n";
    if (range.kind == ByteRange::Part)
        answer.head += "Content-Range: bytes " + QByteArray::number(answer.first) + '-'
                       + QByteArray::number(answer.last) + '/' + sizeText + "\r\n";
    answer.head += "\r\n";
    if (request->method == "GET")
        answer.file = std::move(file);
    return answer;
}

std::optional<HttpRequestHead> parseRequestHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.") || !requestLine[1].startsWith('/'))
        return std::nullopt;
    HttpRequestHead request{requestLine[0], requestLine[1], requestLine[2], {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).toLower();
        // A name with blanks around it, or a line going on from the last, is read differently
        // by different readers: none of the engine's.
        if (colon <= 0 || name != name.trimmed())
            return std::nullopt;
        const QByteArray value = line.mid(colon + 1).trimmed();
        QByteArray &values = request.headers[name];
        values = values.isNull() ? value : values + ", " + value;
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

QByteArray stateInTarget(const QByteArray &target)
{
    const qsizetype query = target.indexOf('?');
    if (query < 0)
        return {};
    const QByteArray last = target.mid(std::max(query, target.lastIndexOf('&')) + 1);
    const QByteArray prefix = PreviewOrigins::StateParameter + '=';
    return last.startsWith(prefix) ? last.mid(prefix.size()) : QByteArray();
}

bool tagListMatches(const QByteArray &header, const QByteArray &tag)
{
    const QList<QByteArray> items = header.split(',');
    return std::any_of(items.cbegin(), items.cend(), [&tag](const QByteArray &item) {
        const QByteArray trimmed = item.trimmed();
        // Weak and strong tags alike: a page shown again takes the same bytes either way.
        return trimmed == "*" || (trimmed.startsWith("W/") ? trimmed.mid(2) : trimmed) == tag;
    });
}
