#include "readerserver.h"

#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Where the accessibility objects of a program live on the bus; readers ask nothing else.
const QString AccessibilityPaths = QStringLiteral("/org/a11y/atspi");

// A D-Bus address value keeps letters, digits and -_/.\* as they are and escapes every other
// byte.
QString escapedAddressValue(const QString &value)
{
    return QString::fromLatin1(value.toUtf8().toPercentEncoding("/\\*", "~"));
}

// The user's runtime folder; empty when the session has none.
QString runtimeFolder()
{
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

} // namespace

// Stands on every direct connection for the objects of the bus connection: asks them each call
// in the process itself (a call to the connection's own name never leaves the process, and the
// answer names objects by the bus name as a reader expects) and answers the reader with what
// they answered.
class BusRelay : public QDBusVirtualObject
{
public:
    explicit BusRelay(const QDBusConnection &bus) : m_bus(bus) {}

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(m_bus.baseService(), message.path(), message.interface(), message.member());
        call.setArguments(message.arguments());
        const QDBusMessage answer = m_bus.call(call);
        if (message.isReplyRequired()) {
            connection.send(answer.type() == QDBusMessage::ReplyMessage
                                ? message.createReply(answer.arguments())
                                : message.createErrorReply(answer.errorName(), answer.errorMessage()));
        }
        return true;
    }

    // Every call, Introspect included, is answered by the objects themselves.
    QString introspect(const QString &) const override { return {}; }

private:
    QDBusConnection m_bus;
};

ReaderServer::ReaderServer(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_relay(std::make_unique<BusRelay>(bus))
{
    const QString runtime = runtimeFolder();
    if (runtime.isEmpty())
        return;
    // A folder of its own, made with the user's access alone, so that no one else can reach
    // the socket whatever the runtime folder allows.
    m_folder = std::make_unique<QTemporaryDir>(runtime + QStringLiteral("/quorvane-reader-XXXXXX"));
    if (!m_folder->isValid())
        return;
    m_folder->setAutoRemove(false);
    m_server = std::make_unique<QDBusServer>(
        QStringLiteral("unix:path=") + escapedAddressValue(m_folder->filePath(QStringLiteral("socket"))));
    if (!m_server->isConnected())
        return;
    connect(m_server.get(), &QDBusServer::newConnection, this, &ReaderServer::accept);
}

ReaderServer::~ReaderServer()
{
    // The server closes in the bus's own thread a moment later and takes its socket away then;
    // whichever of the two removes the socket first, the folder is empty after.
    m_server.reset();
    if (m_folder && m_folder->isValid()) {
        QFile::remove(m_folder->filePath(QStringLiteral("socket")));
        QDir().rmdir(m_folder->path());
    }
}

bool ReaderServer::isListening() const
{
    return m_server && m_server->isConnected();
}

QString ReaderServer::address() const
{
    return isListening() ? m_server->address() : QString();
}

void ReaderServer::accept(const QDBusConnection &connection)
{
    // A reader that went away leaves its connection behind; let go of those first.
    for (auto it = m_readers.begin(); it != m_readers.end();) {
        if (QDBusConnection(*it).isConnected()) {
            ++it;
        } else {
            QDBusConnection::disconnectFromPeer(*it);
            it = m_readers.erase(it);
        }
    }
    QDBusConnection reader = connection;
    if (reader.registerVirtualObject(AccessibilityPaths, m_relay.get(), QDBusConnection::SubPath))
        m_readers << reader.name();
    else
        QDBusConnection::disconnectFromPeer(reader.name());
}
