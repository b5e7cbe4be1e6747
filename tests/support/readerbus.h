#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

// A screen reader's end of the desktop's accessibility bus (AT-SPI), inside a test run on a
// private session of its own (support/with-accessibility-bus.sh): it finds the program on
// the bus, asks the program's objects as a reader does, and hears the text events it
// registered for, as the toolkit's bridge sends them.
class ReaderBus : public QObject
{
    Q_OBJECT

public:
    // What a reader hears: a text change ("insert" or "delete" at start, length and text) or
    // a caret move (start is the caret), from the object at path.
    struct Event
    {
        QString member; // TextChanged, TextCaretMoved
        QString kind;   // insert, delete; empty for a caret move
        int start = 0;
        int length = 0;
        QString text;
        QString path;
    };

    // Connects to the session's accessibility bus; false when it has none.
    bool open()
    {
        const QDBusMessage address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, 120000);
        if (address.type() != QDBusMessage::ReplyMessage)
            return false;
        m_bus = QDBusConnection::connectToBus(address.arguments().value(0).toString(), QStringLiteral("reader"));
        return m_bus.isConnected();
    }

    // Waits for the registry to know this process; false when it never does.
    bool findProgram()
    {
        return QTest::qWaitFor([this] { return !(m_app = registeredName()).isEmpty(); }, 120000);
    }

    // The program's name on the bus, once found, and the reader's own connection.
    QString program() const { return m_app; }
    QDBusConnection connection() const { return m_bus; }

    static QString pathOf(QObject *object)
    {
        return QStringLiteral("/org/a11y/atspi/accessible/%1")
            .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
    }

    // A call that this program's own bridge answers, so waited for with its events running;
    // the arguments of the reply, or none with the test failed.
    QVariantList ask(QObject *object, const QString &interface, const QString &method, const QVariantList &args = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_app, pathOf(object), interface, method);
        call.setArguments(args);
        QDBusPendingCallWatcher watcher(m_bus.asyncCall(call, 120000));
        QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
        if (!watcher.isFinished() && !finished.wait(120000)) {
            QTest::qFail("no answer on the bus", __FILE__, __LINE__);
            return {};
        }
        const QDBusMessage reply = watcher.reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            QTest::qFail(qPrintable(method + u' ' + reply.errorMessage()), __FILE__, __LINE__);
            return {};
        }
        return reply.arguments();
    }

    QVariant textProperty(QObject *object, const QString &name)
    {
        const QVariantList reply = ask(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                       {QStringLiteral("org.a11y.atspi.Text"), name});
        return reply.value(0).value<QDBusVariant>().variant();
    }

    // Registers with the registry for text changes and caret moves, as a reader does, and
    // waits until the program's bridge sends them: moving the caret of probe (a text control
    // whose text has at least two characters) until its move is heard.
    bool listen(QObject *probe)
    {
        for (const QString &event : {QStringLiteral("Object:TextChanged"), QStringLiteral("Object:TextCaretMoved")}) {
            const QDBusMessage reply = m_bus.call(
                QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                               QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"))
                << event << QStringList() << QString());
            if (reply.type() != QDBusMessage::ReplyMessage)
                return false;
        }
        for (const QString &member : {QStringLiteral("TextChanged"), QStringLiteral("TextCaretMoved")}) {
            m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), member, this,
                          SLOT(hear(QDBusMessage)));
        }
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(probe);
        QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr;
        if (!text)
            return false;
        int step = 0;
        const bool heard = QTest::qWaitFor([&] {
            text->setCursorPosition(++step % 2);
            return !m_heard.isEmpty();
        }, 120000);
        m_heard.clear();
        return heard;
    }

    // The events heard since the last call: all the program sent until now, as its bridge
    // answers a question after the events it sent before it.
    QList<Event> take()
    {
        QCoreApplication::processEvents();
        QDBusMessage call = QDBusMessage::createMethodCall(m_app, QStringLiteral("/org/a11y/atspi/accessible/root"),
                                                           QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRole"));
        QDBusPendingCallWatcher watcher(m_bus.asyncCall(call, 120000));
        QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
        if (!watcher.isFinished())
            finished.wait(120000);
        QCoreApplication::processEvents();
        return std::exchange(m_heard, {});
    }

private slots:
    void hear(const QDBusMessage &message)
    {
        const QVariantList args = message.arguments();
        Event event;
        event.member = message.member();
        event.kind = args.value(0).toString();
        event.start = args.value(1).toInt();
        event.length = args.value(2).toInt();
        event.text = args.value(3).value<QDBusVariant>().variant().toString();
        event.path = message.path();
        m_heard << event;
    }

private:
    // The name on the accessibility bus of the application the registry knows in this
    // process, or nothing while it knows none.
    QString registeredName() const
    {
        const QDBusMessage children = m_bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"),
            QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren")));
        if (children.type() != QDBusMessage::ReplyMessage)
            return {};
        const QDBusArgument list = children.arguments().value(0).value<QDBusArgument>();
        QStringList names;
        list.beginArray();
        while (!list.atEnd()) {
            QString name;
            QDBusObjectPath path;
            list.beginStructure();
            list >> name >> path;
            list.endStructure();
            names << name;
        }
        list.endArray();
        for (const QString &name : names) {
            const QDBusMessage pid = m_bus.call(QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                                                << name);
            if (pid.arguments().value(0).toLongLong() == QCoreApplication::applicationPid())
                return name;
        }
        return {};
    }

    QDBusConnection m_bus{QStringLiteral("none")};
    QString m_app;
    QList<Event> m_heard;
};
