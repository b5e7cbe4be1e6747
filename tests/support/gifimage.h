#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QFile>
#include <QString>

#include <algorithm>
#include <utility>

inline void appendGifWord(QByteArray &gif, int value)
{
    gif.append(char(value & 0xFF));
    gif.append(char((value >> 8) & 0xFF));
}

// Ends a GIF after its image's minimum code size: the codes in blocks of at most 255 bytes,
// the empty block and the trailer.
inline void endGif(QByteArray &gif, const QByteArray &codes)
{
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
}

// Writes a one-colour GIF of width by height pixels (the toolkit reads GIF but cannot write
// it). Every pixel is sent as its own code after a clear code, so the code table never
// grows and the codes stay three bits wide.
inline bool writeGif(const QString &path, int width, int height)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) { appendGifWord(gif, value); };
    word(width);
    word(height);
    gif.append(char(0x81)); // a global table of four colours
    gif.append('\0');       // background colour index
    gif.append('\0');       // aspect
    gif.append(QByteArray::fromHex("cc3300ffffff000000000000"));
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append('\0'); // no local table, not interlaced
    gif.append(char(2)); // smallest code size

    QByteArray codes;
    quint32 bits = 0;
    int bitCount = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    const qint64 pixels = qint64(width) * height;
    for (qint64 i = 0; i < pixels; ++i) {
        put(4); // clear
        put(0);
    }
    put(5); // end of information
    if (bitCount > 0)
        codes.append(char(bits & 0xFF));
    endGif(gif, codes);

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}

// A GIF of one image whose pixels are indices into palette (2 to 256 colours), row by row,
// LZW-compressed as a writer of the format does, rows in the four interlaced passes when
// asked; transparent names the transparent index, or -1.
inline QByteArray encodeGif(int width, int height, const QByteArray &indices, const QList<QRgb> &palette,
                            bool interlaced = false, int transparent = -1)
{
    int tableBits = 1;
    while ((1 << tableBits) < palette.size())
        ++tableBits;
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) { appendGifWord(gif, value); };
    word(width);
    word(height);
    gif.append(char(0x80 | (tableBits - 1)));
    gif.append('\0');
    gif.append('\0');
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb colour = palette.value(i);
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    if (transparent >= 0)
        gif.append(QByteArray("\x21\xF9\x04\x01\x00\x00", 6) + char(transparent) + '\0');
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append(char(interlaced ? 0x40 : 0));

    QByteArray ordered;
    if (interlaced) {
        for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = start; y < height; y += step)
                ordered += indices.mid(qsizetype(y) * width, width);
        }
    } else {
        ordered = indices;
    }

    const int minimum = std::max(2, tableBits);
    gif.append(char(minimum));
    const int clear = 1 << minimum;
    QByteArray codes;
    quint32 bits = 0;
    int bitCount = 0;
    int codeSize = minimum + 1;
    const auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    QHash<quint32, int> strings;
    int next = clear + 2;
    put(clear);
    int prefix = ordered.isEmpty() ? -1 : quint8(ordered[0]);
    for (qsizetype i = 1; i < ordered.size(); ++i) {
        const int pixel = quint8(ordered[i]);
        const quint32 key = (quint32(prefix) << 8) | quint32(pixel);
        const auto found = strings.constFind(key);
        if (found != strings.constEnd()) {
            prefix = *found;
            continue;
        }
        put(prefix);
        if (next < 4096) {
            strings.insert(key, next++);
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            put(clear);
            strings.clear();
            next = clear + 2;
            codeSize = minimum + 1;
        }
        prefix = pixel;
    }
    if (prefix >= 0)
        put(prefix);
    put(clear + 1);
    if (bitCount > 0)
        codes.append(char(bits & 0xFF));
    endGif(gif, codes);
    return gif;
}
