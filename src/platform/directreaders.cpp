#include "directreaders.h"

#include "readerserver.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QVersionNumber>

#include <memory>

namespace {

// Where the toolkit's bridge keeps things on its connection to the accessibility bus (the
// connection's name, the tree of accessible objects, and the object it registers just before
// that tree, which owns the object answering for the tree), as the bridge of the toolkit
// versions below does.
const QString BridgeConnection = QStringLiteral("a11y");
const QString AccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString BridgePath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
constexpr char BridgeClass[] = "QSpiAccessibleBridge";
constexpr char TreeClass[] = "AtSpiAdaptor";

bool knownToolkit()
{
    const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    return version.majorVersion() == 6 && version.minorVersion() == 4;
}

// The bridge's object answering for the accessible tree, once the bridge has made it.
QDBusVirtualObject *bridgeTree(const QDBusConnection &bus)
{
    QObject *bridge = bus.objectRegisteredAt(BridgePath);
    if (!bridge || qstrcmp(bridge->metaObject()->className(), BridgeClass) != 0)
        return nullptr;
    const auto trees = bridge->findChildren<QDBusVirtualObject *>(Qt::FindDirectChildrenOnly);
    for (QDBusVirtualObject *tree : trees) {
        if (qstrcmp(tree->metaObject()->className(), TreeClass) == 0)
            return tree;
    }
    return nullptr;
}

// Holds the place of the bridge's accessible tree on the bus, taken before the bridge comes
// up: a reader asks for the program's direct address the moment the registry announces the
// program, before the bridge has even heard back from the registry. Answers that question once
// the direct connection is ready and passes every other one to the bridge's tree.
class TreeStandIn : public QDBusVirtualObject
{
public:
    explicit TreeStandIn(const QDBusConnection &bus) : m_bus(bus) {}

    QDBusVirtualObject *tree()
    {
        if (!m_tree)
            m_tree = bridgeTree(m_bus);
        return m_tree;
    }

    void setAddress(const QString &address) { m_address = address; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (!m_address.isEmpty() && message.member() == u"GetApplicationBusAddress"
            && message.interface() == u"org.a11y.atspi.Application" && message.path() == RootPath) {
            return connection.send(message.createReply(m_address));
        }
        QDBusVirtualObject *answering = tree();
        return answering && answering->handleMessage(message, connection);
    }

    QString introspect(const QString &path) const override { return m_tree ? m_tree->introspect(path) : QString(); }

private:
    QDBusConnection m_bus;
    QPointer<QDBusVirtualObject> m_tree;
    QString m_address;
};

// Whether the bridge's objects, asked in the process as the direct connection asks them,
// answer as they do over the bus: the application's role, and the application named by the
// program's bus name.
bool treeAnswersInProcess(const QDBusConnection &bus)
{
    const auto ask = [&](const QString &method) {
        return bus.call(QDBusMessage::createMethodCall(bus.baseService(), RootPath,
                                                       QStringLiteral("org.a11y.atspi.Accessible"), method));
    };
    constexpr uint ApplicationRole = 75;
    const QDBusMessage role = ask(QStringLiteral("GetRole"));
    if (role.type() != QDBusMessage::ReplyMessage || role.arguments().value(0).toUInt() != ApplicationRole)
        return false;
    const QDBusMessage application = ask(QStringLiteral("GetApplication"));
    if (application.type() != QDBusMessage::ReplyMessage || application.signature() != u"(so)")
        return false;
    QString name;
    QDBusObjectPath path;
    const QDBusArgument reference = application.arguments().value(0).value<QDBusArgument>();
    reference.beginStructure();
    reference >> name >> path;
    reference.endStructure();
    return name == bus.baseService() && path.path() == RootPath;
}

// The direct way in for readers, from the bridge's coming up to the program's end, when the
// bridge gets its place on the bus back.
class Offer : public QObject
{
public:
    explicit Offer(const QDBusConnection &bus)
        : QObject(QCoreApplication::instance())
        , m_bus(bus)
        , m_standIn(std::make_unique<TreeStandIn>(bus))
        , m_server(std::make_unique<ReaderServer>(bus))
    {
    }

    ~Offer() override { withdraw(); }

    // Takes the tree's place before the bridge does; false when it cannot.
    bool holdPlace()
    {
        if (!m_server->isListening() || m_bus.objectRegisteredAt(AccessiblePath) || m_bus.objectRegisteredAt(BridgePath))
            return false;
        return m_bus.registerVirtualObject(AccessiblePath, m_standIn.get(), QDBusConnection::SubPath);
    }

    // Once the bridge is up: offers the direct address when the bridge answers through the
    // stand-in as expected; otherwise hands the bridge its place, as if nothing had happened.
    bool open()
    {
        if (m_standIn->tree() && treeAnswersInProcess(m_bus)) {
            m_standIn->setAddress(m_server->address());
            m_open = true;
        }
        return m_open;
    }

    bool isOpen() const { return m_open; }

    void withdraw()
    {
        m_open = false;
        if (m_bus.objectRegisteredAt(AccessiblePath) != m_standIn.get())
            return;
        m_bus.unregisterObject(AccessiblePath);
        if (QDBusVirtualObject *tree = m_standIn->tree())
            m_bus.registerVirtualObject(AccessiblePath, tree, QDBusConnection::SubPath);
    }

private:
    QDBusConnection m_bus;
    std::unique_ptr<TreeStandIn> m_standIn;
    std::unique_ptr<ReaderServer> m_server;
    bool m_open = false;
};

QPointer<Offer> g_offer;

void openOrWithdraw()
{
    if (g_offer && !g_offer->open())
        delete g_offer.data();
}

// The bridge tells that accessibility is active right before it puts its objects on the bus
// and announces the program to the registry, all in one go: the place is taken then, and the
// offer opened as soon as the program runs its events again, before any reader's question.
class BridgeWatch : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active || m_tried || !QCoreApplication::instance() || !knownToolkit())
            return;
        const QDBusConnection bus(BridgeConnection);
        if (!bus.isConnected() || bus.baseService().isEmpty())
            return;
        m_tried = true;
        auto offer = std::make_unique<Offer>(bus);
        if (!offer->holdPlace())
            return;
        g_offer = offer.release(); // owned by the application from here on
        QMetaObject::invokeMethod(QCoreApplication::instance(), &openOrWithdraw, Qt::QueuedConnection);
    }

private:
    bool m_tried = false;
};

} // namespace

namespace DirectReaders {

void install()
{
    static BridgeWatch watch;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    Q_UNUSED(installed)
}

bool offered()
{
    return g_offer && g_offer->isOpen();
}

} // namespace DirectReaders
