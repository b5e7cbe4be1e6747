// Whole-document colour coding of real pages against Scintilla's HTML lexer on the same
// text, and the keystroke path's range colouring on documents of two sizes.
#include "anchor.h"
#include "benchsupport.h"
#include "realpages.h"

#include "editor/boxchars.h"
#include "editor/documentcolours.h"
#include "markup/caretcontext.h"
#include "textengine/richtextbox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const QString &pages(int size)
{
    static std::map<int, QString> texts;
    auto it = texts.find(size);
    if (it == texts.end())
        it = texts.emplace(size, installedHtmlPages(size)).first;
    return it->second;
}

bool havePages(benchmark::State &state, const QString &text)
{
    if (text.isEmpty()) {
        state.SkipWithError("no HTML pages installed: run scripts/bench");
        return false;
    }
    return true;
}

void BM_Smartcolor_Whole(benchmark::State &state)
{
    const QString &text = pages(int(state.range(0)));
    if (!havePages(state, text))
        return;
    RichTextBox box;
    box.setText(text);
    int flip = 0;
    for (auto _ : state) {
        // Alternate the plain colour so every run really rewrites the document.
        ColourScheme scheme;
        scheme.plain = ++flip & 1;
        colourDocument(box, scheme, {});
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Smartcolor_Whole)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);

void BM_Smartcolor_ScintillaAnchor(benchmark::State &state)
{
    const QString &text = pages(int(state.range(0)));
    if (!havePages(state, text))
        return;
    ScintillaAnchor anchor(text);
    for (auto _ : state)
        anchor.colourWholeDocument();
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Smartcolor_ScintillaAnchor)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);

// Insert a 100-character fragment in the middle, colour its range, ask for the caret's
// context, then take the fragment out again.
void BM_Smartcolor_RangeAfterInsert(benchmark::State &state)
{
    const QString &text = pages(int(state.range(0)));
    if (!havePages(state, text))
        return;
    RichTextBox box;
    box.setText(text);
    colourDocument(box, ColourScheme{}, {});
    const QString fragment = QStringLiteral("<table width=\"100%\"><tr><td><a href=\"x.htm\">link</a></td></tr>"
                                            "</table><!-- c --><b>bold</b>xx");
    const int at = box.length() / 2;
    for (auto _ : state) {
        box.setSelStart(at);
        box.setSelText(fragment);
        colourDocument(box, ColourScheme{}, {at, int(fragment.size())});
        benchmark::DoNotOptimize(caretContext(BoxChars(box), box.SelStart() + 1));
        box.setSelStart(at);
        box.setSelLength(int(fragment.size()));
        box.setSelText(QString());
    }
}
BENCHMARK(BM_Smartcolor_RangeAfterInsert)->Arg(MB)->Arg(10 * MB);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
