#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a one-colour GIF of width by height pixels (the toolkit reads GIF but cannot write
// it). Every pixel is sent as its own code after a clear code, so the code table never
// grows and the codes stay three bits wide.
inline bool writeGif(const QString &path, int width, int height)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char((value >> 8) & 0xFF));
    };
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
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}
