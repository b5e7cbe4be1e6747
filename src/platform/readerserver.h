#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QDBusServer;
class QTemporaryDir;
class BusRelay;

// A D-Bus server of the program's own that screen readers of the same user connect to
// directly. Each call a reader sends on such a connection is asked of the program's objects
// on its accessibility bus connection without leaving the process, and the answer goes back
// the way the call came: a page's whole text then travels once, from the program to the
// reader, and never through the bus daemon. The answers are the bus's own, names of objects
// included, so a reader can mix both ways freely.
class ReaderServer : public QObject
{
    Q_OBJECT

public:
    // Listens on a socket in a new folder of the user's runtime folder that only the user
    // may enter; isListening() tells whether it could.
    explicit ReaderServer(const QDBusConnection &bus, QObject *parent = nullptr);
    ~ReaderServer() override;

    bool isListening() const;
    // The address a reader connects to; empty when not listening.
    QString address() const;

private:
    void accept(const QDBusConnection &connection);

    QDBusConnection m_bus;
    std::unique_ptr<BusRelay> m_relay;
    // Holds the server's socket; removed once the server is.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QDBusServer> m_server;
    QStringList m_readers;
};
