#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSocketNotifier>

#include <cstdio>
#include <cstring>
#include <unistd.h>

// Another program on the display that holds the clipboard (and the selection the middle
// button pastes) until the test lets it end, as a program that copied and was then closed
// does. It is the test program itself, started again with ownClipboardArgument: the test's
// main() hands such a start to ownClipboardUntilTold().
namespace ClipboardOwner {

inline const char *const ownClipboardArgument = "--own-clipboard";

// What the other program puts on the clipboard: "picture" (a picture alone) or a text.
class Process
{
public:
    explicit Process(const QString &holds)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ownClipboardArgument), holds});
    }
    ~Process() { end(); }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // Waits until the other program holds the clipboard; false when it did not in time.
    bool waitUntilHolding(int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        }
        return m_process.readLine().trimmed() == "holding";
    }

    // Lets the other program end, as a closed program does; false when it did not end.
    bool end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        m_process.closeWriteChannel();
        if (m_process.waitForFinished(20000))
            return true;
        m_process.kill();
        m_process.waitForFinished(5000);
        return false;
    }

private:
    QProcess m_process;
};

// The other program's whole life, when argv asks for it: puts what argv names on the
// clipboard and the selection, says "holding", serves both until its input is closed and
// returns the exit code for main(). -1 when argv does not ask for it.
inline int ownClipboardUntilTold(int argc, char *argv[])
{
    if (argc != 3 || std::strcmp(argv[1], ownClipboardArgument) != 0)
        return -1;
    QGuiApplication app(argc, argv);
    const QString holds = QString::fromLocal8Bit(argv[2]);
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        auto *data = new QMimeData;
        if (holds == QLatin1String("picture")) {
            QImage picture(16, 12, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            data->setImageData(picture);
        } else {
            data->setText(holds);
        }
        QGuiApplication::clipboard()->setMimeData(data, mode);
    }
    std::fputs("holding\n", stdout);
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}

} // namespace ClipboardOwner
