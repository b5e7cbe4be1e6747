// The live preview on large pages: what a refresh costs the interface thread (the text
// taken from the pane, the preview file written, the load started), and how long the
// interface thread is kept from other events (typing) while the engine loads the page.
// The pages are real documentation pages: the generated tag-soup of the other benchmarks
// holds thousands of frames, which keeps the engine's own process busy for many minutes.
#include "benchsupport.h"
#include "realpages.h"

#include "editor/documentpane.h"
#include "editor/form16.h"
#include "platform/previewbrowser.h"
#include "shell/mdiform1.h"
#include "site/filelist.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

struct PreviewDocument
{
    explicit PreviewDocument(int size)
        : window(true, {})
    {
        window.resize(1200, 900);
        window.Load();
        window.File2->setPath(site.path());
        document = qobject_cast<Form16 *>(window.ActiveForm());
        document->Timer1->stop();
        document->WebBrowser1()->show();
        const QString text = installedHtmlPages(size);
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

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
