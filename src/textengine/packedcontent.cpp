#include "packedcontent.h"

#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace {

constexpr int LiteralFormat = 0xFF; // the code of a format written out in full
constexpr std::size_t PaletteSize = LiteralFormat;

uchar *writeWord(uchar *out, quint32 word)
{
    for (int shift = 0; shift < 32; shift += 8)
        *out++ = uchar((word >> shift) & 0xFF);
    return out;
}

quint32 readWord(const uchar *&byte)
{
    quint32 word = 0;
    for (int shift = 0; shift < 32; shift += 8)
        word |= quint32(*byte++) << shift;
    return word;
}

bool isAscii(QStringView text)
{
    char16_t bits = 0;
    for (const QChar c : text)
        bits |= c.unicode();
    return bits < 0x80;
}

// The UTF-8 size of text, which has no unpaired surrogate; the encoder only gives an upper
// bound, and the bytes are allocated once at their exact size.
qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        size += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3; // a pair: 4 in all
    }
    return size;
}

} // namespace

PackedContent::PackedContent(QStringView text, const std::vector<quint32> &formats)
    : m_length(int(text.size()))
{
    // Most text is ASCII: one quick look decides. UTF-8 cannot carry an unpaired
    // surrogate, so such text stays as it is.
    const bool ascii = isAscii(text);
    const qsizetype utf8 = ascii ? text.size() : text.isValidUtf16() ? utf8Size(text) : -1;
    if (utf8 >= 0 && utf8 < text.size() * 2)
        m_utf8Bytes = int(utf8);
    else
        m_utf16 = text.toString();

    // The runs go to a scratch buffer first, large enough for the longest encoding of
    // each (a code, a format, a length), so that m_bytes is allocated once at its size.
    static thread_local std::vector<uchar> scratch;
    const int count = std::min(m_length, int(formats.size()));
    scratch.resize(std::size_t(count) * 10);
    uchar *runs = scratch.data();
    quint32 palette[PaletteSize];
    std::size_t paletteSize = 0;
    // The code of a format, through a small cache: neighbouring runs differ by nature, but a
    // block's formats are few.
    std::array<quint16, 64> cached{}; // code + 1 of a format whose hash falls there, or 0
    const auto codeOf = [&](quint32 format) -> std::size_t {
        quint16 &slot = cached[(format * 0x9E3779B1u) >> 26];
        if (slot != 0 && palette[slot - 1] == format)
            return slot - 1;
        std::size_t code = std::find(palette, palette + paletteSize, format) - palette;
        if (code == paletteSize) {
            if (paletteSize == PaletteSize)
                return PaletteSize;
            palette[paletteSize++] = format;
        }
        slot = quint16(code + 1);
        return code;
    };
    const auto appendRun = [&](quint32 format, quint32 length) {
        const std::size_t code = codeOf(format);
        if (code < PaletteSize) {
            *runs++ = uchar(code);
        } else {
            *runs++ = LiteralFormat;
            runs = writeWord(runs, format);
        }
        for (; length >= 0x80; length >>= 7)
            *runs++ = uchar((length & 0x7F) | 0x80);
        *runs++ = uchar(length);
    };
    for (int start = 0; start < count;) {
        const quint32 format = formats[start];
        int end = start + 1;
        while (end < count && formats[end] == format)
            ++end;
        appendRun(format, quint32(end - start));
        start = end;
    }
    const std::size_t runBytes = std::size_t(runs - scratch.data());

    m_bytes = QByteArray(m_utf8Bytes + 1 + qsizetype(paletteSize * 4 + runBytes), Qt::Uninitialized);
    char *out = m_bytes.data();
    if (m_utf8Bytes > 0)
        out = QStringEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless).appendToBuffer(out, text);
    auto *bytes = reinterpret_cast<uchar *>(out);
    *bytes++ = uchar(paletteSize);
    for (std::size_t k = 0; k < paletteSize; ++k)
        bytes = writeWord(bytes, palette[k]);
    std::copy(scratch.data(), scratch.data() + runBytes, bytes);
}

QString PackedContent::text() const
{
    if (m_utf8Bytes == 0)
        return m_utf16;
    QString text = QString::fromUtf8(m_bytes.constData(), m_utf8Bytes);
    text.squeeze();
    return text;
}

std::vector<quint32> PackedContent::formats() const
{
    std::vector<quint32> formats(m_length);
    auto filled = formats.begin();
    const auto *byte = reinterpret_cast<const uchar *>(m_bytes.constData()) + m_utf8Bytes;
    const auto *end = reinterpret_cast<const uchar *>(m_bytes.constData()) + m_bytes.size();
    quint32 palette[PaletteSize];
    const int paletteSize = *byte++;
    for (int k = 0; k < paletteSize; ++k)
        palette[k] = readWord(byte);
    while (byte < end) {
        const int code = *byte++;
        const quint32 format = code == LiteralFormat ? readWord(byte) : palette[code];
        quint32 length = 0;
        for (int shift = 0;; shift += 7) {
            const uchar part = *byte++;
            length |= quint32(part & 0x7F) << shift;
            if (!(part & 0x80))
                break;
        }
        filled = std::fill_n(filled, std::min<std::size_t>(length, formats.end() - filled), format);
    }
    return formats;
}

std::size_t PackedContent::bytes() const
{
    return sizeof(*this) + std::size_t(m_bytes.capacity()) + std::size_t(m_utf16.capacity()) * 2;
}
