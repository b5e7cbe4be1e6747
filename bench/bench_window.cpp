// The real window's cost as a user meets it: the program is started under a private X
// display (with a window manager when one is installed) on a file, keys are typed at the
// end of the page, and the window is left to idle. Whole-process CPU comes from /proc: the
// program with every process it started (the browser engine's helpers). A plain
// QPlainTextEdit window is measured the same way in the same run, the two typed into in
// turns, as the yardstick of what Qt costs on this machine, and each figure is given as a
// ratio to it.

#include "benchsupport.h"
#include "htmlgen.h"
#include "realpages.h"

#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <ctime>
#include <unistd.h>

namespace {

// Enough keys that /proc's clock ticks and the machine's other work even out in the
// per-key figure; QX_WINDOW_KEYS sets another count.
const int TypedKeys = [] {
    const int keys = qEnvironmentVariableIntValue("QX_WINDOW_KEYS");
    return keys > 0 ? keys : 1000;
}();
constexpr int KeyDelayMs = 30;
constexpr int Rounds = 5;
constexpr int IdleSeconds = 20;

const double MsPerTick = 1000.0 / double(::sysconf(_SC_CLK_TCK));

// --- /proc ------------------------------------------------------------------------------------

struct TaskStat
{
    QByteArray name;
    long long ppid = 0;
    long long ticks = 0; // user and system time
};

std::optional<TaskStat> readStat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    const int open = text.indexOf('(');
    const int close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    // After the name: state, ppid, ..., utime (12th), stime (13th).
    return TaskStat{text.mid(open + 1, close - open - 1), fields[1].toLongLong(),
                    fields[11].toLongLong() + fields[12].toLongLong()};
}

// The CPU a whole process has used, in milliseconds, to the nanosecond (its threads that
// ended included); -1 when it cannot be read. /proc counts in clock ticks of ten
// milliseconds, too coarse for a round of keys.
double processCpuMs(qint64 pid)
{
    clockid_t clock;
    timespec spent{};
    if (::clock_getcpuclockid(pid_t(pid), &clock) != 0 || ::clock_gettime(clock, &spent) != 0)
        return -1;
    return double(spent.tv_sec) * 1000.0 + double(spent.tv_nsec) / 1e6;
}

// CPU of pid and every process below it, in milliseconds.
double treeCpuMs(qint64 pid)
{
    QHash<qint64, TaskStat> all;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 id = entry.toLongLong(&ok);
        if (!ok)
            continue;
        if (const auto stat = readStat(QStringLiteral("/proc/%1/stat").arg(id)))
            all.insert(id, *stat);
    }
    double ms = 0;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        for (qint64 id = it.key(); id > 1; id = all.value(id).ppid) {
            if (id == pid) {
                const double precise = processCpuMs(it.key());
                ms += precise >= 0 ? precise : it->ticks * MsPerTick;
                break;
            }
            if (!all.contains(id))
                break;
        }
    }
    return ms;
}

// The CPU of each thread of one process by name, in milliseconds (from the scheduler's
// own count, to the nanosecond).
std::map<QByteArray, double> threadCpuMs(qint64 pid)
{
    std::map<QByteArray, double> byName;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto stat = readStat(tasks + u'/' + tid + QStringLiteral("/stat"));
        QFile schedstat(tasks + u'/' + tid + QStringLiteral("/schedstat"));
        if (!stat || !schedstat.open(QIODevice::ReadOnly))
            continue;
        QByteArray name = stat->name;
        while (!name.isEmpty() && (std::isdigit(uchar(name.back())) || name.back() == ':'))
            name.chop(1); // a pool's threads count as one
        byName[name] += schedstat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return byName;
}

// --- the display --------------------------------------------------------------------------------

QString run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
            int timeoutMs = 60000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Waits (polling) until done() holds; false when it did not within timeoutMs.
