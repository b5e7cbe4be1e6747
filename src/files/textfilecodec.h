#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// How a text file was written, so that saving it again reproduces its bytes.
struct TextFileFormat
{
    enum class Encoding { Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Utf16Le, Utf16Be, Windows1252 };
    enum class LineEnd { CrLf, Lf, Cr };

    Encoding encoding = Encoding::Utf8;
    LineEnd lineEnd = LineEnd::CrLf;
    // A UTF-16 file of odd length ends in a byte that is no character; it is written
    // back after the text as it was.
    QByteArray trailing;

    friend bool operator==(const TextFileFormat &, const TextFileFormat &) = default;
};

struct DecodedText
{
    QString text; // line breaks brought to CR LF
    TextFileFormat format;
};

// Windows-1252 both ways. Every byte decodes (the five the code page leaves undefined to the
// C1 control of the same value); encoding gives nothing and ok false when a character has no
// Windows-1252 byte.
QString decodeCp1252(QByteArrayView bytes);
QByteArray encodeCp1252(QStringView text, bool *ok);

// Reads a file's bytes: UTF-16 or UTF-8 by their byte order mark, UTF-16 without a mark by
// its NULs (most code units of markup have a zero high byte), UTF-8 when the bytes are
// valid UTF-8, else Windows-1252 (all 256 byte values map, so nothing is lost); the line
// ends found most often become the file's style.
DecodedText decodeTextFile(const QByteArray &bytes);

// Where text has the first character that encoding has no bytes for; nothing when it has
// bytes for all. Only Windows-1252 lacks any: UTF-8 and UTF-16 write every character.
std::optional<qsizetype> firstUnwritable(QStringView text, TextFileFormat::Encoding encoding);

// The reverse of decodeTextFile for text with CR LF line breaks. A Windows-1252 file whose
// text gained characters that code page cannot hold is written as UTF-8 instead, so no
// character is ever replaced; a document's own file is written so only when the user
// chose it (see firstUnwritable).
QByteArray encodeTextFile(QStringView crlfText, TextFileFormat format);

// Writes to a temporary file beside path, then renames it over path, so a failure never
// leaves the old file damaged or truncated.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

