// Find and replace on large documents and across many files: Replace All with its whole
// colour coding, what its one undo step holds and its undo and redo, Find Next from the top
// to a match near the end, and a replacement over a folder of files through the dialog.
#include "benchsupport.h"
#include "htmlgen.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/frmsearch.h"
#include "shell/frmpowerreplace.h"
#include "shell/mdiform1.h"
#include "site/dirlist.h"
#include "site/filelist.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int Occurrences = 10000;

// The generated page with a marker word at the start of Occurrences lines spread evenly.
QString markedDocument(int size, const QString &marker)
{
    const QString page = generatedDocument(size);
    QList<int> lineStarts{0};
    for (int i = page.indexOf(u'\n'); i >= 0 && i + 1 < page.size(); i = page.indexOf(u'\n', i + 1))
        lineStarts << i + 1;
    QString marked;
    marked.reserve(page.size() + Occurrences * marker.size());
    int from = 0;
    for (int k = 0; k < Occurrences; ++k) {
        const int at = lineStarts[qsizetype(k) * lineStarts.size() / Occurrences];
        marked += QStringView(page).mid(from, at - from);
        marked += marker;
        from = at;
    }
    marked += QStringView(page).mid(from);
    return marked;
}

struct Editor
{
    explicit Editor(const QString &text)
        : window(false, {})
    {
        window.Load();
        pane = window.ActiveForm()->Text1;
        pane->setText(text);
        window.Smartcolor();
        search = new frmSearch(window, &window);
        search->setReplaceMode(true);
    }
    MDIform1 window;
    RichTextPane *pane = nullptr;
    frmSearch *search = nullptr;
};

void BM_ReplaceAll10000(benchmark::State &state)
{
    Editor editor(markedDocument(int(state.range(0)), QStringLiteral("zqx ")));
    // Each round turns the markers into the other word and back, so the text stays the size it was.
    const QString words[] = {QStringLiteral("zqx "), QStringLiteral("<b>wqy</b> ")};
    int round = 0;
    for (auto _ : state) {
        editor.pane->setSelStart(0);
        editor.search->Text1->setPlainText(words[round % 2]);
        editor.search->Text2->setPlainText(words[(round + 1) % 2]);
        editor.search->Command1->click();
        ++round;
    }
    if (editor.pane->Text().count(QStringLiteral("wqy")) != Occurrences * (round % 2))
        state.SkipWithError("not every occurrence was replaced");
}
BENCHMARK(BM_ReplaceAll10000)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(6);

// What one Replace All keeps for its undo step: the memory that stays taken after it, beside
// the size of the document (per file: its UTF-8 bytes, the measure of the undo target, at
// most 3; per document: its UTF-16 text; per store: its text and the format of each
// character, which is what a block keeps). With the occurrences spread over the whole page
// every block is edited and the step holds the old version of each, packed; kept_MB is what
// those packed blocks take by themselves.
void BM_ReplaceAllUndoMemory(benchmark::State &state)
{
    double grown = 0;
    double kept = 0;
    const QString text = markedDocument(int(state.range(0)), QStringLiteral("zqx "));
    const double fileBytes = double(text.toUtf8().size());
    const double documentBytes = double(text.size()) * 2;
    const double storeBytes = double(text.size()) * (2 + 4);
    for (auto _ : state) {
        Editor editor(text);
        editor.search->Text1->setPlainText(QStringLiteral("zqx "));
        editor.search->Text2->setPlainText(QStringLiteral("<b>wqy</b> "));
        const RichTextSnapshot old = editor.pane->TextRTF(); // shares its blocks with the undo step
        malloc_trim(0);
        const std::size_t before = residentBytes();
        editor.search->Command1->click();
        malloc_trim(0);
        grown = double(residentBytes() - before);
        kept = double(old.contentBytes());
    }
    state.counters["undo_step_MB"] = grown / MB;
    state.counters["kept_MB"] = kept / MB;
    state.counters["undo_step_per_file"] = grown / fileBytes;
    state.counters["undo_step_per_document"] = grown / documentBytes;
    state.counters["undo_step_per_store"] = grown / storeBytes;
    if (grown > 3 * fileBytes)
        state.SkipWithError("the undo step takes more than 3 times the file's size");
}
BENCHMARK(BM_ReplaceAllUndoMemory)->Arg(10 * MB)->Iterations(1)->Unit(benchmark::kMillisecond);

// Undo of a Replace All over the whole page, then redo: each unpacks the version it brings
// back and packs the one it puts away.
void BM_UndoRedoReplaceAll(benchmark::State &state)
{
    Editor editor(markedDocument(int(state.range(0)), QStringLiteral("zqx ")));
    editor.search->Text1->setPlainText(QStringLiteral("zqx "));
    editor.search->Text2->setPlainText(QStringLiteral("<b>wqy</b> "));
    editor.search->Command1->click();
    DocumentWindow *document = editor.window.ActiveForm();
    for (auto _ : state) {
        document->HandleUndo();
        document->HandleRedo();
    }
    if (editor.pane->Text().count(QStringLiteral("wqy")) != Occurrences)
        state.SkipWithError("redo did not bring the replacement back");
}
BENCHMARK(BM_UndoRedoReplaceAll)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_FindNextToTheEnd(benchmark::State &state)
{
    QString text = generatedDocument(int(state.range(0)));
    text.insert(text.size() - 100, QStringLiteral("needle"));
    Editor editor(text);
    editor.search->setReplaceMode(false);
    editor.search->Text1->setPlainText(QStringLiteral("NEEDLE")); // case ignored
    for (auto _ : state) {
        editor.pane->setSelStart(0);
        editor.search->Command2->click();
    }
    if (editor.pane->SelText() != QStringLiteral("needle"))
        state.SkipWithError("the match was not selected");
}
BENCHMARK(BM_FindNextToTheEnd)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(20);

// 200 files of 100 KB, each with its share of the 10,000 occurrences, through the dialog.
void BM_MultiFileReplace(benchmark::State &state)
{
    QTemporaryDir dir;
    const int files = int(state.range(0));
    const QString page = generateHtml(100 * 1024, 3).left(100 * 1024);
    for (int i = 0; i < files; ++i) {
        QFile file(dir.filePath(QStringLiteral("page%1.htm").arg(i, 3, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the files");
        file.write(page.toUtf8().replace("<td", "<td alpha"));
    }
    MDIform1 window(false, {});
    window.Load();
    window.Dir1->setPath(dir.path());
    frmPowerReplace dialog(window, {window.lstDocTypes, {}, dir.path(), dir.path()}, &window);
    dialog.Option2->setChecked(true);
    const QString words[] = {QStringLiteral("alpha"), QStringLiteral("beta")};
    int round = 0;
    for (auto _ : state) {
        dialog.txtFind->setPlainText(words[round % 2]);
        dialog.txtReplace->setPlainText(words[(round + 1) % 2]);
        dialog.Command1->click();
        ++round;
    }
    if (dialog.File1->count() != files)
        state.SkipWithError("the files were not listed");
}
BENCHMARK(BM_MultiFileReplace)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
