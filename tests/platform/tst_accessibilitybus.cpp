#include "platform/programaccessibility.h"
#include "textengine/richtextpane.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Kinds of text a reader asks for at an offset, as AT-SPI numbers them.
constexpr uint CharBoundary = 0;
constexpr uint WordStart = 1;
constexpr uint LineStart = 5;

const QString PaneText = QStringLiteral("<p>a\U0001F600b</p>\r\nsecond line \U0001F600\U0001F600 end\r\n"
                                        "\U00020000 \U0001F1EB\U0001F1F7 third");
const QString FieldText = QStringLiteral("a\U0001F600b \U00020000 \U0001F1EB\U0001F1F7 c");

// What a reader gets for a piece of text: the text and where it starts and ends.
struct Piece
{
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const Piece &) const = default;
};

char *toString(const Piece &piece)
{
    return QTest::toString(QStringLiteral("\"%1\" [%2, %3)").arg(piece.text).arg(piece.start).arg(piece.end));
}

} // namespace

Q_DECLARE_METATYPE(Piece)

// What a screen reader gets over the desktop's accessibility bus (AT-SPI) from the editing
// pane and from a field, and what it sets there: run on a private session of its own
// (support/with-accessibility-bus.sh), the test asks the program's objects over the bus as a
// reader does, and the toolkit's bridge answers. Readers count code points.
class TstAccessibilityBus : public QObject
{
    Q_OBJECT

    QDBusConnection m_bus{QStringLiteral("none")};
    QString m_app; // the program's name on the accessibility bus
    std::unique_ptr<QWidget> m_window;
    RichTextPane *m_pane = nullptr;
    QLineEdit *m_field = nullptr;

    static QString pathOf(QObject *object)
    {
        return QStringLiteral("/org/a11y/atspi/accessible/%1")
            .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
    }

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

    QVariant property(QObject *object, const QString &name)
    {
        const QVariantList reply = ask(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                       {QStringLiteral("org.a11y.atspi.Text"), name});
        return reply.value(0).value<QDBusVariant>().variant();
    }

    QObject *objectNamed(const QString &name) const
    {
        return name == u"pane" ? static_cast<QObject *>(m_pane) : m_field;
    }

private slots:
    void initTestCase()
    {
        ProgramAccessibility::install();
        const QDBusMessage address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, 120000);
        if (address.type() != QDBusMessage::ReplyMessage)
            QSKIP("No accessibility bus on this session (AT-SPI is not installed)");
        m_bus = QDBusConnection::connectToBus(address.arguments().value(0).toString(), QStringLiteral("reader"));
        QVERIFY(m_bus.isConnected());

        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_pane = new RichTextPane;
        m_field = new QLineEdit(FieldText);
        layout->addWidget(m_field);
        layout->addWidget(m_pane);
        m_pane->setText(PaneText);
        m_window->resize(600, 400);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!(m_app = registeredName()).isEmpty(), 120000);
    }
    void cleanupTestCase() { m_window.reset(); }

    // The whole text, its length and the piece at an offset, counted in code points: an
    // emoji, a CJK Extension B character and each half of a flag are one.
    void readersGetCodePoints_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("offset");
        QTest::addColumn<uint>("boundary");
        QTest::addColumn<Piece>("piece");
        QTest::newRow("pane, the emoji") << "pane" << 4 << CharBoundary << Piece{QStringLiteral("\U0001F600"), 4, 5};
        QTest::newRow("pane, after the emoji") << "pane" << 5 << CharBoundary << Piece{"b", 5, 6};
        QTest::newRow("pane, the line after") << "pane" << 12 << LineStart
                                              << Piece{QStringLiteral("second line \U0001F600\U0001F600 end\r\n"), 12, 32};
        QTest::newRow("pane, the second emoji") << "pane" << 25 << CharBoundary << Piece{QStringLiteral("\U0001F600"), 25, 26};
        QTest::newRow("pane, a word after them") << "pane" << 28 << WordStart << Piece{"end", 27, 30};
        QTest::newRow("pane, the CR LF") << "pane" << 31 << CharBoundary << Piece{"\r\n", 30, 32};
        QTest::newRow("pane, the last line")
            << "pane" << 40 << LineStart << Piece{QStringLiteral("\U00020000 \U0001F1EB\U0001F1F7 third"), 32, 42};
        QTest::newRow("pane, a flag's second half") << "pane" << 35 << CharBoundary
                                                    << Piece{QStringLiteral("\U0001F1EB\U0001F1F7"), 34, 36};
        QTest::newRow("field, the emoji") << "field" << 1 << CharBoundary << Piece{QStringLiteral("\U0001F600"), 1, 2};
        QTest::newRow("field, CJK Extension B") << "field" << 4 << CharBoundary << Piece{QStringLiteral("\U00020000"), 4, 5};
        QTest::newRow("field, the flag") << "field" << 6 << CharBoundary << Piece{QStringLiteral("\U0001F1EB\U0001F1F7"), 6, 8};
        QTest::newRow("field, the last word") << "field" << 9 << WordStart << Piece{"c", 9, 10};
    }
    void readersGetCodePoints()
    {
        QFETCH(QString, object);
        QFETCH(int, offset);
        QFETCH(uint, boundary);
        QFETCH(Piece, piece);
        QObject *target = objectNamed(object);
        const QString text = target == m_pane ? PaneText : FieldText;
        QCOMPARE(property(target, QStringLiteral("CharacterCount")).toInt(), int(text.toUcs4().size()));
        const QString textInterface = QStringLiteral("org.a11y.atspi.Text");
        QCOMPARE(ask(target, textInterface, QStringLiteral("GetText"), {0, -1}).value(0).toString(), text);
        const QVariantList at = ask(target, textInterface, QStringLiteral("GetTextAtOffset"), {offset, boundary});
        QCOMPARE((Piece{at.value(0).toString(), at.value(1).toInt(), at.value(2).toInt()}), piece);
    }

    // A reader's caret and selection land where it puts them, and it reads them back so.
    void caretAndSelectionGoByCodePoints()
    {
        const QString textInterface = QStringLiteral("org.a11y.atspi.Text");
        ask(m_pane, textInterface, QStringLiteral("SetCaretOffset"), {26});
        QCOMPARE(m_pane->SelStart(), 29); // after three emoji
        QCOMPARE(property(m_pane, QStringLiteral("CaretOffset")).toInt(), 26);
        ask(m_pane, textInterface, QStringLiteral("AddSelection"), {24, 26});
        QCOMPARE(m_pane->SelText(), QStringLiteral("\U0001F600\U0001F600"));
        const QVariantList selection = ask(m_pane, textInterface, QStringLiteral("GetSelection"), {0});
        QCOMPARE(selection.value(0).toInt(), 24);
        QCOMPARE(selection.value(1).toInt(), 26);

        ask(m_field, textInterface, QStringLiteral("SetCaretOffset"), {5});
        QCOMPARE(m_field->cursorPosition(), 7); // after an emoji and a CJK Extension B character
        QCOMPARE(property(m_field, QStringLiteral("CaretOffset")).toInt(), 5);
    }
};

QTEST_MAIN(TstAccessibilityBus)
#include "tst_accessibilitybus.moc"