template <class Done>
bool waitUntil(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

class Display
{
public:
    Display()
    {
        for (int n = 90; n < 200; ++n) {
            if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                m_number = n;
                break;
            }
        }
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(m_number));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(m_number), QStringLiteral("-screen"),
                                                 QStringLiteral("0"), QStringLiteral("1280x900x24"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_ready = m_server.waitForStarted() && waitUntil([this] {
            return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(m_number));
        }, 20000);
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (m_ready && !wm.isEmpty()) {
            m_wm.setProcessEnvironment(m_env);
            m_wm.start(wm, {});
            m_hasWm = m_wm.waitForStarted() && waitUntil([this] {
                return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                           m_env).contains(QStringLiteral("window id"));
            }, 20000);
        }
    }
    ~Display()
    {
        for (QProcess *p : {&m_wm, &m_server}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
        }
    }

    bool ready() const { return m_ready; }
    bool hasWindowManager() const { return m_hasWm; }
    const QProcessEnvironment &environment() const { return m_env; }

private:
    int m_number = 99;
    QProcessEnvironment m_env;
    QProcess m_server;
    QProcess m_wm;
    bool m_ready = false;
    bool m_hasWm = false;
};

Display *runDisplay = nullptr; // made by main, once the application object exists

Display &display()
{
    return *runDisplay;
}

// --- one window ---------------------------------------------------------------------------------

struct Figures
{
    double startCpuMs = 0;
    double keyCpuMs = 0; // the median of the rounds'
    std::vector<double> roundKeyCpuMs;
    double idleCpuMsPerSecond = 0;
    bool valid = false;
};

// A window program under test, in a process group of its own so that it ends with all it
// started.
class Window
{
public:
    Window(const QString &program, const QString &file, const QString &titleNeedle, const QProcessEnvironment &env)
        : m_titleNeedle(titleNeedle)
        , m_env(env)
    {
        m_process.setProcessEnvironment(env);
        m_process.setChildProcessModifier([] { ::setsid(); });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(program, {file});
        m_process.waitForStarted();
        m_pid = m_process.processId();
    }
    ~Window()
    {
        if (m_pid > 0)
            ::kill(-pid_t(m_pid), SIGKILL);
        m_process.waitForFinished(10000);
    }

    qint64 pid() const { return m_pid; }

    // The window with the needle in its title, once it is mapped.
    bool waitForWindow()
    {
        return waitUntil([this] {
            m_window = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                       QStringLiteral("--name"), m_titleNeedle}, m_env)
                           .section(u'\n', 0, 0);
            return !m_window.isEmpty() || m_process.state() != QProcess::Running;
        }, 60000) && !m_window.isEmpty();
    }

    // The CPU the process tree had used when it last went quiet: when a whole second then
    // passed using less than quietMs. Its own polling is part of no figure.
    double cpuWhenQuiet(double quietMs = 60)
    {
        std::deque<std::pair<qint64, double>> samples;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000) {
            samples.emplace_back(clock.elapsed(), treeCpuMs(m_pid));
            while (samples.size() > 1 && samples.back().first - samples[1].first >= 1000)
                samples.pop_front();
            if (samples.back().first - samples.front().first >= 1000
                && samples.back().second - samples.front().second < quietMs)
                return samples.front().second;
            QThread::msleep(100);
        }
        return samples.empty() ? 0 : samples.back().second;
    }

    void key(const QString &keys) const
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}, m_env);
    }

    // Line breaks are pressed as Return, which xdotool's typing leaves out.
    void type(const QString &text) const
    {
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                key(QStringLiteral("Return"));
            if (!lines[i].isEmpty())
                run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                QString::number(KeyDelayMs), lines[i]},
                    m_env, 60000 + 4 * KeyDelayMs * int(lines[i].size()));
        }
    }

    void activate() const
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window}, m_env);
    }

private:
    QString m_titleNeedle;
    QProcessEnvironment m_env;
    QProcess m_process;
    qint64 m_pid = 0;
    QString m_window;
};

// Words, and when lineKeys > 0 a line break after each lineKeys keys, as a writer
// starts new lines: a plain text box lays out a whole line at each key, so that a line
// many times longer than one written on a page would measure only that.
QString typedText(int lineKeys)
{
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    QString text;
    for (int column = 0; text.size() < TypedKeys; ++column) {
        const bool lineEnds = lineKeys > 0 && column == lineKeys;
        text += lineEnds ? QChar(u'\n') : words[text.size() % words.size()];
        if (lineEnds)
            column = -1;
    }
    return text;
}

