#include "packedcontent.h"

#include <algorithm>

namespace {

constexpr int LiteralFormat = 0xFF; // the code of a format written out in full
constexpr std::size_t PaletteSize = LiteralFormat;

} // namespace

PackedContent::PackedContent(QString text, const std::vector<quint32> &formats)
    : m_length(int(text.size()))
{
    // UTF-8 cannot carry an unpaired surrogate, so such text stays as it is.
    if (QStringView(text).isValidUtf16()) {
        QByteArray utf8 = text.toUtf8();
        if (utf8.size() < text.size() * 2) {
            m_utf8 = std::move(utf8);
            m_utf8.squeeze();
        }
    }
    if (m_utf8.isNull()) {
        m_utf16 = std::move(text);
        m_utf16.squeeze();
    }

    const int count = std::min(m_length, int(formats.size()));
    for (int start = 0; start < count;) {
        const quint32 format = formats[start];
        int end = start + 1;
        while (end < count && formats[end] == format)
            ++end;
        appendRun(format, end - start);
        start = end;
    }
    m_runs.squeeze();
    m_palette.shrink_to_fit();
}

void PackedContent::appendRun(quint32 format, int count)
{
    const auto found = std::find(m_palette.begin(), m_palette.end(), format);
    if (found != m_palette.end()) {
        m_runs += char(found - m_palette.begin());
    } else if (m_palette.size() < PaletteSize) {
        m_runs += char(m_palette.size());
        m_palette.push_back(format);
    } else {
        m_runs += char(LiteralFormat);
        for (int shift = 0; shift < 32; shift += 8)
            m_runs += char((format >> shift) & 0xFF);
    }
    auto length = quint32(count);
    while (length >= 0x80) {
        m_runs += char((length & 0x7F) | 0x80);
        length >>= 7;
    }
    m_runs += char(length);
}

QString PackedContent::text() const
{
    if (m_utf8.isNull())
        return m_utf16;
    QString text = QString::fromUtf8(m_utf8);
    text.squeeze();
    return text;
}

std::vector<quint32> PackedContent::formats() const
{
    std::vector<quint32> formats;
    formats.reserve(m_length);
    const auto *byte = reinterpret_cast<const uchar *>(m_runs.constData());
    const auto *end = byte + m_runs.size();
    while (byte < end) {
        const int code = *byte++;
        quint32 format = 0;
        if (code == LiteralFormat) {
            for (int shift = 0; shift < 32; shift += 8)
                format |= quint32(*byte++) << shift;
        } else {
            format = m_palette[code];
        }
        quint32 length = 0;
        for (int shift = 0;; shift += 7) {
            const uchar part = *byte++;
            length |= quint32(part & 0x7F) << shift;
            if (!(part & 0x80))
                break;
        }
        formats.insert(formats.end(), length, format);
    }
    return formats;
}

std::size_t PackedContent::bytes() const
{
    return sizeof(*this) + std::size_t(m_utf8.capacity()) + std::size_t(m_utf16.capacity()) * 2
        + std::size_t(m_runs.capacity()) + m_palette.capacity() * sizeof(quint32);
}
