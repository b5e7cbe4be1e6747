#pragma once

#include <QString>

#include <optional>

// The largest DTD or entity file the reference tree reads. The definitions it ships are
// far below this; anything bigger is taken for a wrong file rather than read.
inline constexpr qint64 MaxDefinitionFileBytes = 16 * 1024 * 1024;

// The whole text of a DTD or entity file, decoded as the editor decodes documents, with
// every line break brought to CR LF. Nothing when the file is missing, is not a regular
// file, cannot be read or is larger than MaxDefinitionFileBytes.
std::optional<QString> readDefinitionFile(const QString &path);
