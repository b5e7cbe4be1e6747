/*
 * Tells a BMP, GIF, JPEG or PNG by the bytes at the device's current position, then reads just
 * enough of that format's header to find the picture's size. peek leaves those bytes in place, so
 * each size reader starts its header from the same position. A failure, or a size that is zero or
 * past the int range, gives an empty PictureHeader with the format Unknown.
 */
#include "pictureheader.h"

#include <QFile>

#include <limits>

namespace {

// The bytes 0x20, 0x03 give 800; bigEndian reads the same pair as 8195. The caller keeps the bytes
// read inside bytes.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

quint32 bigEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// Exactly count bytes, or nothing.
QByteArray readExactly(QIODevice &device, qint64 count)
{
    QByteArray bytes = device.read(count);
    return bytes.size() == count ? bytes : QByteArray();
}

// Zero, negative, or past the int range gives an invalid size.
QSize sizeOf(qint64 width, qint64 height)
{
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (width <= 0 || height <= 0 || width > most || height > most)
        return {};
    return QSize(int(width), int(height));
}

QSize bmpSize(QIODevice &device)
{
    // The 14-byte file header, then the info header with its size at 14, the width at 18 and the
    // height at 22.
    const QByteArray bytes = readExactly(device, 26);
    if (bytes.isEmpty())
        return {};
    const quint32 headerSize = littleEndian(bytes, 14, 4);
    if (headerSize == 12) // the oldest header: 16-bit sizes
        return sizeOf(littleEndian(bytes, 18, 2), littleEndian(bytes, 20, 2));
    // Sizes below 12, or from 13 to 15, are refused.
    if (headerSize < 16)
        return {};
    // A negative height is a picture stored top row first.
    const auto height = qint32(littleEndian(bytes, 22, 4));
    return sizeOf(qint32(littleEndian(bytes, 18, 4)), height < 0 ? -qint64(height) : qint64(height));
}

QSize pngSize(QIODevice &device)
{
    // The signature, the first chunk's length and type, then IHDR's width and height, big-endian.
    const QByteArray bytes = readExactly(device, 24);
    if (bytes.isEmpty() || bytes.mid(12, 4) != "IHDR")
        return {};
    return sizeOf(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

// Skips data sub-blocks up to and including their empty end block.
bool skipGifSubBlocks(QIODevice &device, int &steps)
{
    // steps is the caller's count, so blocks and introducers share one limit.
    while (++steps <= MaxPictureHeaderSteps) {
        const QByteArray length = readExactly(device, 1);
        if (length.isEmpty())
            return false;
        if (length[0] == 0)
            return true;
        if (device.skip(quint8(length[0])) != quint8(length[0]))
            return false;
    }
    return false;
}

QSize gifSize(QIODevice &device)
{
    const QByteArray bytes = readExactly(device, 13);
    if (bytes.isEmpty())
        return {};
    const QSize screen = sizeOf(littleEndian(bytes, 6, 2), littleEndian(bytes, 8, 2));
    if (screen.isValid())
        return screen;
    // No logical screen: the first image, where it stands, gives the size.
    const quint8 flags = quint8(bytes[10]);
    if (flags & 0x80) {
        // 3 bytes an entry and 2^(n+1) entries, so n = 7 skips 768 bytes.
        const qint64 table = 3 << ((flags & 7) + 1);
        if (device.skip(table) != table)
            return {};
    }
    for (int steps = 0; steps < MaxPictureHeaderSteps; ++steps) {
        const QByteArray introducer = readExactly(device, 1);
        if (introducer == "!") {
            if (readExactly(device, 1).isEmpty() || !skipGifSubBlocks(device, steps))
                return {};
        } else if (introducer == ",") {
            const QByteArray image = readExactly(device, 8);
            if (image.isEmpty())
                return {};
            // The right and bottom edges from the origin: left 10 and width 100 give a width of
            // 110.
            return sizeOf(qint64(littleEndian(image, 0, 2)) + littleEndian(image, 4, 2),
                          qint64(littleEndian(image, 2, 2)) + littleEndian(image, 6, 2));
        } else {
            return {};
        }
    }
    return {};
}

bool isJpegFrameHeader(quint8 marker)
{
    // SOF0 to SOF15, leaving out DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

QSize jpegSize(QIODevice &device)
{
    if (readExactly(device, 2).isEmpty())
        return {};
    for (int steps = 0; steps < MaxPictureHeaderSteps; ++steps) {
        QByteArray marker = readExactly(device, 1);
        if (marker.isEmpty() || quint8(marker[0]) != 0xFF)
            return {};
        // Extra 0xFF bytes before a marker code are fill, each counted as a step.
        while (!marker.isEmpty() && quint8(marker[0]) == 0xFF && ++steps < MaxPictureHeaderSteps) // fill bytes
            marker = readExactly(device, 1);
        if (marker.isEmpty() || quint8(marker[0]) == 0xFF)
            return {};
        const quint8 code = quint8(marker[0]);
        // 0x01 and 0xD0 to 0xD8 have no length or data after them.
        if (code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7))
            continue; // markers without a segment
        if (code == 0xD9 || code == 0xDA)
            return {}; // the end, or the picture data, before any frame header
        const QByteArray length = readExactly(device, 2);
        if (length.isEmpty())
            return {};
        // The length counts its own two bytes.
        const qint64 size = bigEndian(length, 0, 2);
        if (size < 2)
            return {};
        if (isJpegFrameHeader(code)) {
            const QByteArray frame = readExactly(device, 5);
            // The frame header gives the precision byte, then height, then width.
            return frame.isEmpty() ? QSize() : sizeOf(bigEndian(frame, 3, 2), bigEndian(frame, 1, 2));
        }
        if (device.skip(size - 2) != size - 2)
            return {};
    }
    return {};
}

} // namespace

PictureHeader readPictureHeader(QIODevice &device)
{
    PictureHeader header;
    const QByteArray start = device.peek(8);
    if (start.startsWith("BM")) {
        header.format = PictureFormat::Bmp;
        header.size = bmpSize(device);
    } else if (start.startsWith("GIF87a") || start.startsWith("GIF89a")) {
        header.format = PictureFormat::Gif;
        header.size = gifSize(device);
    } else if (start.startsWith("\xFF\xD8\xFF")) {
        header.format = PictureFormat::Jpeg;
        header.size = jpegSize(device);
    } else if (start == QByteArray("\x89PNG\r\n\x1A\n")) {
        header.format = PictureFormat::Png;
        header.size = pngSize(device);
    }
    // Keeps the result all or nothing.
    if (!header.size.isValid())
        header = PictureHeader{};
    return header;
}

PictureHeader readPictureHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readPictureHeader(file);
}
