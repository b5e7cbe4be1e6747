// Reading RTF and converting it to XHTML, as RTF import does, on a generated document of
// real-looking formatted text; and the peak memory that takes, against the file's size.
#include "benchsupport.h"

#include "formats/rtfreader.h"
#include "formats/rtfwriter.h"
#include "formats/textconverters.h"

#include <QRandomGenerator>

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

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
