// What a listening accessibility client costs the editing pane, measured in the same run
// without and with one: a 30,000-row imported table (some 14 MB of markup) inserted into a
// page and deleted again, and keys typed at the end of a 10 MB page, of many lines or of one.
// The client lives in the process and takes the pane's events as the platform's bridge does
// (the event's text turned into UTF-8, as it goes on the bus), then reads at the caret through
// the pane's accessible text interface, as a screen reader does after a change; on a page with
// an emoji in every few lines, every offset the client gets or gives is counted in code
// points, as the platform's clients count them. Goals: with
// the client, an edit costs at most 1.5 times what it costs without one, and a key stays
// under 2 ms.
#include "benchsupport.h"
#include "documenteditor.h"

#include "builders/tablemarkup.h"
#include "builders/tablemodel.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "formats/delimitedtable.h"
#include "shell/mdiform1.h"
#include "textengine/richtextaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// What the client has read, so that no read can be left out.
qint64 g_read = 0;

void readTextAt(QAccessibleInterface *accessible)
{
    QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr;
    if (!text)
        return;
    const int caret = text->cursorPosition();
    int start = 0;
    int end = 0;
    g_read += text->characterCount();
    g_read += text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end).toUtf8().size();
    g_read += text->textAtOffset(std::max(caret - 1, 0), QAccessible::WordBoundary, &start, &end).toUtf8().size();
}

void clientHandler(QAccessibleEvent *event)
{
    QAccessibleInterface *accessible = event->accessibleInterface();
    switch (event->type()) {
    case QAccessible::TextInserted:
        g_read += static_cast<QAccessibleTextInsertEvent *>(event)->textInserted().toUtf8().size();
        break;
    case QAccessible::TextRemoved:
        g_read += static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved().toUtf8().size();
        break;
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        g_read += update->textRemoved().toUtf8().size() + update->textInserted().toUtf8().size();
        break;
    }
    case QAccessible::TextCaretMoved:
        g_read += accessible ? accessible->textInterface()->cursorPosition() : 0;
        break;
    default:
        return;
    }
    readTextAt(accessible);
}

// A client listening while it lives.
class Client
{
public:
    Client() { RichTextAccessibility::setEventListener(clientHandler); }
    ~Client() { RichTextAccessibility::setEventListener(nullptr); }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;
};

// The table the importer makes of a delimited file of 30,000 lines of four fields.
const QString &importedTable()
{
    static const QString markup = [] {
        QString file;
        for (int row = 0; row < 30000; ++row)
            file += QStringLiteral("row %1 name,row %1 place,%1.50,note for row %1\n").arg(row);
        const DelimitedRead read = splitDelimitedText(file, u',');
        TableModel table(read.table.rows, read.table.columns);
        for (int row = 0; row < table.rows(); ++row)
            for (int column = 0; column < table.columns(); ++column)
                table.cell(row, column).text = read.table.cell(row, column);
        return tableMarkup(table, TableSettings());
    }();
    return markup;
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// One iteration inserts the table at the end of a small page as the table builder does and
// deletes it with the Delete key, once without and once with the client.
void BM_ImportedTable(benchmark::State &state)
{
    const QString &table = importedTable();
    DocumentEditor editor(generatedDocument(64 * 1024));
    double insert[2] = {0, 0};
    double remove[2] = {0, 0};
    double last = 0;
    int round = 0;
    for (auto _ : state) {
        // Each round changes which goes first, so that neither gains from going second.
        for (int step = 0; step < 2; ++step) {
            const int listening = (round + step) % 2;
            std::optional<Client> client;
            if (listening)
                client.emplace();
            const int at = editor.pane->length();
            QElapsedTimer timer;
            timer.start();
            editor.window.PortableColor(table);
            const double inserted = seconds(timer);
            insert[listening] += inserted;
            editor.pane->select(at, editor.pane->length());
            timer.start();
            pressKey(editor.pane, Qt::Key_Delete);
            const double removed = seconds(timer);
            remove[listening] += removed;
            if (listening)
                last = inserted + removed;
            if (editor.pane->length() != at)
                state.SkipWithError("the table was not deleted");
        }
        state.SetIterationTime(last);
        ++round;
    }
    const double n = double(state.iterations());
    state.counters["insert_s"] = insert[0] / n;
    state.counters["insert_client_s"] = insert[1] / n;
    state.counters["insert_ratio"] = insert[1] / insert[0];
    state.counters["delete_s"] = remove[0] / n;
    state.counters["delete_client_s"] = remove[1] / n;
    state.counters["delete_ratio"] = remove[1] / remove[0];
    state.counters["table_MB"] = double(table.size()) / MB;
    benchmark::DoNotOptimize(g_read);
}
BENCHMARK(BM_ImportedTable)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// Keys typed at the end of a 10 MB page, each painted: one iteration types a letter and takes
// it back with Backspace, 50 times without and 50 times with the client. The first argument
// makes the page one line, the second puts an emoji before every end of bold text (some
// 140,000 of them).
void BM_KeysAtEnd(benchmark::State &state)
{
    QString text = generatedDocument(10 * MB);
    if (state.range(0) == 1)
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (state.range(1) == 1)
        text.replace(QStringLiteral("</b>"), QStringLiteral("\U0001F600</b>"));
    DocumentEditor editor(text);
    constexpr int Pairs = 50;
    double spent[2] = {0, 0};
    double last[2] = {0, 0};
    int round = 0;
    for (auto _ : state) {
        // Each round changes which goes first, so that neither gains from going second.
        for (int step = 0; step < 2; ++step) {
            const int listening = (round + step) % 2;
            std::optional<Client> client;
            if (listening)
                client.emplace();
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < Pairs; ++i) {
                pressKey(editor.pane, Qt::Key_B, QStringLiteral("b"));
                editor.pane->viewport()->repaint();
                pressKey(editor.pane, Qt::Key_Backspace, QStringLiteral("\b"));
                editor.pane->viewport()->repaint();
            }
            last[listening] = seconds(timer);
            spent[listening] += last[listening];
        }
        state.SetIterationTime(last[1]);
        ++round;
    }
    const double keys = 2.0 * Pairs * double(state.iterations());
    state.counters["key_ms"] = spent[0] / keys * 1000;
    state.counters["key_client_ms"] = spent[1] / keys * 1000;
    state.counters["ratio"] = spent[1] / spent[0];
    state.counters["emoji"] = double(text.count(QStringLiteral("\U0001F600")));
    benchmark::DoNotOptimize(g_read);
}
BENCHMARK(BM_KeysAtEnd)
    ->ArgNames({"one_line", "emoji"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
