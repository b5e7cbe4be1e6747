// The editing core on large documents: one typed key from key press to the coloured
// character, an inserted fragment, and what a full undo history costs in memory.
#include "benchsupport.h"
#include "htmlgen.h"

#include "editor/documentwindow.h"
#include "platform/richtextpane.h"
#include "platform/settingsstore.h"
#include "platform/webengineenvironment.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>

namespace {

struct Editor
{
    explicit Editor(int size)
        : window(false, {})
    {
        window.Load();
        pane = window.ActiveForm()->Text1;
        pane->setText(generatedDocument(size));
        window.Smartcolor();
    }
    MDIform1 window;
    RichTextPane *pane = nullptr;
};

void type(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void BM_KeystrokePath(benchmark::State &state)
{
    Editor editor(int(state.range(0)));
    // Type inside a tag in the middle of the document, so the colour comes from the tag.
    const int at = editor.pane->Find(QStringLiteral("<td "), editor.pane->length() / 2) + 4;
    editor.pane->setSelStart(at);
    for (auto _ : state)
        type(editor.pane, Qt::Key_A, QStringLiteral("a"));
}
BENCHMARK(BM_KeystrokePath)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PortableColor2KB(benchmark::State &state)
{
    Editor editor(int(state.range(0)));
    const QString fragment = generateHtml(2048, 7).left(2048);
    const int at = editor.pane->length() / 2;
    for (auto _ : state) {
        editor.pane->setSelStart(at);
        editor.window.PortableColor(fragment);
    }
}
BENCHMARK(BM_PortableColor2KB)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_UndoHistoryMemory(benchmark::State &state)
{
    double grown = 0;
    const double documentBytes = double(generatedDocument(int(state.range(0))).size()) * 2; // UTF-16 in memory
    for (auto _ : state) {
        Editor editor(int(state.range(0)));
        // Hand memory freed while loading back first, so the growth below is the history's.
        malloc_trim(0);
        const std::size_t before = residentBytes();
        for (int i = 0; i < 31; ++i) {
            editor.pane->setSelStart(editor.pane->length() * (i + 1) / 33);
            editor.window.PortableColor(QStringLiteral("<b>x</b>"));
        }
        grown = double(residentBytes() - before);
    }
    state.counters["history_MB"] = grown / MB;
    state.counters["history_per_document"] = grown / documentBytes;
}
BENCHMARK(BM_UndoHistoryMemory)->Arg(10 * MB)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