using ThreadCpu = std::map<QByteArray, double>;

void addCpu(ThreadCpu &total, const ThreadCpu &before, const ThreadCpu &after)
{
    for (const auto &[name, ms] : after) {
        const auto it = before.find(name);
        total[name] += ms - (it == before.end() ? 0 : it->second);
    }
}

void reportThreads(const char *what, const Figures &figures, const ThreadCpu &threads, double helpersMs)
{
    std::vector<std::pair<double, QByteArray>> rows;
    for (const auto &[name, total] : threads) {
        const double ms = total / TypedKeys;
        if (ms > 0)
            rows.emplace_back(ms, name);
    }
    std::sort(rows.rbegin(), rows.rend());
    std::fprintf(stderr, "   %s, CPU per key by round:", what);
    for (const double ms : figures.roundKeyCpuMs)
        std::fprintf(stderr, " %.2f", ms);
    std::fprintf(stderr, " ms (median %.2f); by thread:", figures.keyCpuMs);
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i)
        std::fprintf(stderr, " %s %.2f ms;", rows[i].second.constData(), rows[i].first);
    std::fprintf(stderr, " other processes %.2f ms\n", helpersMs / TypedKeys);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One window under test with what is measured of it.
struct Subject
{
    std::unique_ptr<Window> window;
    const char *what = "";
    Figures figures;
    ThreadCpu threads;
    double helpersMs = 0;
};

// Both windows are open at once and typed into in turns, a round of keys each, so that
// whatever else the machine does at a moment weighs on both alike; the median round
// stands for each, so that a round the machine disturbed does not, and the ratio is the
// median of the rounds' ratios.
void measure(Subject &plain, Subject &program, const QString &file, const QString &programNeedle, bool idle,
             int lineKeys, const QProcessEnvironment &env, const QString &yardstick, const QString &programPath)
{
    plain.window = std::make_unique<Window>(yardstick, file, QStringLiteral("Plain window"), env);
    if (!plain.window->waitForWindow())
        return;
    plain.figures.startCpuMs = plain.window->cpuWhenQuiet();
    program.window = std::make_unique<Window>(programPath, file, programNeedle, env);
    if (!program.window->waitForWindow())
        return;
    program.figures.startCpuMs = program.window->cpuWhenQuiet();

    Subject *const subjects[] = {&plain, &program};
    for (Subject *subject : subjects) {
        subject->window->activate();
        subject->window->key(QStringLiteral("ctrl+End"));
    }
    const QString text = typedText(lineKeys);
    const qsizetype roundKeys = (text.size() + Rounds - 1) / Rounds;
    for (qsizetype from = 0; from < text.size(); from += roundKeys) {
        const QString keys = text.mid(from, roundKeys);
        for (Subject *subject : subjects) {
            Window &window = *subject->window;
            window.activate();
            const double before = window.cpuWhenQuiet();
            const ThreadCpu threadsBefore = threadCpuMs(window.pid());
            const double ownBefore = processCpuMs(window.pid());
            const double treeBefore = treeCpuMs(window.pid());
            window.type(keys);
            const double after = window.cpuWhenQuiet();
            const ThreadCpu threadsAfter = threadCpuMs(window.pid());
            const double ownAfter = processCpuMs(window.pid());
            const double treeAfter = treeCpuMs(window.pid());
            addCpu(subject->threads, threadsBefore, threadsAfter);
            subject->helpersMs += std::max(0.0, (treeAfter - treeBefore) - (ownAfter - ownBefore));
            subject->figures.roundKeyCpuMs.push_back((after - before) / double(keys.size()));
        }
    }
    for (Subject *subject : subjects) {
        subject->figures.keyCpuMs = median(subject->figures.roundKeyCpuMs);
        reportThreads(subject->what, subject->figures, subject->threads, subject->helpersMs);
        if (idle) {
            // Idle as the window the user works in, its caret blinking.
            subject->window->activate();
            subject->window->cpuWhenQuiet();
            const double start = treeCpuMs(subject->window->pid());
            QThread::sleep(IdleSeconds);
            subject->figures.idleCpuMsPerSecond = (treeCpuMs(subject->window->pid()) - start) / IdleSeconds;
        }
        subject->figures.valid = true;
    }
}

