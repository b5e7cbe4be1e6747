#include "textfilecodec.h"

#include "textengine/linebreaks.h"
#include "textengine/surrogates.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five the code page leaves undefined map to the
// C1 control of the same value, as Windows itself does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int k = 0; k < int(cp1252High.size()); ++k) {
        if (cp1252High[k] == c)
            return char(0x80 + k);
    }
    return std::nullopt;
}

// The text of bytes that are strict UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short; nothing for any other bytes.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // A byte-order mark left after the one taken off is text and stays in it.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Code units are taken as they stand, unpaired surrogates included, so that decoding and
// encoding again give back every byte.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    const qsizetype units = bytes.size() / 2;
    QString out(units, Qt::Uninitialized);
    QChar *dst = out.data();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const int hi = bigEndian ? 0 : 1;
    for (qsizetype i = 0; i < units; ++i)
        dst[i] = QChar(char16_t((p[2 * i + hi] << 8) | p[2 * i + 1 - hi]));
    return out;
}

QByteArray encodeUtf16(QStringView text, bool bigEndian)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char *dst = out.data();
    const int hi = bigEndian ? 0 : 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        dst[2 * i + hi] = char(c >> 8);
        dst[2 * i + 1 - hi] = char(c & 0xFF);
    }
    return out;
}

// UTF-16 without a byte order mark: at least half the code units carry a NUL, and nearly
// all of them on one side (the high byte, where markup's ASCII leaves a zero).
std::optional<bool> utf16ByteOrderByNuls(QByteArrayView bytes)
{
    const qsizetype units = bytes.size() / 2;
    if (units == 0)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < units * 2; i += 2) {
        evenZeros += bytes[i] == 0;
        oddZeros += bytes[i + 1] == 0;
    }
    if (oddZeros * 2 >= units && evenZeros * 8 <= oddZeros)
        return false; // little-endian
    if (evenZeros * 2 >= units && oddZeros * 8 <= evenZeros)
        return true;
    return std::nullopt;
}

TextFileFormat::LineEnd majorityLineEnd(QStringView text)
{
    qsizetype crlf = 0, lf = 0, cr = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (c == u'\n') {
            ++lf;
        }
    }
    if (lf > crlf && lf >= cr)
        return TextFileFormat::LineEnd::Lf;
    if (cr > crlf && cr > lf)
        return TextFileFormat::LineEnd::Cr;
    return TextFileFormat::LineEnd::CrLf;
}

// UTF-8 has no bytes for half of a surrogate pair (which only a UTF-16 file or another
// program's text brings): such a half goes out as U+FFFD, as it shows, never as the "?"
// QString::toUtf8 would write.
QByteArray utf8(const QString &text)
{
    return hasLoneSurrogate(text) ? withoutLoneSurrogates(text).toUtf8() : text.toUtf8();
}

QString fromCrLf(QStringView text, TextFileFormat::LineEnd lineEnd)
{
    QString out = text.toString();
    if (lineEnd == TextFileFormat::LineEnd::Lf)
        out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    else if (lineEnd == TextFileFormat::LineEnd::Cr)
        out.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    return out;
}

} // namespace

QString decodeCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(cp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encodeCp1252(QStringView text, bool *ok)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = cp1252Byte(text[i].unicode());
        if (!byte) {
            *ok = false;
            return {};
        }
        out[i] = *byte;
    }
    *ok = true;
    return out;
}

std::optional<qsizetype> firstUnwritable(QStringView text, TextFileFormat::Encoding encoding)
{
    if (encoding != TextFileFormat::Encoding::Windows1252)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!cp1252Byte(text[i].unicode()))
            return i;
    }
    return std::nullopt;
}

DecodedText decodeTextFile(const QByteArray &bytes)
{
    DecodedText result;
    QString raw;
    using Enc = TextFileFormat::Encoding;
    const auto takeUtf16 = [&](Enc encoding, qsizetype markSize, bool bigEndian) {
        result.format.encoding = encoding;
        const QByteArrayView units = QByteArrayView(bytes).sliced(markSize);
        raw = decodeUtf16(units, bigEndian);
        if (units.size() % 2)
            result.format.trailing = units.last(1).toByteArray();
    };
    const bool marked16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const std::optional<bool> unmarked16BigEndian = marked16 ? std::nullopt : utf16ByteOrderByNuls(bytes);
    if (bytes.startsWith("\xFF\xFE")) {
        takeUtf16(Enc::Utf16LeBom, 2, false);
    } else if (bytes.startsWith("\xFE\xFF")) {
        takeUtf16(Enc::Utf16BeBom, 2, true);
    } else if (unmarked16BigEndian) {
        takeUtf16(*unmarked16BigEndian ? Enc::Utf16Be : Enc::Utf16Le, 0, *unmarked16BigEndian);
    } else if (std::optional<QString> text = bytes.startsWith("\xEF\xBB\xBF")
                                                 ? strictUtf8(QByteArrayView(bytes).sliced(3))
                                                 : std::nullopt) {
        result.format.encoding = Enc::Utf8Bom;
        raw = std::move(*text);
    } else if ((text = strictUtf8(bytes))) {
        result.format.encoding = Enc::Utf8;
        raw = std::move(*text);
    } else {
        result.format.encoding = Enc::Windows1252;
        raw = decodeCp1252(bytes);
    }
    result.format.lineEnd = majorityLineEnd(raw);
    result.text = toCrLf(std::move(raw));
    return result;
}

QByteArray encodeTextFile(QStringView crlfText, TextFileFormat format)
{
    const QString text = fromCrLf(crlfText, format.lineEnd);
    using Enc = TextFileFormat::Encoding;
    switch (format.encoding) {
    case Enc::Utf8:
        return utf8(text);
    case Enc::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + utf8(text);
    case Enc::Utf16LeBom:
        return QByteArray("\xFF\xFE") + encodeUtf16(text, false) + format.trailing;
    case Enc::Utf16BeBom:
        return QByteArray("\xFE\xFF") + encodeUtf16(text, true) + format.trailing;
    case Enc::Utf16Le:
        return encodeUtf16(text, false) + format.trailing;
    case Enc::Utf16Be:
        return encodeUtf16(text, true) + format.trailing;
    case Enc::Windows1252: {
        bool ok = false;
        QByteArray bytes = encodeCp1252(text, &ok);
        return ok ? bytes : utf8(text);
    }
    }
    return utf8(text);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

