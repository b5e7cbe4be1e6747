#pragma once

#include <QString>

#include <cstddef>

constexpr int MB = 1 << 20;

// Resident memory of this process, in bytes.
std::size_t residentBytes();

// A generated tag-dense page of size characters, made once per size.
const QString &generatedDocument(int size);
