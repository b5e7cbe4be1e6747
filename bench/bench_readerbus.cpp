// What a screen reader on the desktop's accessibility bus costs the program: run on a private
// session with its accessibility bus (under an X server: xvfb-run sh
// tests/support/with-accessibility-bus.sh bench_readerbus), the program's window sends its
// events through the toolkit's bridge, and a reader on a connection of its own registers for
// text changes and caret moves and asks back what a screen reader asks: the text's state,
// the caret, the line at the caret and, after a typed character, the whole text, as Orca
// does to tell typing from text a program completed. Each measure is taken in the same run
// without the reader and with it; the reader's messages and the bytes of text it gets are
// counted per command or per key. Typing is also measured with the reader asking over the
// direct connection the program offers, as a reader built on the desktop's AT-SPI library
// does: then only the events cross the bus.
#include "benchsupport.h"
#include "documenteditor.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/frmsearch.h"
#include "shell/mdiform1.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

const QString TextInterface = QStringLiteral("org.a11y.atspi.Text");
constexpr uint LineBoundary = 5;

// The reader: its own connection to the accessibility bus, registered for the events a
// screen reader takes, answering each as a reader does with questions of its own, sent
// without waiting, so that the program answers them as its event loop runs.
class Reader : public QObject
{
    Q_OBJECT

public:
    enum Asks { Lines, LinesAndWholeText };

    static std::unique_ptr<Reader> connect(Asks asks)
    {
        const QDBusMessage address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        // The toolkit's bridge comes up once the program has found the bus.
        if (address.type() != QDBusMessage::ReplyMessage || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 60000))
            return nullptr;
        auto reader = std::unique_ptr<Reader>(new Reader(address.arguments().value(0).toString(), asks));
        return reader->m_bus.isConnected() ? std::move(reader) : nullptr;
    }

    ~Reader() override
    {
        for (const QString &event : events())
            m_bus.call(registry(QStringLiteral("DeregisterEvent")) << event);
        QDBusConnection::disconnectFromBus(m_name);
        QDBusConnection::disconnectFromPeer(m_name + QStringLiteral(" direct"));
    }

    // From now on asks its questions over the connection the program offers for its address,
    // once listening; false when none is offered.
    bool goDirect()
    {
        QDBusPendingCallWatcher watcher(m_bus.asyncCall(QDBusMessage::createMethodCall(
            m_program, QStringLiteral("/org/a11y/atspi/accessible/root"), QStringLiteral("org.a11y.atspi.Application"),
            QStringLiteral("GetApplicationBusAddress"))));
        static_cast<void>(QTest::qWaitFor([&] { return watcher.isFinished(); }, 60000));
        const QString address = watcher.reply().arguments().value(0).toString();
        if (address.isEmpty())
            return false;
        m_questions = QDBusConnection::connectToPeer(address, m_name + QStringLiteral(" direct"));
        return m_questions.isConnected();
    }

    // Registers, then waits until the program sends events, moving the pane's caret.
    bool listen(RichTextPane *pane)
    {
        for (const QString &event : events())
            m_bus.call(registry(QStringLiteral("RegisterEvent")) << event << QStringList() << QString());
        for (const QString &member : {QStringLiteral("TextChanged"), QStringLiteral("TextCaretMoved")})
            m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), member, this,
                          SLOT(hear(QDBusMessage)));
        const int caret = pane->SelStart();
        const int aside = caret > 0 ? caret - 1 : caret + 1;
        int step = 0;
        const bool heard = QTest::qWaitFor([&] {
            pane->setSelStart(++step % 2 ? aside : caret);
            return m_signals > 0;
        }, 60000);
        pane->setSelStart(caret);
        settle();
        settle();
        m_signals = m_replies = m_busReplies = 0;
        m_bytes = 0;
        return heard;
    }

    // Runs the event loop until the reader has heard all the program sent so far and has
    // every answer to what it asked: the program answers a question of its own after the
    // events it sent before it.
    void settle()
    {
        // Over the bus, behind the events, whichever way the other questions go.
        if (!m_program.isEmpty())
            ask(QStringLiteral("/org/a11y/atspi/accessible/root"), QStringLiteral("org.a11y.atspi.Accessible"),
                QStringLiteral("GetRole"), {}, m_bus);
        static_cast<void>(QTest::qWaitFor([this] { return m_pending == 0; }, 600000));
    }

    qint64 messages() const { return m_signals + m_replies; }
    // The reader's messages that crossed the bus: its questions' answers go the way they went.
    qint64 busMessages() const { return m_signals + m_busReplies; }
    qint64 bytes() const { return m_bytes; }

