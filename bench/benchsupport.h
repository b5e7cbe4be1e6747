#pragma once

#include <QString>
#include <qnamespace.h>

class QWidget;

#include <cstddef>

constexpr int MB = 1 << 20;

// Resident memory of this process, in bytes.
std::size_t residentBytes();

// The highest resident memory of this process since the last resetPeakResident(), in bytes.
std::size_t peakResidentBytes();
void resetPeakResident();

// A generated tag-dense page of size characters, made once per size.
const QString &generatedDocument(int size);

// A key pressed and released on target, as the keyboard sends it.
void pressKey(QWidget *target, Qt::Key key, const QString &text = {});

// Runs the registered benchmarks inside an application object, on the offscreen platform
// unless another one is asked for, with settings kept in a temporary folder.
int runBenchmarks(int argc, char **argv);
