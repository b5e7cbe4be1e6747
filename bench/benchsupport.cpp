/*
 * Linux process-memory probes, a per-size cache of generated pages, a synthetic key press and the
 * benchmark entry point. The probes read /proc/self. generatedDocument hands out references into a
 * static map that lives for the whole run. runBenchmarks sets the platform and config environment
 * before it constructs the QApplication that widget benchmarks need.
 */
#include "benchsupport.h"

#include "htmlgen.h"

#include "platform/webengineenvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

#include <fstream>
#include <string>
#include <unistd.h>

std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The second field of statm is the resident set counted in pages, hence the scaling by page
    // size; an unreadable file leaves both at 0.
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

std::size_t peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    // status is read word by word until the VmHWM label; the number after it is in KiB. The result
    // is 0 if the label never appears.
    while (status >> field) {
        if (field == "VmHWM:") {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

void resetPeakResident()
{
    // Writing to clear_refs restarts the kernel's high-water mark, so the next peakResidentBytes
    // measures from here.
    std::ofstream("/proc/self/clear_refs") << "5";
}

const QString &generatedDocument(int size)
{
    static std::map<int, QString> documents;
    auto it = documents.find(size);
    if (it == documents.end())
        it = documents.emplace(size, generateHtml(size)).first;
    return it->second;
}

void pressKey(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

int runBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    prepareWebEngineEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
