#pragma once

#include "files/textfilecodec.h"

#include <QString>
#include <QStringView>

#include <optional>

// A file is saved in the encoding it was read in. When the text has gained a character that
// encoding cannot write, the file is saved as UTF-8 only when the user says so, asked before
// anything is written: a silent change would show a page's other non-ASCII characters
// wrongly wherever its old encoding is assumed (its own charset declaration included).

// The format to save crlfText to path in: format itself when its encoding writes every
// character; else format in UTF-8 when the user agrees, and nothing when the user declines.
std::optional<TextFileFormat> formatForSaving(const QString &path, QStringView crlfText, TextFileFormat format);

// The question asked, for the first character at unwritable that encoding cannot write.
QString utf8SaveQuestion(const QString &path, QStringView crlfText, qsizetype unwritable,
                         TextFileFormat::Encoding encoding);
