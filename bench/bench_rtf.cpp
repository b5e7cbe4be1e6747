// Reading RTF and converting it to XHTML, as RTF import does, on a generated document of
// real-looking formatted text; and the peak memory that takes, against the file's size.
// Then files of many short runs: read, shown in the paragraph builder's text box, imported.
#include "benchsupport.h"

#include "builders/frmparagraphs.h"
#include "editor/documentcolours.h"
#include "files/documentfile.h"
#include "formats/rtfreader.h"
#include "formats/rtfwriter.h"
#include "formats/textconverters.h"
#include "textengine/richtextpane.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <map>
#include <string>

namespace {

// Paragraphs of words in a few fonts, sizes and colours, with bold, italic and underlined
// runs, bullets, Tabs and some accented, euro and CJK characters, written as RTF.
QByteArray generatedRtf(int targetBytes)
{
    static std::map<int, QByteArray> made;
    if (auto it = made.find(targetBytes); it != made.end())
        return it->second;

    static const QStringList words{
        "the", "editor", "imports", "formatted", "text", "into", "pages", "with", "styles", "and", "lists",
        "caf\u00e9", "price", "\u20ac5", "<tag>", "\"quoted\"", "a&b", "\u65e5\u672c", "r\u00e9sum\u00e9", "table",
    };
    static const QStringList fonts{"Arial", "Times New Roman", "Courier New", "Verdana"};
    QRandomGenerator random(7);
    RichDocument document;
    document.defaultFormat = RichCharFormat{"Arial", 12, 0, false, false, false};
    QByteArray rtf;
    // Write in slices: the size of the RTF is only known once written.
    while (true) {
        for (int p = 0; p < 200; ++p) {
            RichParagraph paragraph;
            paragraph.alignment = RichAlignment(random.bounded(3));
            paragraph.bullet = random.bounded(6) == 0;
            RichCharFormat format = document.defaultFormat;
            const int length = random.bounded(20, 120);
            for (int w = 0; w < length; ++w) {
                if (random.bounded(8) == 0) {
                    format.bold = random.bounded(2);
                    format.italic = random.bounded(4) == 0;
                    format.underline = random.bounded(6) == 0;
                    format.fontName = fonts[random.bounded(fonts.size())];
                    format.fontSize = 8 + random.bounded(12);
                    format.color = random.bounded(3) == 0 ? random.bounded(0x1000000) : 0;
                }
                const QString separator = random.bounded(30) == 0 ? QStringLiteral("\t") : QStringLiteral(" ");
                appendRun(paragraph, words[random.bounded(words.size())] + separator, format);
            }
            paragraph.markFormat = format;
            document.paragraphs << paragraph;
        }
        rtf = writeRtf(document);
        if (rtf.size() >= targetBytes)
            break;
    }
    made.emplace(targetBytes, rtf);
    return rtf;
}

std::size_t peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024; // kB
    }
    return 0;
}

// Starts a new peak at the present resident size.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_ReadRtf(benchmark::State &state)
{
    const QByteArray rtf = generatedRtf(int(state.range(0)));
    for (auto _ : state) {
        const RtfReadResult result = readRtf(rtf);
        benchmark::DoNotOptimize(result.document.paragraphs.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Arg(5 * MB)->Unit(benchmark::kMillisecond);

// What RTF import does before inserting: read the file's bytes, convert to markup.
void BM_RtfToXhtml(benchmark::State &state)
{
    const QByteArray rtf = generatedRtf(int(state.range(0)));
    qsizetype markup = 0;
    for (auto _ : state) {
        const QString xhtml = RichToXhtml(readRtf(rtf).document);
        markup = xhtml.size();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
    state.counters["file_MB"] = double(rtf.size()) / MB;
    state.counters["markup_MB"] = double(markup) * 2 / MB; // UTF-16 in memory
}
BENCHMARK(BM_RtfToXhtml)->Arg(5 * MB)->Unit(benchmark::kMillisecond);

// The highest resident memory reached while reading and converting, above what the process
// held before, as a multiple of the file's size.
void BM_RtfToXhtmlPeakMemory(benchmark::State &state)
{
    const QByteArray rtf = generatedRtf(int(state.range(0)));
    double grown = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = residentBytes();
        resetPeak();
        {
            const QString xhtml = RichToXhtml(readRtf(rtf).document);
            benchmark::DoNotOptimize(xhtml.size());
        }
        grown = double(peakResidentBytes() - before);
    }
    state.counters["peak_MB"] = grown / MB;
    state.counters["peak_per_file"] = grown / double(rtf.size());
}
BENCHMARK(BM_RtfToXhtmlPeakMemory)->Arg(5 * MB)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs of one letter each, in turn bold and italic: pairs of them, one paragraph.
QByteArray manyRunsRtf(int pairs)
{
    return "{\\rtf1\\ansi " + QByteArray("{\\b a}{\\i b}").repeated(pairs) + "}";
}

// The paragraph builder's open: the file read, then its text box filled and laid out, in a
// shown window, and its caret drawn. Reading the file alone is the yardstick: the two grow alike with the runs.
void BM_ReadManyRuns(benchmark::State &state)
{
    const QByteArray rtf = manyRunsRtf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readRtf(rtf).document.paragraphs.size());
    state.counters["runs"] = double(state.range(0)) * 2;
    state.counters["file_MB"] = double(rtf.size()) / MB;
}
BENCHMARK(BM_ReadManyRuns)->Arg(2500)->Arg(500000)->Unit(benchmark::kMillisecond);

void BM_FillParagraphBox(benchmark::State &state)
{
    const QByteArray rtf = manyRunsRtf(int(state.range(0)));
    ParagraphEditor box;
    box.resize(600, 300);
    box.show();
    for (auto _ : state) {
        box.replaceWithRich(readRtf(rtf).document);
        box.document()->documentLayout()->documentSize(); // laid out to its end
        QCoreApplication::processEvents();
        for (int blink = 0; blink < 10; ++blink) // drawn again, as the caret blinks
            box.viewport()->repaint();
    }
    state.counters["runs"] = double(state.range(0)) * 2;
    state.counters["file_MB"] = double(rtf.size()) / MB;
}
BENCHMARK(BM_FillParagraphBox)->Arg(1000)->Arg(2500)->Arg(10000)->Arg(500000)->Unit(benchmark::kMillisecond);

// Import into a document of the same files: the markup made, put into a shown editing
// pane, coloured and drawn.
void BM_ImportManyRuns(benchmark::State &state)
{
    const QByteArray rtf = manyRunsRtf(int(state.range(0)));
    RichTextPane pane;
    pane.resize(600, 300);
    pane.show();
    qsizetype markup = 0;
    for (auto _ : state) {
        const std::optional<QString> xhtml = RichToXhtml(readRtf(rtf).document, MaxDocumentFileBytes);
        if (!xhtml) {
            state.SkipWithError("the page would be too large to edit");
            return;
        }
        markup = xhtml->size();
        pane.beginRewrite();
        pane.setText(*xhtml);
        colourDocument(pane.document(), ColourScheme{}, {});
        pane.endRewrite();
        pane.repaint();
    }
    state.counters["runs"] = double(state.range(0)) * 2;
    state.counters["markup_MB"] = double(markup) * 2 / MB;
}
BENCHMARK(BM_ImportManyRuns)->Arg(2500)->Arg(500000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
