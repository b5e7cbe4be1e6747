// The live preview on large pages: what a refresh costs the interface thread (the text
// taken from the pane, the preview file written, the load started), and how long the
// interface thread is kept from other events (typing) while the engine loads the page.
// The pages are real documentation pages: the generated tag-soup of the other benchmarks
// holds thousands of frames, which keeps the engine's own process busy for many minutes.
// And the preview of a page using many small files of its folder (pictures, style sheets):
// how long until it shows, on its first load, on a refresh and on the refresh after a key
// typed with AutoPreview on, with the processor time of the program and its engine.
#include "benchsupport.h"
#include "realpages.h"

#include "editor/documentpane.h"
#include "editor/form16.h"
#include "platform/previewbrowser.h"
#include "shell/mdiform1.h"
#include "site/filelist.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

struct PreviewDocument
{
    PreviewDocument()
        : window(true, {})
    {
        window.resize(1200, 900);
        window.Load();
        window.File2->setPath(site.path());
        document = qobject_cast<Form16 *>(window.ActiveForm());
        document->Timer1->stop();
        document->WebBrowser1()->show();
    }
    explicit PreviewDocument(int size)
        : PreviewDocument()
    {
        setText(installedHtmlPages(size));
    }

    void setText(const QString &text)
    {
        document->Text1->setText(text);
        ready = !text.isEmpty();
    }

    // Waits (up to a minute) until the pane has loaded what it was last sent to.
    bool waitForLoad()
    {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(document->WebBrowser1(), &PreviewBrowser::NavigateComplete2, &loop, &QEventLoop::quit);
        limit.start(300000);
        loop.exec();
        return limit.isActive();
    }

    QTemporaryDir site;
    MDIform1 window;
    Form16 *document = nullptr;
    bool ready = false;
};

void BM_RefreshInterfaceWork(benchmark::State &state)
{
    PreviewDocument preview(int(state.range(0)));
    if (!preview.ready)
        state.SkipWithError("no documentation pages installed (scripts/bench installs them)");
    for (auto _ : state) {
        preview.document->refreshPreview();
        state.PauseTiming();
        if (!preview.waitForLoad()) {
            state.SkipWithError("the page did not load");
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshInterfaceWork)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(8);

// The longest time between two turns of the event loop while the engine loads a refreshed
// page: a key pressed in that time waits that long.
void BM_LongestStallWhileLoading(benchmark::State &state)
{
    PreviewDocument preview(int(state.range(0)));
    if (!preview.ready)
        state.SkipWithError("no documentation pages installed (scripts/bench installs them)");
    double loadSeconds = 0;
    for (auto _ : state) {
        preview.document->refreshPreview();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        ticker.start();
        if (!preview.waitForLoad()) {
            state.SkipWithError("the page did not load");
            break;
        }
        longest = std::max(longest, clock.nsecsElapsed() - last);
        loadSeconds += clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(longest / 1e9);
    }
    state.counters["load_s"] = benchmark::Counter(loadSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestStallWhileLoading)
    ->Arg(MB)
    ->Arg(10 * MB)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

constexpr int ManyPictures = 300;
constexpr int ManyStyleSheets = 20;

// Writes 300 small pictures and 20 style sheets into folder and returns the text of a page
// that uses them all, with a paragraph to type into.
QString manyResourcesPage(const QString &folder)
{
    QString page = QStringLiteral("<html><head><title>Album</title>\r\n");
    for (int i = 0; i < ManyStyleSheets; ++i) {
        const QString name = QStringLiteral("style%1.css").arg(i);
        QFile sheet(QDir(folder).filePath(name));
        if (!sheet.open(QIODevice::WriteOnly))
            return {};
        for (int rule = 0; rule < 20; ++rule)
            sheet.write(QStringLiteral(".s%1-%2 { margin: %2px; color: #%1%2%2; }\n").arg(i).arg(rule).toUtf8());
        page += QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">\r\n").arg(name);
    }
    page += QStringLiteral("</head><body><p id=\"typed\">Typed here: </p>\r\n");
    for (int i = 0; i < ManyPictures; ++i) {
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i % 360, 160, 220));
        const QString name = QStringLiteral("photo%1.png").arg(i);
        if (!picture.save(QDir(folder).filePath(name)))
            return {};
        page += QStringLiteral("<img src=\"%1\" width=\"24\" height=\"24\">\r\n").arg(name);
    }
    return page + QStringLiteral("</body></html>");
}