private slots:
    void hear(const QDBusMessage &message)
    {
        ++m_signals;
        const QVariantList args = message.arguments();
        const QString text = args.value(3).value<QDBusVariant>().variant().toString();
        m_bytes += text.toUtf8().size();
        const QString path = message.path();
        m_program = message.service();
        if (message.member() == u"TextCaretMoved") {
            ask(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {TextInterface, QStringLiteral("CaretOffset")});
            ask(path, TextInterface, QStringLiteral("GetTextAtOffset"), {args.value(1).toInt(), LineBoundary});
            return;
        }
        ask(path, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        ask(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            {TextInterface, QStringLiteral("CharacterCount")});
        if (m_asks == LinesAndWholeText && args.value(0).toString() == u"insert" && text.size() == 1)
            ask(path, TextInterface, QStringLiteral("GetText"), {0, -1});
    }

private:
    Reader(const QString &address, Asks asks)
        : m_name(QStringLiteral("bench reader %1").arg(quintptr(this)))
        , m_bus(QDBusConnection::connectToBus(address, m_name))
        , m_questions(m_bus)
        , m_asks(asks)
    {
    }

    static QStringList events() { return {QStringLiteral("Object:TextChanged"), QStringLiteral("Object:TextCaretMoved")}; }

    static QDBusMessage registry(const QString &method)
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                              QStringLiteral("org.a11y.atspi.Registry"), method);
    }

    void ask(const QString &path, const QString &interface, const QString &method, const QVariantList &args = {},
             std::optional<QDBusConnection> over = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_program, path, interface, method);
        call.setArguments(args);
        ++m_pending;
        const QDBusConnection connection = over.value_or(m_questions);
        const bool onBus = connection.name() == m_bus.name();
        auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(call, 600000), this);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, onBus] {
            ++m_replies;
            m_busReplies += onBus ? 1 : 0;
            for (const QVariant &value : watcher->reply().arguments()) {
                const QVariant inner = value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
                if (inner.typeId() == QMetaType::QString)
                    m_bytes += inner.toString().toUtf8().size();
            }
            --m_pending;
            watcher->deleteLater();
        });
    }

    QString m_name;
    QDBusConnection m_bus;
    QDBusConnection m_questions; // the bus, or the direct connection
    Asks m_asks;
    QString m_program; // the program's name on the bus, as its events give it
    int m_pending = 0;
    qint64 m_signals = 0;
    qint64 m_replies = 0;
    qint64 m_busReplies = 0;
    qint64 m_bytes = 0;
};

