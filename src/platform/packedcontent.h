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
    PackedContent(QString text, const std::vector<quint32> &formats);

    int length() const { return m_length; }
    QString text() const;
    std::vector<quint32> formats() const;
    std::size_t bytes() const; // the memory it takes

private:
    void appendRun(quint32 format, int count);

    QByteArray m_utf8; // the text, unless it is kept in m_utf16
    QString m_utf16;   // the text when UTF-8 would not be smaller or could not hold it
    // Runs in order: a palette index (0xFF: four bytes of the format follow), then the
    // run's length, seven bits per byte, low bits first, the top bit set on all but the last.
    QByteArray m_runs;
    std::vector<quint32> m_palette;
    int m_length = 0;
};
