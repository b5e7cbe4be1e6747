#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Whether something accepts TCP connections on 127.0.0.1 at the port.
inline bool acceptsConnections(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A port on 127.0.0.1 that refuses every connection for as long as this lives: bound, so
// nobody else gets it, but never listening.
class RefusingPort
{
public:
    RefusingPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), size) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A real FTP server (pyftpdlib) on 127.0.0.1 and a port of its choosing, with one user
// whose home, and the server's "/", is root. uploadBytesPerSecond > 0 slows uploads down;
// permissions are pyftpdlib's letters for what the user may do ("f": rename). Without
// renamesOverFiles the server refuses to rename onto a name that is taken, as some do.
class FtpServer
{
public:
    FtpServer(const QString &root, const QString &user, const QString &password,
              int uploadBytesPerSecond = 0, const QString &permissions = QStringLiteral("elradfmwMT"),
              bool renamesOverFiles = true)
    {
        static const char script[] = R"(
import logging, os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
root, user, password, limit, perm = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
renames_over_files = sys.argv[6] == '1'
logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm=perm)
class Handler(FTPHandler):
    def ftp_RNTO(self, path):
        if not renames_over_files and self._rnfr and os.path.lexists(path):
            self._rnfr = None
            self.respond('550 Will not rename over an existing file.')
            return
        return FTPHandler.ftp_RNTO(self, path)
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
if limit > 0:
    class Throttled(ThrottledDTPHandler):
        pass
    Throttled.read_limit = limit
    Handler.dtp_handler = Throttled
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
# Ends with the test: its end closes this process's input.
def watch_parent():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=watch_parent, daemon=True).start()
server.serve_forever()
)";
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QString::fromLatin1(script), root, user, password,
                         QString::number(uploadBytesPerSecond), permissions,
                         renamesOverFiles ? QStringLiteral("1") : QStringLiteral("0")});
    }
    ~FtpServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    FtpServer(const FtpServer &) = delete;
    FtpServer &operator=(const FtpServer &) = delete;

    // Waits until the server accepts connections; false when it did not come up in time.
    bool waitUntilReady(int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        }
        m_port = quint16(m_process.readLine().trimmed().toUInt());
        while (m_port != 0 && !acceptsConnections(m_port)) {
            if (deadline.hasExpired())
                return false;
            QThread::yieldCurrentThread();
        }
        return m_port != 0;
    }
    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};
