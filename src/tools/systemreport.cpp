/*
 * Gathers processor, operating system, memory and uptime facts on Linux, mostly from files under
 * /proc, and formats them as a CR LF text report. The parsers take raw file contents, so an
 * unreadable file gives zeros or empty text instead of an error. readSystemFacts combines the
 * parsed values, and systemReport turns them into lines, with megabytes for memory and hours for
 * uptime.
 */
#include "systemreport.h"

#include <QFile>
#include <QStringList>
#include <QSysInfo>

#include <unistd.h>

namespace {

QByteArray readProcFile(const char *path)
{
    // Files under /proc report a size of zero: read until the end instead.
    QFile file(QString::fromLatin1(path));
    // An unreadable file gives empty data, which the parsers turn into zeros or empty text.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

MemoryFacts parseMeminfo(const QByteArray &meminfo)
{
    MemoryFacts facts;
    for (const QByteArray &line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        // The first word is the amount and the second its unit; a missing or non-numeric amount
        // reads as 0.
        const QList<QByteArray> value = line.mid(colon + 1).simplified().split(' ');
        qint64 amount = value.value(0).toLongLong();
        // For example, "MemTotal:  16384 kB" gives 16384 × 1024 = 16777216 bytes.
        if (value.value(1) == "kB")
            amount *= 1024;
        if (key == "MemTotal")
            facts.totalBytes = amount;
        else if (key == "MemAvailable")
            facts.availableBytes = amount;
        else if (key == "SwapTotal")
            facts.swapTotalBytes = amount;
        else if (key == "SwapFree")
            facts.swapFreeBytes = amount;
    }
    return facts;
}

QString parseCpuModel(const QByteArray &cpuinfo)
{
    for (const QByteArray &line : cpuinfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Keys are padded with tabs, so they are trimmed before comparing, and only the first
        // processor's model is used.
        if (colon > 0 && line.left(colon).trimmed() == "model name")
            return QString::fromUtf8(line.mid(colon + 1)).simplified();
    }
    return {};
}

SystemFacts readSystemFacts()
{
    SystemFacts facts;
    const QString model = parseCpuModel(readProcFile("/proc/cpuinfo"));
    facts.processorType = QSysInfo::currentCpuArchitecture();
    if (!model.isEmpty())
        facts.processorType += QStringLiteral(", ") + model;
    // sysconf gives -1 when it fails; the floor of 1 keeps the count positive.
    facts.processors = int(qMax(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    facts.operatingSystem = QSysInfo::prettyProductName();
    facts.kernel = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();

    const MemoryFacts memory = parseMeminfo(readProcFile("/proc/meminfo"));
    facts.totalPhysicalBytes = memory.totalBytes;
    facts.availablePhysicalBytes = memory.availableBytes;
    // Virtual memory is physical memory plus swap.
    facts.totalVirtualBytes = memory.totalBytes + memory.swapTotalBytes;
    facts.availableVirtualBytes = memory.availableBytes + memory.swapFreeBytes;

    const QList<QByteArray> uptime = readProcFile("/proc/uptime").split(' ');
    // The first field is uptime in seconds with decimals, so "12345.67" gives 12345670 ms.
    facts.uptimeMilliseconds = qint64(uptime.value(0).toDouble() * 1000);
    return facts;
}

QString megabytes(qint64 bytes)
{
    // A division by a power of two is exact, and the shortest text that reads back as the
    // same number keeps every digit of it.
    return QString::number(double(bytes) / 1024 / 1024, 'f', QLocale::FloatingPointShortest);
}

QString systemReport(const SystemFacts &facts, const QLocale &locale)
{
    QLocale hoursFormat = locale;
    // The thousands separator is forced on even if the locale omits it. In an English locale,
    // 3600000000 ms gives "1,000.00".
    hoursFormat.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString hours = hoursFormat.toString(double(facts.uptimeMilliseconds) / 3600000, 'f', 2);
    const QString mb = QStringLiteral(" Megabytes");
    const QStringList lines{
        QStringLiteral("--About Your System--"),
        QStringLiteral("Processor Type:  ") + facts.processorType,
        QStringLiteral("# Of Processors: ") + QString::number(facts.processors),
        QStringLiteral("Operating System: ") + facts.operatingSystem,
        QStringLiteral("Kernel: ") + facts.kernel,
        QStringLiteral("Total Physical Memory: ") + megabytes(facts.totalPhysicalBytes) + mb,
        QStringLiteral("Physical Memory Available: ") + megabytes(facts.availablePhysicalBytes) + mb,
        QStringLiteral("Total Virtual Memory: ") + megabytes(facts.totalVirtualBytes) + mb,
        QStringLiteral("Virtual Memory Available: ") + megabytes(facts.availableVirtualBytes) + mb,
        QStringLiteral("System has been running for: ") + hours + QStringLiteral(" Hours"),
    };
    // The last line is also ended by CR LF.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
