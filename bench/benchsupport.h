#pragma once

#include <QString>

#include <cstddef>

// Resident memory of this process, in bytes.
std::size_t residentBytes();