// A page of about 2 MB: 26,119 lines of some 80 characters, each with one "gamma".
const QString &gammaPage()
{
    static const QString page = [] {
        QString text;
        for (int line = 0; line < 26119; ++line)
            text += QStringLiteral("<p class=\"x\">line %1 alpha beta gamma delta epsilon zeta eta theta</p>\r\n").arg(line, 5, 10, QLatin1Char('0'));
        return text;
    }();
    return page;
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Replace All of "gamma" with "GAMMA!" on the 2 MB page through the find dialog, without and
// with the reader; the time runs until the reader has all its answers.
void BM_ReplaceAllWithReader(benchmark::State &state)
{
    DocumentEditor editor(gammaPage(), true);
    double spent[2] = {0, 0};
    qint64 messages = 0;
    for (auto _ : state) {
        for (int listening = 0; listening < 2; ++listening) {
            editor.pane->setText(gammaPage());
            editor.pane->setSelStart(0);
            std::unique_ptr<Reader> reader;
            if (listening) {
                reader = Reader::connect(Reader::Lines);
                if (!reader || !reader->listen(editor.pane)) {
                    state.SkipWithError("no accessibility bus (run under with-accessibility-bus.sh and an X server)");
                    return;
                }
            }
            editor.window.menus().action("mnuReplaceItem")->trigger();
            auto *search = editor.window.findChild<frmSearch *>();
            search->Text1->setPlainText(QStringLiteral("gamma"));
            search->Text2->setPlainText(QStringLiteral("GAMMA!"));
            QElapsedTimer timer;
            timer.start();
            search->Command1->click();
            if (reader)
                reader->settle();
            spent[listening] += seconds(timer);
            if (reader)
                messages += reader->messages();
            search->close();
            if (!editor.pane->Text().contains(QStringLiteral("GAMMA!")))
                state.SkipWithError("nothing was replaced");
        }
    }
    const double n = double(state.iterations());
    state.counters["alone_s"] = spent[0] / n;
    state.counters["reader_s"] = spent[1] / n;
    state.counters["ratio"] = spent[1] / spent[0];
    state.counters["reader_messages"] = double(messages) / n;
}
BENCHMARK(BM_ReplaceAllWithReader)->Iterations(3)->Unit(benchmark::kMillisecond);

// Fifty keys typed at the end of a 10 MB page, each answered to the reader before the next:
// the time per key without the reader, with it asking over the bus and with it asking over
// the direct connection, and the reader's messages and bytes of text per key, with those
// that crossed the bus when it asked directly. The argument 1 has the reader read the whole
// text after each typed character, as Orca does.
void BM_KeysAtEndWithReader(benchmark::State &state)
{
    DocumentEditor editor(generatedDocument(10 * MB), true);
    constexpr int Keys = 50;
    enum { Alone, OverBus, Direct };
    double spent[3] = {0, 0, 0};
    qint64 messages = 0;
    qint64 directBusMessages = 0;
    qint64 bytes = 0;
    const auto asks = state.range(0) == 1 ? Reader::LinesAndWholeText : Reader::Lines;
    for (auto _ : state) {
        for (int listening : {Alone, OverBus, Direct}) {
            std::unique_ptr<Reader> reader;
            if (listening != Alone) {
                reader = Reader::connect(asks);
                if (!reader || !reader->listen(editor.pane)) {
                    state.SkipWithError("no accessibility bus (run under with-accessibility-bus.sh and an X server)");
                    return;
                }
                if (listening == Direct && !reader->goDirect()) {
                    state.SkipWithError("the program offers no direct connection");
                    return;
                }
            }
            QElapsedTimer timer;
            timer.start();
            for (int key = 0; key < Keys; ++key) {
                pressKey(editor.pane, Qt::Key_X, QStringLiteral("x"));
                editor.pane->viewport()->repaint();
                if (reader)
                    reader->settle();
            }
            spent[listening] += seconds(timer);
            if (listening == OverBus) {
                messages += reader->messages();
                bytes += reader->bytes();
            } else if (listening == Direct) {
                directBusMessages += reader->busMessages();
            }
            editor.pane->select(editor.pane->length() - Keys, editor.pane->length());
            editor.pane->setSelText(QString());
        }
    }
    const double keys = double(Keys) * double(state.iterations());
    state.counters["key_ms"] = spent[Alone] / keys * 1000;
    state.counters["key_reader_ms"] = spent[OverBus] / keys * 1000;
    state.counters["key_direct_reader_ms"] = spent[Direct] / keys * 1000;
    state.counters["ratio"] = spent[OverBus] / spent[Alone];
    state.counters["direct_ratio"] = spent[Direct] / spent[Alone];
    state.counters["messages_per_key"] = double(messages) / keys;
    state.counters["direct_bus_messages_per_key"] = double(directBusMessages) / keys;
    state.counters["text_bytes_per_key"] = double(bytes) / keys;
}
BENCHMARK(BM_KeysAtEndWithReader)->ArgName("whole_text")->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}

#include "bench_readerbus.moc"
