#pragma once

#include <QByteArray>

class MemoryKeyStore;

struct RegistryExportReading
{
    bool recognised = false; // the file starts with an export header
    int skippedLines = 0;    // lines that were not understood and left out
};

// Reads a text registry export, the old ANSI form ("REGEDIT4") or the UTF-16 one ("Windows
// Registry Editor Version 5.00"), into store: the keys under the classes root (also when
// written under the machine's or the user's SOFTWARE\Classes) and their default values.
// The file is data only: named values, removals and keys elsewhere are passed over, and a
// line that is not understood is skipped without stopping the reading.
RegistryExportReading readRegistryExport(const QByteArray &bytes, MemoryKeyStore &store);
