#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// Pictures of any size made cheaply, for the readers of pictures.

// A bitmap of width by height pixels of one bit each, all black; pixelBytes, when not -1,
// cuts its pixel data short (0: the headers alone).
inline QByteArray monoBitmap(int width, int height, qint64 pixelBytes = -1)
{
    QByteArray bmp("BM");
    const auto put = [&bmp](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.append(char((value >> (8 * i)) & 0xFF));
    };
    const quint64 stride = ((quint64(width) + 31) / 32) * 4;
    const quint64 data = stride * quint64(height);
    put(quint32(62 + data), 4);
    put(0, 4);
    put(62, 4); // the pixels follow the two-colour table
    put(40, 4);
    put(quint32(width), 4);
    put(quint32(height), 4);
    put(1, 2);
    put(1, 2);
    put(0, 4);
    put(0, 4);
    put(2835, 4);
    put(2835, 4);
    put(2, 4);
    put(0, 4);
    put(0, 4);          // black
    put(0xFFFFFF, 4);   // white
    bmp.append(QByteArray(qsizetype(pixelBytes < 0 ? data : quint64(pixelBytes)), '\0'));
    return bmp;
}

// A white JPEG of width by height pixels, made a row at a time from a one-bit image.
inline QByteArray whiteJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(1);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}
