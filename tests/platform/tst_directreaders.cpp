#include "support/paneandfield.h"
#include "support/readerbus.h"

#include "platform/directreaders.h"
#include "platform/programaccessibility.h"
#include "platform/readerserver.h"
#include "textengine/richtextpane.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <cerrno>
#include <cstring>

#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString Text = QStringLiteral("org.a11y.atspi.Text");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The answer to call on connection, waited for with the event loop running: the program
// answers on its own event loop.
QDBusMessage answer(const QDBusConnection &connection, const QDBusMessage &call)
{
    QDBusPendingCallWatcher watcher(connection.asyncCall(call, 120000));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    if (!watcher.isFinished())
        finished.wait(120000);
    return watcher.reply();
}

QString dump(const QVariant &value);

QString dump(const QDBusArgument &argument)
{
    QStringList parts;
    switch (argument.currentType()) {
    case QDBusArgument::StructureType:
        argument.beginStructure();
        while (!argument.atEnd())
            parts << dump(argument);
        argument.endStructure();
        return u'(' + parts.join(u',') + u')';
    case QDBusArgument::ArrayType:
        argument.beginArray();
        while (!argument.atEnd())
            parts << dump(argument);
        argument.endArray();
        return u'[' + parts.join(u',') + u']';
    case QDBusArgument::MapType:
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            const QString key = dump(argument);
            parts << key + u'=' + dump(argument);
            argument.endMapEntry();
        }
        argument.endMap();
        return u'{' + parts.join(u',') + u'}';
    default:
        return dump(argument.asVariant());
    }
}

// A reply's value written out in full, the names and paths of the objects it names included.
QString dump(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return dump(value.value<QDBusArgument>());
    if (value.canConvert<QDBusVariant>())
        return QStringLiteral("<%1>").arg(dump(value.value<QDBusVariant>().variant()));
    if (value.canConvert<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString());
}

enum Connect { Connected, Refused, NotThatUser, Failed };

