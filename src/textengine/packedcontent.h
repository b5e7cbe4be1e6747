#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// The characters of a stretch of text and the format of each, kept compactly for content
// that is only read back whole (what the undo history keeps): the text as UTF-8 when that
// is smaller and exact, the formats as runs, since a format holds over whole constructs.
// Unpacking gives back exactly what was packed.
class PackedContent
{
public:
    PackedContent(QStringView text, const std::vector<quint32> &formats);

    int length() const { return m_length; }
    QString text() const;
    std::vector<quint32> formats() const;
    std::size_t bytes() const; // the memory it takes

private:
    // One allocation of the exact size, so that packing many blocks in a row leaves no
    // spare room behind: the text in UTF-8 (unless it is kept in m_utf16), the number of
    // palette entries (one byte), the palette (four bytes each, low byte first), then the
    // runs in order: a palette index (0xFF: the four bytes of a format not in the palette
    // follow) and the run's length, seven bits a byte, low bits first, the top bit set on
    // all bytes but the last.
    QByteArray m_bytes;
    QString m_utf16; // the text when UTF-8 would not be smaller or could not hold it
    int m_utf8Bytes = 0;
    int m_length = 0;
};
