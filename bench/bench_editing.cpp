// The editing core on large documents: one typed key from key press to the coloured
// character, an inserted fragment, and what a full undo history and the undo step of a
// whole rewrite cost in memory; lines of
// any length, opened and typed in, painted; an idle window's blinking caret.
#include "benchsupport.h"
#include "htmlgen.h"
#include "realpages.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "platform/settingsstore.h"
#include "platform/webengineenvironment.h"
#include "shell/mdiform1.h"
#include "textengine/twips.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <ctime>
#include <malloc.h>
#include <map>
#include <memory>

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

void BM_KeystrokePath(benchmark::State &state)
{
    Editor editor(int(state.range(0)));
    // Type inside a tag in the middle of the document, so the colour comes from the tag.
    const int at = editor.pane->Find(QStringLiteral("<td "), editor.pane->length() / 2) + 4;
    editor.pane->setSelStart(at);
    for (auto _ : state)
        pressKey(editor.pane, Qt::Key_A, QStringLiteral("a"));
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

// The undo step of a whole-document rewrite (the text set anew from outside, then coloured
// again): it keeps the old version of every block, packed. Per file: beside the page's UTF-8
// bytes, at most 3.
void BM_RewriteUndoMemory(benchmark::State &state)
{
    double grown = 0;
    const QString &text = generatedDocument(int(state.range(0)));
    const double fileBytes = double(text.toUtf8().size());
    QString rewritten = text;
    rewritten.replace(QStringLiteral("<td"), QStringLiteral("<TD"));
    for (auto _ : state) {
        Editor editor(int(state.range(0)));
        DocumentWindow *document = editor.window.ActiveForm();
        malloc_trim(0);
        const std::size_t before = residentBytes();
        document->editFromOutside([&] { editor.pane->setText(rewritten); });
        editor.window.Smartcolor();
        malloc_trim(0);
        grown = double(residentBytes() - before);
    }
    state.counters["undo_step_MB"] = grown / MB;
    state.counters["undo_step_per_file"] = grown / fileBytes;
    if (grown > 3 * fileBytes)
        state.SkipWithError("the undo step takes more than 3 times the file's size");
}
BENCHMARK(BM_RewriteUndoMemory)->Arg(10 * MB)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- lines of any length ----------------------------------------------------------------------

// About chars characters of installed real pages, or of a generated one when there are none.
QString realMarkup(int chars)
{
    const QString text = installedHtmlPages(chars);
    return text.isEmpty() ? generateHtml(chars) : text;
}

// Markup with no line break, of chars characters.
QString oneLineOfMarkup(int chars)
{
    QString text = realMarkup(chars + chars / 8 + 4096);
    text.remove(u'\r');
    text.replace(u'\n', u' ');
    while (text.size() < chars)
        text += text.left(chars - text.size());
    text.truncate(chars);
    return text;
}

void typeAndPaint(RichTextPane *pane, Qt::Key key, const QString &text)
{
    pressKey(pane, key, text);
    pane->viewport()->repaint();
}

// Lets the window system show the window, so that painting reaches the screen.
void waitUntilExposed(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    for (int i = 0; window && !window->isExposed() && i < 1000; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
}

void setWrap(RichTextPane *pane, bool wrap)
{
    pane->setRightMargin(wrap ? (pane->viewport()->width() - 10) * TwipsPerPixel : RichTextBox::NoWrapMargin);
}

// Writes a one-line page of chars characters into dir; its size in bytes, or -1.
qint64 writeOneLinePage(const QTemporaryDir &dir, int chars, QString &path)
{
    path = dir.filePath(QStringLiteral("oneline.htm"));
    const QByteArray bytes = oneLineOfMarkup(chars).toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return -1;
    return bytes.size();
}

// Opening a page that is one line of range(0) characters from the command line, until it is
// painted; range(1) turns wrapping on. Memory counts the page's load, colours and layout.
void BM_OpenOneLinePage(benchmark::State &state)
{
    QTemporaryDir dir;
    QString path;
    const double fileBytes = double(writeOneLinePage(dir, int(state.range(0)), path));
    if (fileBytes < 0) {
        state.SkipWithError("cannot write the page");
        return;
    }
    double grown = 0;
    double peak = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = residentBytes();
        resetPeakResident();
        auto window = std::make_unique<MDIform1>(false, QStringList(), path);
        window->Load();
        RichTextPane *pane = window->ActiveForm()->Text1;
        waitUntilExposed(pane);
        setWrap(pane, state.range(1));
        pane->viewport()->repaint();
        grown = double(residentBytes() - before);
        peak = double(peakResidentBytes() - before);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rss_per_file_byte"] = grown / fileBytes;
    state.counters["peak_per_file_byte"] = peak / fileBytes;
}
BENCHMARK(BM_OpenOneLinePage)->Args({20 * MB, 0})->Args({20 * MB, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

// One typed key, painted, in a one-line page of range(0) characters: at its end, or with
// range(2) = 0 at its start; range(1) turns wrapping on.
void BM_KeyInOneLinePage(benchmark::State &state)
{
    QTemporaryDir dir;
    QString path;
    if (writeOneLinePage(dir, int(state.range(0)), path) < 0) {
        state.SkipWithError("cannot write the page");
        return;
    }
    MDIform1 window(false, {}, path);
    window.Load();
    RichTextPane *pane = window.ActiveForm()->Text1;
    waitUntilExposed(pane);
    setWrap(pane, state.range(1));
    pane->setSelStart(state.range(2) ? pane->length() : 0);
    pane->viewport()->repaint();
    for (auto _ : state)
        typeAndPaint(pane, Qt::Key_A, QStringLiteral("a"));
}
BENCHMARK(BM_KeyInOneLinePage)->ArgsProduct({{20 * MB}, {0, 1}, {1, 0}})->Iterations(50)->Unit(benchmark::kMillisecond);

// Markup with a character of several code units after every 80 of it: emoji, one with a skin
// tone, a family, a flag, an accented letter, ideographs outside the Basic Multilingual Plane.
QString withCharactersOfSeveralUnits(const QString &text)
{
    static const QString clusters[] = {
        QStringLiteral("\U0001F600"), QStringLiteral("\U0001F44D\U0001F3FD"),
        QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), QStringLiteral("\U0001F1EB\U0001F1F7"),
        QStringLiteral("e\u0301\u0323"), QStringLiteral("\U00020000\U00020001"),
    };
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); i += 80) {
        out += QStringView(text).mid(i, 80);
        out += clusters[(i / 80) % std::size(clusters)];
    }
    return out;
}

// Caret keys, each painted, in the middle of a 10 MB page with such characters all along:
// Right, Left, Ctrl+Right, Ctrl+Left, Shift+Right and Shift+Left, four of each. Argument 1
// makes the page one line.
void BM_CaretKeysOverCharacters(benchmark::State &state)
{
    Editor editor(0);
    QString text = withCharactersOfSeveralUnits(generatedDocument(10 * MB));
    if (state.range(0) == 1)
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    editor.pane->setText(text);
    editor.window.Smartcolor();
    waitUntilExposed(editor.pane);
    editor.pane->setSelStart(editor.pane->length() / 2);
    editor.pane->viewport()->repaint();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Right, Qt::NoModifier},        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::ControlModifier},   {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ShiftModifier},     {Qt::Key_Left, Qt::ShiftModifier},
    };
    constexpr int Each = 4;
    for (auto _ : state) {
        for (const auto &[key, modifiers] : keys) {
            for (int i = 0; i < Each; ++i) {
                QKeyEvent press(QEvent::KeyPress, key, modifiers);
                QKeyEvent release(QEvent::KeyRelease, key, modifiers);
                QApplication::sendEvent(editor.pane, &press);
                QApplication::sendEvent(editor.pane, &release);
                editor.pane->viewport()->repaint();
            }
        }
    }
    state.counters["s_per_key"] = benchmark::Counter(double(state.iterations()) * std::size(keys) * Each,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CaretKeysOverCharacters)->ArgName("one_line")->Arg(0)->Arg(1)->Iterations(100)->Unit(benchmark::kMillisecond);