// The processor time, in seconds, of this process and every process it started (the
// browser engine's), as far as they are still running.
double processTreeCpuSeconds()
{
    QHash<qint64, qint64> parents;
    QHash<qint64, double> seconds;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The fields after the program's name, which may hold blanks and brackets.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        parents.insert(pid, fields[1].toLongLong());
        seconds.insert(pid, (fields[11].toDouble() + fields[12].toDouble()) / ticks);
    }
    const qint64 self = QCoreApplication::applicationPid();
    double total = 0;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        for (qint64 pid = it.key(); pid > 1; pid = parents.value(pid, 0)) {
            if (pid == self) {
                total += seconds.value(it.key());
                break;
            }
        }
    }
    return total;
}

// A document showing the page of many pictures and style sheets in its preview, its engine
// started and the files older than the resource server's wait for settled files.
struct ManyResourcesPreview : PreviewDocument
{
    ManyResourcesPreview()
    {
        // Saved in the folder of its pictures, so that its preview is written beside them.
        document->setCaption(QDir(site.path()).filePath(QStringLiteral("album.htm")));
        const QString page = manyResourcesPage(site.path());
        // The engine starts with a page of its own, so that loads measure the page only.
        setText(QStringLiteral("<html><body>start</body></html>"));
        document->refreshPreview();
        const bool started = waitForLoad();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        setText(page);
        ready = ready && started;
    }

    // Runs refresh and waits until the page has loaded; the time and processor time taken.
    template <typename Refresh>
    bool measure(benchmark::State &state, Refresh refresh)
    {
        const double cpuBefore = processTreeCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        refresh();
        if (!waitForLoad())
            return false;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processTreeCpuSeconds() - cpuBefore;
        return true;
    }

    double cpu = 0;
};

void reportCpu(benchmark::State &state, double cpu)
{
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

// ">" on a page whose pictures and style sheets the preview has not shown before.
void BM_ManyResourcesFirstLoad(benchmark::State &state)
{
    double cpu = 0;
    for (auto _ : state) {
        ManyResourcesPreview preview;
        if (!preview.ready || !preview.measure(state, [&] { preview.document->refreshPreview(); })) {
            state.SkipWithError("the page did not load");
            break;
        }
        cpu += preview.cpu;
    }
    reportCpu(state, cpu);
}
BENCHMARK(BM_ManyResourcesFirstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ">" again on the same page.
void BM_ManyResourcesRefresh(benchmark::State &state)
{
    ManyResourcesPreview preview;
    if (!preview.ready || !preview.measure(state, [&] { preview.document->refreshPreview(); }))
        state.SkipWithError("the page did not load");
    preview.cpu = 0;
    for (auto _ : state) {
        if (!preview.measure(state, [&] { preview.document->refreshPreview(); })) {
            state.SkipWithError("the page did not load");
            break;
        }
    }
    reportCpu(state, preview.cpu);
}
BENCHMARK(BM_ManyResourcesRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A key typed into the page's paragraph with AutoPreview on, and the automatic refresh.
void BM_ManyResourcesRefreshAfterTyping(benchmark::State &state)
{
    ManyResourcesPreview preview;
    Form16 *document = preview.document;
    document->Check1->setChecked(true);
    const auto typeAndRefresh = [document] {
        const QString marker = QStringLiteral("Typed here: ");
        document->Text1->setSelStart(int(document->Text1->Text().indexOf(marker) + marker.size()));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(document->Text1, &press);
        QApplication::sendEvent(document->Text1, &release);
        document->Timer2_Timer();
    };
    if (!preview.ready || !preview.measure(state, typeAndRefresh))
        state.SkipWithError("the page did not load");
    preview.cpu = 0;
    for (auto _ : state) {
        if (!preview.measure(state, typeAndRefresh)) {
            state.SkipWithError("the page did not load");
            break;
        }
    }
    reportCpu(state, preview.cpu);
}
BENCHMARK(BM_ManyResourcesRefreshAfterTyping)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