// What a process of user uid gets connecting to the socket at path: a child process that
// becomes that user and tries.
Connect connectAs(uid_t uid, const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return Failed;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const pid_t child = fork();
    if (child == 0) {
        // Only what is safe between fork and exit in a process with threads.
        if (uid != getuid() && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0))
            _exit(NotThatUser);
        const int client = socket(AF_UNIX, SOCK_STREAM, 0);
        if (client >= 0 && connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            _exit(Connected);
        _exit(errno == EACCES ? Refused : Failed);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return Failed;
    return Connect(WEXITSTATUS(status));
}

QString dump(const QDBusMessage &message)
{
    if (message.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("error %1").arg(message.errorName());
    QStringList parts;
    for (const QVariant &argument : message.arguments())
        parts << dump(argument);
    return message.signature() + u' ' + parts.join(u' ');
}

} // namespace

// A screen reader that asks the program for its address gets a connection straight to the
// program, and there the very answers it would get over the accessibility bus. Run on a
// private session of its own (support/with-accessibility-bus.sh): the test is the reader, on
// the bus and on the direct connection.
class TstDirectReaders : public QObject
{
    Q_OBJECT

    ReaderBus m_reader;
    std::unique_ptr<PaneAndField> m_window;
    RichTextPane *m_pane = nullptr;
    QLineEdit *m_field = nullptr;
    QString m_address;

    QDBusMessage call(const QString &path, const QString &interface, const QString &method, const QVariantList &args = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_reader.program(), path, interface, method);
        message.setArguments(args);
        return message;
    }

    QString pathNamed(const QString &name) const
    {
        if (name == u"pane")
            return ReaderBus::pathOf(m_pane);
        if (name == u"field")
            return ReaderBus::pathOf(m_field);
        return name == u"cache" ? QStringLiteral("/org/a11y/atspi/cache") : RootPath;
    }

    QString socketPath() const { return QUrl::fromPercentEncoding(m_address.section(u',', 0, 0).mid(10).toUtf8()); }

private slots:
    void initTestCase()
    {
        ProgramAccessibility::install();
        if (!m_reader.open())
            QSKIP("No accessibility bus on this session (AT-SPI is not installed)");
        m_window = std::make_unique<PaneAndField>(
            QStringLiteral("a\U0001F600b"), QStringLiteral("<p>first \U0001F1EB\U0001F1F7</p>\r\nsecond line\r\nthird"));
        m_pane = m_window->pane;
        m_field = m_window->field;
        QVERIFY(m_window->show());
        QVERIFY(m_reader.findProgram());
        QVERIFY(QTest::qWaitFor([] { return DirectReaders::offered(); }));

        const QDBusMessage address = answer(
            m_reader.connection(),
            call(RootPath, QStringLiteral("org.a11y.atspi.Application"), QStringLiteral("GetApplicationBusAddress")));
        QCOMPARE(address.type(), QDBusMessage::ReplyMessage);
        m_address = address.arguments().value(0).toString();
    }
    void cleanupTestCase() { m_window.reset(); }

    // The socket is a file in a folder of the user's runtime folder that no one else may
    // enter, not a name in the abstract namespace that any local process could reach.
    void addressIsTheUsersAlone()
    {
        QVERIFY2(m_address.startsWith(u"unix:path="), qPrintable(m_address));
        const QString socket = socketPath();
        QVERIFY(QFileInfo(socket).exists());
        const QFileInfo folder(QFileInfo(socket).path());
        QCOMPARE(folder.dir().canonicalPath(), QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).canonicalPath());
        QCOMPARE(folder.ownerId(), uint(getuid()));
        QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Text, properties, objects named by their bus name and path, and errors: each the same
    // as over the bus.
    void directAnswersAreTheBusAnswers_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("the pane's whole text") << "pane" << Text << "GetText" << QVariantList{0, -1};
        QTest::newRow("a line of the pane") << "pane" << Text << "GetTextAtOffset" << QVariantList{20, 5u};
        QTest::newRow("the pane's length") << "pane" << Properties << "Get" << QVariantList{Text, "CharacterCount"};
        QTest::newRow("the pane's state") << "pane" << Accessible << "GetState" << QVariantList{};
        QTest::newRow("the field's text") << "field" << Text << "GetText" << QVariantList{0, -1};
        QTest::newRow("the pane's parent") << "pane" << Properties << "Get" << QVariantList{Accessible, "Parent"};
        QTest::newRow("the application's first window") << "root" << Accessible << "GetChildAtIndex" << QVariantList{0};
        QTest::newRow("the application's windows") << "root" << Accessible << "GetChildren" << QVariantList{};
        QTest::newRow("the application") << "pane" << Accessible << "GetApplication" << QVariantList{};
        QTest::newRow("the objects a reader keeps") << "cache" << QStringLiteral("org.a11y.atspi.Cache") << "GetItems"
                                                     << QVariantList{};
        QTest::newRow("a method no object has") << "pane" << Text << "GetNothing" << QVariantList{};
    }
    void directAnswersAreTheBusAnswers()
    {
        QFETCH(QString, object);
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        const QDBusConnection direct = QDBusConnection::connectToPeer(m_address, QStringLiteral("direct"));
        QVERIFY(direct.isConnected());
        const QDBusMessage question = call(pathNamed(object), interface, method, args);
        const QString overBus = dump(answer(m_reader.connection(), question));
        QCOMPARE(dump(answer(direct, question)), overBus);
        if (method != u"GetNothing")
            QVERIFY2(!overBus.startsWith(u"error"), qPrintable(overBus));
    }

    // A reader may come, go and come again; each connection gets its answers.
    void readersComeAndGo()
    {
        for (int round = 0; round < 3; ++round) {
            const QString name = QStringLiteral("round %1").arg(round);
            const QDBusConnection direct = QDBusConnection::connectToPeer(m_address, name);
            const QDBusMessage role = answer(direct, call(RootPath, Accessible, QStringLiteral("GetRole")));
            QCOMPARE(dump(role), QStringLiteral("u uint:75"));
            QDBusConnection::disconnectFromPeer(name);
        }
    }

    // A process of another user cannot even reach the socket, where one of this user can.
    void anotherUserIsKeptOut()
    {
        if (getuid() != 0)
            QSKIP("Acting as another user needs root");
        const QByteArray socket = QFile::encodeName(socketPath());
        QCOMPARE(connectAs(getuid(), socket), Connected);
        QCOMPARE(connectAs(65534, socket), Refused);
    }

    // Where the session has no runtime folder to listen in, there is nothing to offer; a server
    // that listened leaves no folder behind.
    void serverNeedsAndTidiesItsFolder()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QTemporaryDir empty;
        for (const QString &folder : {QString(), empty.filePath(QStringLiteral("missing"))}) {
            qputenv("XDG_RUNTIME_DIR", folder.toUtf8());
            const ReaderServer server(m_reader.connection());
            QVERIFY(!server.isListening());
            QVERIFY(server.address().isEmpty());
        }
        qputenv("XDG_RUNTIME_DIR", runtime);
        const auto folders = [&] {
            return QDir(QString::fromLocal8Bit(runtime)).entryList({QStringLiteral("quorvane-reader-*")}, QDir::Dirs).size();
        };
        const int before = folders();
        {
            const ReaderServer server(m_reader.connection());
            QVERIFY(server.isListening());
            QCOMPARE(folders(), before + 1);
        }
        QCOMPARE(folders(), before);
    }
};

QTEST_MAIN(TstDirectReaders)
#include "tst_directreaders.moc"
