/*
 * Packs a text, with one format word per character, into one byte array. The array holds the
 * text's UTF-8 bytes when that is exact and smaller than UTF-16, then a palette of up to 255
 * distinct formats, then the runs of equal formats. text() and formats() read the same array back,
 * with m_utf8Bytes marking where the format data begins. A zero m_utf8Bytes means the text sits in
 * m_utf16 instead. bytes() estimates the memory held.
 */
#include "packedcontent.h"

#include <algorithm>

namespace {

// Palette indices run from 0 to 254, so the literal code never collides with an index and
// PaletteSize caps the palette at 255 entries.
constexpr int LiteralFormat = 0xFF; // the code of a format written out in full
constexpr std::size_t PaletteSize = LiteralFormat;

// Little-endian: the low byte goes first, and readWord reassembles the bytes in the same order,
// moving the caller's pointer on by four.
void appendWord(std::string &out, quint32 word)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((word >> shift) & 0xFF);
}

quint32 readWord(const uchar *&byte)
{
    quint32 word = 0;
    for (int shift = 0; shift < 32; shift += 8)
        word |= quint32(*byte++) << shift;
    return word;
}

// The UTF-8 size of text, which has no unpaired surrogate.
qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        size += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3; // a pair: 4 in all
    }
    return size;
}

char *writeUtf8(QStringView text, char *out)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = text[i].unicode();
        if (u < 0x80) {
            *out++ = char(u);
            continue;
        }
        if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
        } else {
            if (QChar::isHighSurrogate(u)) {
                // A high surrogate takes the next unit with it, giving one code point in four
                // bytes. UTF-8 is written only for text that passed isValidUtf16, so that unit
                // exists and is a low surrogate.
                u = QChar::surrogateToUcs4(char16_t(u), text[++i].unicode());
                *out++ = char(0xF0 | (u >> 18));
                *out++ = char(0x80 | ((u >> 12) & 0x3F));
            } else {
                *out++ = char(0xE0 | (u >> 12));
            }
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (u & 0x3F));
    }
    return out;
}

} // namespace

PackedContent::PackedContent(QStringView text, const std::vector<quint32> &formats)
    : m_length(int(text.size()))
{
    // UTF-8 cannot carry an unpaired surrogate, so such text stays as it is.
    const qsizetype utf8 = text.isValidUtf16() ? utf8Size(text) : -1;
    // UTF-8 is kept only when it is strictly smaller than the two bytes per character of UTF-16.
    // "abc" takes 3 bytes against 6, while two CJK characters take 6 against 4 and stay UTF-16.
    // Empty text fails the test too, so m_utf8Bytes is zero exactly when the text is in m_utf16.
    if (utf8 >= 0 && utf8 < text.size() * 2)
        m_utf8Bytes = int(utf8);
    else
        m_utf16 = text.toString();

    // The buffer is reused across constructions on a thread and cleared each time, so building the
    // runs does not allocate a new string every time.
    static thread_local std::string runs;
    runs.clear();
    std::vector<quint32> palette;
    const int count = std::min(m_length, int(formats.size()));
    // Equal neighbouring formats form one run: formats 7,7,7,9 give palette 7,9 and the runs 0,3
    // then 1,1. Formats past the text's length are ignored.
    for (int start = 0; start < count;) {
        const quint32 format = formats[start];
        int end = start + 1;
        while (end < count && formats[end] == format)
            ++end;
        const auto found = std::find(palette.begin(), palette.end(), format);
        if (found != palette.end()) {
            runs += char(found - palette.begin());
        } else if (palette.size() < PaletteSize) {
            runs += char(palette.size());
            palette.push_back(format);
        } else {
            runs += char(LiteralFormat);
            appendWord(runs, format);
        }
        // The run length is written in seven-bit groups, lowest first. For example, 300 becomes
        // 0xAC (44 with the continuation bit) and then 0x02.
        auto length = quint32(end - start);
        for (; length >= 0x80; length >>= 7)
            runs += char((length & 0x7F) | 0x80);
        runs += char(length);
        start = end;
    }
    std::string head(1, char(palette.size()));
    for (quint32 format : palette)
        appendWord(head, format);

    // The layout is UTF-8 text (if kept), palette count, palette words, then runs; formats()
    // depends on exactly this order.
    m_bytes = QByteArray(m_utf8Bytes + qsizetype(head.size() + runs.size()), Qt::Uninitialized);
    char *out = m_bytes.data();
    if (m_utf8Bytes > 0)
        out = writeUtf8(text, out);
    out = std::copy(head.begin(), head.end(), out);
    std::copy(runs.begin(), runs.end(), out);
}

QString PackedContent::text() const
{
    if (m_utf8Bytes == 0)
        return m_utf16;
    QString text = QString::fromUtf8(m_bytes.constData(), m_utf8Bytes);
    // fromUtf8 may leave spare capacity, and squeezing trims the returned string to its
    // characters.
    text.squeeze();
    return text;
}

std::vector<quint32> PackedContent::formats() const
{
    std::vector<quint32> formats;
    formats.reserve(m_length);
    // The format data begins right after the UTF-8 text, which is zero bytes long when the text is
    // kept as UTF-16.
    const auto *byte = reinterpret_cast<const uchar *>(m_bytes.constData()) + m_utf8Bytes;
    const auto *end = reinterpret_cast<const uchar *>(m_bytes.constData()) + m_bytes.size();
    std::vector<quint32> palette(*byte++);
    for (quint32 &format : palette)
        format = readWord(byte);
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
        formats.insert(formats.end(), length, format);
    }
    return formats;
}

std::size_t PackedContent::bytes() const
{
    // Counts reserved capacity, not just the used size, and two bytes per QChar of the UTF-16
    // copy.
    return sizeof(*this) + std::size_t(m_bytes.capacity()) + std::size_t(m_utf16.capacity()) * 2;
}