// One typed key, painted, at the end of a line of range(0) characters of real markup amid
// ordinary lines; range(1) turns wrapping on.
void BM_KeyAtEndOfLine(benchmark::State &state)
{
    Editor editor(0);
    QString text = realMarkup(200000);
    const int at = int(text.indexOf(QStringLiteral("\r\n"), text.size() / 2)) + 2;
    text.insert(at, oneLineOfMarkup(int(state.range(0))) + QStringLiteral("\r\n"));
    editor.pane->setText(text);
    editor.window.Smartcolor();
    waitUntilExposed(editor.pane);
    setWrap(editor.pane, state.range(1));
    editor.pane->setSelStart(at + int(state.range(0)));
    editor.pane->viewport()->repaint();
    for (auto _ : state)
        typeAndPaint(editor.pane, Qt::Key_A, QStringLiteral("a"));
}
BENCHMARK(BM_KeyAtEndOfLine)->ArgsProduct({{80, 8000}, {0, 1}})->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(3)->ReportAggregatesOnly(true);

// The program left alone with a page of real markup open and its caret blinking: the CPU
// it spends per second of idling.
void BM_IdleWithBlinkingCaret(benchmark::State &state)
{
    Editor editor(0);
    QString text = realMarkup(200000);
    editor.pane->setText(text);
    editor.window.Smartcolor();
    waitUntilExposed(editor.pane);
    editor.window.activateWindow();
    editor.pane->SetFocus();
    editor.pane->setSelStart(editor.pane->lineStart(10) + 3);
    QApplication::processEvents();
    double cpuPerSecond = 0;
    for (auto _ : state) {
        timespec before{};
        timespec after{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
        QEventLoop idle;
        QTimer::singleShot(int(state.range(0)) * 1000, &idle, &QEventLoop::quit);
        idle.exec();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
        const double spent = double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) / 1e9;
        cpuPerSecond = spent / double(state.range(0));
    }
    state.counters["cpu_ms_per_s"] = cpuPerSecond * 1000;
    state.counters["focused"] = editor.pane->hasFocus();
}
BENCHMARK(BM_IdleWithBlinkingCaret)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

// What one blink of the caret repaints, on a maximised window full of markup.
void BM_CaretBlinkPaint(benchmark::State &state)
{
    Editor editor(0);
    QString text = realMarkup(200000);
    editor.pane->setText(text);
    editor.window.Smartcolor();
    editor.window.resize(1600, 1200);
    waitUntilExposed(editor.pane);
    editor.pane->SetFocus();
    editor.pane->setSelStart(editor.pane->lineStart(10) + 3);
    QApplication::processEvents();
    const QRect caret = editor.pane->caretRect().adjusted(-2, 0, 2, 0);
    for (auto _ : state)
        editor.pane->viewport()->repaint(caret);
}
BENCHMARK(BM_CaretBlinkPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
