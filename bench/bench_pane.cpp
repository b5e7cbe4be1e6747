// The editing pane's costs on large documents, with Scintilla's HTML lexer as the anchor
// for whole-document colouring. Run: bench_pane --benchmark_counters_tabular=true
#include "anchor.h"
#include "benchsupport.h"
#include "htmlgen.h"

#include "editor/documentcolours.h"
#include "editor/documentpane.h"
#include "textengine/richtextbox.h"
#include "textengine/richtextpane.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <memory>

namespace {

// Colours every tag, comment, script body and server block the way whole-document colour
// coding does: the text is read once, then each construct gets its colour.
void colourConstructs(RichTextBox &box)
{
    constexpr ColorValue Plain = 0x000000, Tag = 0x008000, Comment = 0x808080, Asp = 0x0067A8;
    const QString text = box.Text();
    const int n = int(text.size());
    box.colorRange(0, n, Plain, false);
    int i = 0;
    while (true) {
        i = int(text.indexOf(u'<', i));
        if (i < 0)
            break;
        const QStringView rest = QStringView(text).mid(i);
        int end;
        if (rest.startsWith(u"<%")) {
            end = int(text.indexOf(u"%>", i + 2));
            if (end < 0)
                break;
            box.colorRange(i, end + 2 - i, Asp, true);
            i = end + 2;
            continue;
        }
        if (rest.startsWith(u"<!--")) {
            end = int(text.indexOf(u"-->", i + 4));
            if (end < 0)
                break;
            box.colorRange(i, end + 3 - i, Comment, false);
            i = end + 3;
            continue;
        }
        end = int(text.indexOf(u'>', i + 1));
        if (end < 0)
            break;
        box.colorRange(i, end + 1 - i, Tag, false);
        i = end + 1;
        if (rest.startsWith(u"<script", Qt::CaseInsensitive)) {
            int close = int(text.indexOf(u"</script", i, Qt::CaseInsensitive));
            if (close < 0)
                close = n;
            box.colorRange(i, close - i, Comment, false);
            i = close;
        }
    }
}

void BM_ColourWholeDocument_Pane(benchmark::State &state)
{
    RichTextBox box;
    box.setText(generatedDocument(int(state.range(0))));
    for (auto _ : state)
        colourConstructs(box);
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ColourWholeDocument_Pane)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);

void BM_ColourWholeDocument_ScintillaAnchor(benchmark::State &state)
{
    ScintillaAnchor anchor(generatedDocument(int(state.range(0))));
    for (auto _ : state)
        anchor.colourWholeDocument();
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ColourWholeDocument_ScintillaAnchor)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);

// --- the keystroke path: each operation must cost the same on 1 MB and on 10 MB --------------

RichTextBox &colouredBox(int size)
{
    static std::map<int, std::unique_ptr<RichTextBox>> boxes;
    auto &box = boxes[size];
    if (!box) {
        box = std::make_unique<RichTextBox>();
        box->setText(generatedDocument(size));
        colourConstructs(*box);
    }
    return *box;
}

// Typing happens at one place: probes stay within a few thousand characters of the middle.
int probe(int i, int length)
{
    return length / 2 + int((qint64(i) * 7919) % 4096);
}

void BM_Keystroke_MapOffset(benchmark::State &state)
{
    RichTextBox &box = colouredBox(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const int line = box.GetLineFromChar(probe(++i, box.length()));
        benchmark::DoNotOptimize(box.lineStart(line));
    }
}
BENCHMARK(BM_Keystroke_MapOffset)->Arg(MB)->Arg(10 * MB);

void BM_Keystroke_ReadWindow(benchmark::State &state)
{
    RichTextBox &box = colouredBox(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const QString window = box.textRange(probe(++i, box.length()) - 12000, 14000);
        benchmark::DoNotOptimize(window.constData());
    }
}
BENCHMARK(BM_Keystroke_ReadWindow)->Arg(MB)->Arg(10 * MB);

void BM_Keystroke_ColourRange(benchmark::State &state)
{
    RichTextBox &box = colouredBox(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        ++i;
        box.colorRange(probe(i, box.length()), 100, ColorValue(i & 0xFFFFFF), i & 1);
    }
}
BENCHMARK(BM_Keystroke_ColourRange)->Arg(MB)->Arg(10 * MB);

void BM_Keystroke_InsertCharacter(benchmark::State &state)
{
    RichTextBox &box = colouredBox(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        box.setSelStart(probe(++i, box.length()));
        box.setSelText(QStringLiteral("x"));
    }
}
BENCHMARK(BM_Keystroke_InsertCharacter)->Arg(MB)->Arg(10 * MB);

// --- snapshots and memory ---------------------------------------------------------------------

void BM_SnapshotTake(benchmark::State &state)
{
    RichTextBox &box = colouredBox(int(state.range(0)));
    for (auto _ : state) {
        RichTextSnapshot snapshot = box.TextRTF();
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_SnapshotTake)->Arg(10 * MB)->Unit(benchmark::kMicrosecond);

void BM_SnapshotRestore(benchmark::State &state)
{
    RichTextBox &box = colouredBox(int(state.range(0)));
    const RichTextSnapshot snapshot = box.TextRTF();
    for (auto _ : state)
        box.setTextRTF(snapshot);
}
BENCHMARK(BM_SnapshotRestore)->Arg(10 * MB)->Unit(benchmark::kMicrosecond);

// Opening a page as a document window does (its file read, then the whole document coloured
// and the lines in view painted): what it leaves resident, and the highest it reached on the
// way, above what the process held before, against the file's size.
void BM_ResidentMemory_LoadedAndColoured(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    double fileBytes = 0;
    {
        const QByteArray bytes = generatedDocument(int(state.range(0))).toUtf8();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the page");
            return;
        }
        fileBytes = double(bytes.size());
    }
    double grown = 0;
    double peak = 0;
    for (auto _ : state) {
        malloc_trim(0); // what was freed before is not counted as room for this load
        const std::size_t before = residentBytes();
        resetPeakResident();
        DocumentPane pane;
        pane.resize(800, 600);
        pane.LoadFile(path);
        colourDocument(pane.document(), ColourScheme{}, {});
        pane.grab(); // paints the lines in view
        grown = double(residentBytes() - before);
        peak = double(peakResidentBytes() - before);
    }
    state.counters["rss_per_file_byte"] = grown / fileBytes;
    state.counters["rss_MB"] = grown / MB;
    state.counters["peak_per_file_byte"] = peak / fileBytes;
}
BENCHMARK(BM_ResidentMemory_LoadedAndColoured)
    ->Arg(5 * MB)->Arg(10 * MB)->Arg(20 * MB)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
