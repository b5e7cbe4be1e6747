// The typing aids: one key from key press to the painted character with the completion
// popup closed and open, at the end of a 10 MB page and of a 30-line page ending in the same
// lines; and filling the tag list of the largest DTD and the attribute list of its largest
// element, the first time and from the cache; and reading a DTD for the reference tree.
#include "benchsupport.h"

#include "editor/completionpopup.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "formats/dtdreader.h"
#include "markup/referencemodel.h"
#include "platform/settingsstore.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

// The last lines of the generated 10 MB page.
QString lastLines(const QString &text, int lines)
{
    qsizetype at = text.size();
    for (int i = 0; i < lines && at > 0; ++i)
        at = text.lastIndexOf(QLatin1String("\r\n"), at - 1);
    return text.mid(std::max<qsizetype>(at + 2, 0));
}

// The DTD settings that make one DTD the only one, and so the active one.
struct DtdChoice
{
    const char *key = "XHTML";
    const char *value = "0";
};

void chooseDtd(const DtdChoice &choice)
{
    SettingsStore &store = SettingsStore::instance();
    for (const char *key : {"Smil", "Svg", "Open", "WML", "X3D"})
        store.write("QuorvaneX", "DTD", key, "0");
    store.write("QuorvaneX", "DTD", "XHTML", "3");
    store.write("QuorvaneX", "DTD", choice.key, choice.value);
}

struct Editor
{
    explicit Editor(const QString &text, const DtdChoice &dtd = {})
        : window((chooseDtd(dtd), false), {})
    {
        window.resize(1000, 700);
        window.Load();
        document = window.ActiveForm();
        pane = document->Text1;
        pane->setText(text);
        window.Smartcolor();
        pane->setSelStart(pane->length());
        pane->SetFocus();
    }
    void key(Qt::Key key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(pane, &press);
        QApplication::sendEvent(pane, &release);
    }
    void paint() { document->widget()->grab(); } // the pane's lines in view and the popup

    MDIform1 window;
    DocumentWindow *document = nullptr;
    RichTextPane *pane = nullptr;
};

// Arguments: 0 the 30-line page, 1 the 10 MB page; 0 popup closed, 1 popup open. One
// iteration types a letter and takes it back with Backspace, each key painted.
void BM_KeyAtEnd(benchmark::State &state)
{
    const QString &big = generatedDocument(10 * MB);
    const QString text = state.range(0) == 1 ? big : lastLines(big, 30);
    Editor editor(text + QStringLiteral("\r\n"));
    const bool popup = state.range(1) == 1;
    if (popup) {
        for (QChar c : QStringLiteral("<table "))
            editor.key(c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode()), QString(c));
        if (CompletionPopup::shown(editor.document->picAttr) != true)
            state.SkipWithError("the attribute list did not open");
    }
    for (auto _ : state) {
        editor.key(Qt::Key_B, QStringLiteral("b"));
        editor.paint();
        editor.key(Qt::Key_Backspace, QStringLiteral("\b"));
        editor.paint();
    }
    if (popup && !CompletionPopup::shown(editor.document->cmbattr))
        state.SkipWithError("the attribute list closed");
}
BENCHMARK(BM_KeyAtEnd)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"10MB", "popup"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The DTD with the most elements and, in it, the element with the most attributes.
struct Largest
{
    DtdChoice dtd;
    QString title;
    QString element;
    int elements = 0;
    int attributes = 0;
};

Largest largestDtd()
{
    const DtdChoice choices[] = {{"XHTML", "0"}, {"XHTML", "1"}, {"XHTML", "2"}, {"Smil", "1"}, {"Svg", "1"},
                                 {"Open", "1"},  {"WML", "1"},   {"X3D", "1"}};
    Largest best;
    for (const DtdChoice &choice : choices) {
        Editor editor(QString(), choice);
        const ReferenceDtd &dtd = *editor.window.referenceModel().activeDtd();
        if (dtd.content.elements.size() <= best.elements)
            continue;
        best = {choice, dtd.title, {}, int(dtd.content.elements.size()), 0};
        for (const DtdElement &element : dtd.content.elements) {
            if (element.attributes.size() > best.attributes) {
                best.element = element.name;
                best.attributes = int(element.attributes.size());
            }
        }
    }
    return best;
}

const Largest &largest()
{
    static const Largest value = largestDtd();
    return value;
}

// Argument: 1 the list is filled afresh each time, 0 it comes from the cache.
void BM_TagList(benchmark::State &state)
{
    Editor editor(QStringLiteral("<"), largest().dtd);
    const bool fresh = state.range(0) == 1;
    for (auto _ : state) {
        if (fresh)
            CompletionPopup::setTag(editor.document->cmbTags, QString());
        CompletionPopup::show(*editor.document, editor.window.referenceModel(), 1);
    }
    state.counters["entries"] = editor.document->cmbTags->count();
    state.SetLabel(largest().title.toStdString());
}
BENCHMARK(BM_TagList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_AttributeList(benchmark::State &state)
{
    Editor editor(u'<' + largest().element + u' ', largest().dtd);
    const bool fresh = state.range(0) == 1;
    for (auto _ : state) {
        if (fresh)
            editor.window.HideAttr();
        CompletionPopup::show(*editor.document, editor.window.referenceModel(), 1);
    }
    state.counters["entries"] = editor.document->cmbattr->count();
    state.SetLabel(largest().element.toStdString());
}
BENCHMARK(BM_AttributeList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Argument: 0 the XHTML Transitional DTD the program ships, 1 a text whose hundred element
// declarations each bring in sixteen thousand references through a chain of two thousand
// parameter entities.
void BM_ReadDtd(benchmark::State &state)
{
    QString text;
    if (state.range(0) == 0) {
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Dtd/xhtml1-transitional.dtd"));
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no Dtd folder beside the benchmark");
            return;
        }
        text = QString::fromLatin1(file.readAll());
    } else {
        text = QStringLiteral("<!ENTITY % b0 \"x\">\n");
        for (int i = 1; i <= 14; ++i)
            text += QStringLiteral("<!ENTITY % b%1 \"%b%2;%b%2;\">\n").arg(i).arg(i - 1);
        text += QStringLiteral("<!ENTITY % c0 \"%b14;\">\n");
        for (int i = 1; i <= 2000; ++i)
            text += QStringLiteral("<!ENTITY % c%1 \"%c%2;\">\n").arg(i).arg(i - 1);
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("<!ELEMENT e%1 (%c2000;)>\n").arg(i);
    }
    DtdContent content;
    for (auto _ : state)
        benchmark::DoNotOptimize(content = readDtd(text));
    state.counters["elements"] = double(content.elements.size());
    state.counters["work"] = double(content.work);
}
BENCHMARK(BM_ReadDtd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