// --- the pages and the programs ---------------------------------------------------------------------

struct Setup
{
    QTemporaryDir folder;
    QString bigPage;
    QString longLinePage;
    QProcessEnvironment env;
    QString program;
    QString yardstick;
};

Setup &setup()
{
    static Setup s = [] {
        Setup made;
        const QString root = made.folder.path();
        made.env = display().environment();
        // Everything the programs keep stays in the run's own folder.
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            const QString path = root + u'/' + QString::fromLatin1(name).toLower();
            QDir().mkpath(path);
            made.env.insert(QString::fromLatin1(name), path);
        }
        SettingsStore store(made.env.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/quorvanex"));
        Keys::UseIE.write(store, QStringLiteral("Yes"));
        Keys::RegAdded.write(store, QStringLiteral("True"));
        Keys::ShowStart.write(store, QStringLiteral("no"));

        QString big = installedHtmlPages(5 * MB);
        if (big.isEmpty())
            big = generateHtml(5 * MB);
        QString longLine = generateHtml(20000, 7) + QStringLiteral("\r\n<p>");
        while (longLine.size() < 20000 + 8000)
            longLine += QStringLiteral("Words of one long paragraph, <b>some bold</b> and <i>some not</i>, ");
        const auto write = [&](const QString &name, const QString &text) {
            const QString path = root + u'/' + name;
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(text.toUtf8());
            return path;
        };
        made.bigPage = write(QStringLiteral("bigpage.htm"), big);
        made.longLinePage = write(QStringLiteral("longline.htm"), longLine);
        const QString bin = QCoreApplication::applicationDirPath();
        // Another build of the program may stand in, to compare two versions in one run.
        made.program = qEnvironmentVariable("QX_WINDOW_PROGRAM", bin + QStringLiteral("/quorvanex"));
        made.yardstick = bin + QStringLiteral("/plainwindow");
        return made;
    }();
    return s;
}

void windowBenchmark(benchmark::State &state, bool bigPage)
{
    if (!display().ready()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    Setup &s = setup();
    const QString page = bigPage ? s.bigPage : s.longLinePage;
    const QString name = QFileInfo(page).fileName();
    Subject plain;
    plain.what = "plain window";
    Subject program;
    program.what = "program";
    for (auto _ : state) {
        // Typing on the big page starts a new line now and then; on the long line it stays there.
        const int lineKeys = bigPage ? 200 : 0;
        measure(plain, program, page, name, bigPage, lineKeys, s.env, s.yardstick, s.program);
        state.SetIterationTime(program.figures.keyCpuMs / 1000.0);
        program.window.reset();
        plain.window.reset();
    }
    if (!plain.figures.valid || !program.figures.valid) {
        state.SkipWithError("a window did not come up");
        return;
    }
    state.counters["key_ms"] = program.figures.keyCpuMs;
    state.counters["plain_key_ms"] = plain.figures.keyCpuMs;
    // Each round of the program against the plain window's round just before it, typed in
    // the same moment of the machine's: the rounds' costs rise and fall together.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.figures.roundKeyCpuMs.size() && i < plain.figures.roundKeyCpuMs.size(); ++i)
        ratios.push_back(program.figures.roundKeyCpuMs[i] / std::max(plain.figures.roundKeyCpuMs[i], 0.01));
    state.counters["key_x_plain"] = median(ratios);
    if (bigPage) {
        state.counters["idle_ms_per_s"] = program.figures.idleCpuMsPerSecond;
        state.counters["plain_idle_ms_per_s"] = plain.figures.idleCpuMsPerSecond;
        state.counters["start_cpu_s"] = program.figures.startCpuMs / 1000.0;
        state.counters["plain_start_cpu_s"] = plain.figures.startCpuMs / 1000.0;
    }
    state.SetLabel(display().hasWindowManager() ? "maximised, window manager" : "no window manager");
}

void BM_Window_Page5MB(benchmark::State &state) { windowBenchmark(state, true); }
void BM_Window_Line8000(benchmark::State &state) { windowBenchmark(state, false); }

} // namespace

BENCHMARK(BM_Window_Page5MB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window_Line8000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Display display;
    runDisplay = &display;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
