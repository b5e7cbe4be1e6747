#pragma once

#include <QLocale>
#include <QString>

// What the about box reports of the user's system.
struct SystemFacts
{
    QString processorType;   // architecture, and the model when the system names one
    int processors = 0;
    QString operatingSystem;
    QString kernel;
    qint64 totalPhysicalBytes = 0;
    qint64 availablePhysicalBytes = 0;
    qint64 totalVirtualBytes = 0;      // physical memory and swap together
    qint64 availableVirtualBytes = 0;
    qint64 uptimeMilliseconds = 0;
};

// Memory as /proc/meminfo states it.
struct MemoryFacts
{
    qint64 totalBytes = 0, availableBytes = 0, swapTotalBytes = 0, swapFreeBytes = 0;
};
MemoryFacts parseMeminfo(const QByteArray &meminfo);

// The processor's model name as /proc/cpuinfo states it, or empty.
QString parseCpuModel(const QByteArray &cpuinfo);

// Reads the facts from the running system.
SystemFacts readSystemFacts();

// The report, one fact a line, each line ended by CR LF. Hours are written in locale's
// number format with a thousands separator and two decimals.
QString systemReport(const SystemFacts &facts, const QLocale &locale = QLocale());

// A byte count in megabytes as plain decimal text, every digit kept (127.48828125).
QString megabytes(qint64 bytes);
