#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A small HTTP server on 127.0.0.1 and a free port, in the test's own thread: it answers
// while the code under test waits in an event loop. Each path answers as set up:
// a page, a redirect, silence, a body streamed without a length, or a slow sender.
class HttpServer : public QObject
{
public:
    HttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRequest(socket); });
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    // The paths of the requests received so far (query included, as sent), oldest first.
    QStringList received() const { return m_received; }

    // A complete answer with a Content-Length.
    void page(const QString &path, const QByteArray &body, int status = 200,
              const QByteArray &contentType = "text/html")
    {
        m_answers.insert(path, QByteArray("HTTP/1.1 ") + QByteArray::number(status) + " Answer\r\n"
                                   "Content-Type: " + contentType + "\r\nContent-Length: "
                                   + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    void redirect(const QString &path, const QByteArray &location, int status = 302,
                  const QByteArray &version = "HTTP/1.1")
    {
        m_answers.insert(path, version + ' ' + QByteArray::number(status) + " Moved\r\nLocation: " + location
                                   + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    // The first request of path is redirected; later ones get what path answers otherwise,
    // as a site that sets a cookie and sends the browser back does.
    void redirectOnce(const QString &path, const QByteArray &location)
    {
        m_once.insert(path, "HTTP/1.1 302 Moved\r\nLocation: " + location
                                + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    // A body of size bytes with no length announced, ended by closing the connection.
    void unsized(const QString &path, int size)
    {
        m_answers.insert(path, "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                                   + QByteArray(size, 'x'));
    }
    // Accepts the request and never answers.
    void stall(const QString &path) { m_answers.insert(path, QByteArray()); }
    // Announces size bytes, then sends one of them every intervalMs.
    void slow(const QString &path, int size, int intervalMs)
    {
        m_slow.insert(path, {size, intervalMs});
    }

private:
    void onRequest(QTcpSocket *socket)
    {
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        m_received << path;
        if (m_slow.contains(path)) {
            sendSlowly(socket, m_slow.value(path));
            return;
        }
        const QByteArray answer = m_once.contains(path)
                                      ? m_once.take(path)
                                      : m_answers.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        if (answer.isEmpty())
            return;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    struct Slow
    {
        int size;
        int intervalMs;
    };

    void sendSlowly(QTcpSocket *socket, Slow slow)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(slow.size) + "\r\nConnection: close\r\n\r\n");
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, left = slow.size]() mutable {
            if (socket->state() != QAbstractSocket::ConnectedState || left-- == 0) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write("x");
        });
        timer->start(slow.intervalMs);
    }

    QTcpServer m_server;
    QHash<QString, Slow> m_slow;
    QHash<QString, QByteArray> m_answers;
    QHash<QString, QByteArray> m_once;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QStringList m_received;
};
