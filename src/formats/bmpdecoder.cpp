/*
 * Reads a BMP picture into a PictureSampler's grid, whose cells take the pixels at source rows and
 * columns the sampler chooses. readHeaders parses the file and info headers, any bit masks and the
 * palette in stream order; decodeBmp then checks the size against the sampler's canvas. Plain and
 * bit-field pixels go to decodePlain, which seeks to just the stored rows the grid takes; RLE8 and
 * RLE4 data go to decodeRunLength, which walks every run. Both stop quietly where the data breaks
 * off.
 */
#include "picturedecoders.h"

#include "picturesampler.h"

#include <QIODevice>

#include <array>
#include <bit>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

enum Compression : quint32 { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// Least significant byte first: bytes 36 00 00 00 give 54. Callers read only within bytes they
// have checked.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// One colour component held under a mask, brought to eight bits.
struct Channel
{
    quint32 mask = 0;
    int shift = 0;
    quint32 top = 0; // the component's largest value

    // Mask 0x7C00 gives shift 10 and top 31.
    explicit Channel(quint32 m = 0) : mask(m)
    {
        if (mask) {
            shift = std::countr_zero(mask);
            top = mask >> shift;
        }
    }
    // Scaled in 64 bits, since a 32-bit component times 255 overflows: 16 of top 31 gives 131. A
    // zero mask gives absent, which packed sets to 255 for alpha, so a picture without an alpha
    // mask is opaque.
    int operator()(quint32 pixel, int absent) const
    {
        return top ? int(quint64((pixel & mask) >> shift) * 255 / top) : absent;
    }
};

struct Bitmap
{
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = Plain;
    Channel red, green, blue, alpha;
    std::vector<QRgb> palette;

    QRgb colour(quint32 index) const { return index < palette.size() ? palette[index] : qRgb(0, 0, 0); }
    QRgb packed(quint32 pixel) const
    {
        return qRgba(red(pixel, 0), green(pixel, 0), blue(pixel, 0), alpha(pixel, 255));
    }
    // The canvas row a stored row shows as, and the other way round.
    int canvasRow(int stored) const { return topDown ? stored : height - 1 - stored; }
};

std::optional<Bitmap> readHeaders(QIODevice &device, qint64 &dataOffset)
{
    // The 14-byte file header plus the info header's own size field, which info then leaves out.
    const QByteArray file = device.read(18);
    if (file.size() != 18 || !file.startsWith("BM"))
        return std::nullopt;
    dataOffset = littleEndian(file, 10, 4);
    const quint32 headerSize = littleEndian(file, 14, 4);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 4096))
        return std::nullopt;
    const QByteArray info = device.read(headerSize - 4);
    if (info.size() != qsizetype(headerSize - 4))
        return std::nullopt;

    Bitmap bmp;
    int paletteEntry = 4;
    quint32 colours = 0;
    // The 12-byte core header holds 16-bit width, height and bit count, and three-byte palette
    // entries.
    if (headerSize == 12) {
        bmp.width = int(littleEndian(info, 0, 2));
        bmp.height = int(littleEndian(info, 2, 2));
        bmp.bits = int(littleEndian(info, 6, 2));
        paletteEntry = 3;
    } else {
        bmp.width = qint32(littleEndian(info, 0, 4));
        const auto height = qint32(littleEndian(info, 4, 4));
        // std::abs of the smallest qint32 would overflow; a negative height marks rows stored top
        // down.
        if (height == std::numeric_limits<qint32>::min())
            return std::nullopt;
        bmp.topDown = height < 0;
        bmp.height = std::abs(height);
        bmp.bits = int(littleEndian(info, 10, 2));
        bmp.compression = littleEndian(info, 12, 4);
        colours = littleEndian(info, 28, 4);
    }
    if (bmp.width <= 0 || bmp.height <= 0)
        return std::nullopt;

    switch (bmp.compression) {
    case Plain:
        // Without masks, 16 bits mean 5-5-5 and 24 or 32 bits 8-8-8 with no alpha; otherwise only
        // the palette depths 1, 4 and 8 pass.
        if (bmp.bits == 16)
            bmp.red = Channel(0x7C00), bmp.green = Channel(0x03E0), bmp.blue = Channel(0x001F);
        else if (bmp.bits == 24 || bmp.bits == 32)
            bmp.red = Channel(0xFF0000), bmp.green = Channel(0xFF00), bmp.blue = Channel(0xFF);
        else if (bmp.bits != 1 && bmp.bits != 4 && bmp.bits != 8)
            return std::nullopt;
        break;
    case BitFields:
    case AlphaBitFields: {
        if (bmp.bits != 16 && bmp.bits != 32)
            return std::nullopt;
        // The masks follow a short header, and are part of a longer one. A header longer
        // than the short one that stops before its three masks end is no bitmap.
        const QByteArray masks = headerSize == 40 ? device.read(bmp.compression == AlphaBitFields ? 16 : 12)
                                                  : info.mid(36, 16);
        if (masks.size() < 12)
            return std::nullopt;
        bmp.red = Channel(littleEndian(masks, 0, 4));
        bmp.green = Channel(littleEndian(masks, 4, 4));
        bmp.blue = Channel(littleEndian(masks, 8, 4));
        // Alpha is taken only when its four bytes were read and the header holds it (56 bytes or
        // more) or the compression names it.
        if (masks.size() >= 16 && (headerSize >= 56 || bmp.compression == AlphaBitFields))
            bmp.alpha = Channel(littleEndian(masks, 12, 4));
        break;
    }
    case Rle8:
    case Rle4:
        if (bmp.bits != (bmp.compression == Rle8 ? 8 : 4) || bmp.topDown)
            return std::nullopt;
        break;
    default:
        return std::nullopt; // pictures held as JPEG or PNG inside a bitmap
    }

    // A colour count of zero or above 2^bits means all 2^bits entries; a short read keeps the
    // whole entries read, stored blue, green, red, and pixels past them show black.
    if (bmp.bits <= 8) {
        const quint32 most = 1u << bmp.bits;
        const quint32 entries = colours == 0 || colours > most ? most : colours;
        const QByteArray table = device.read(qint64(entries) * paletteEntry);
        for (qsizetype i = 0; i + paletteEntry <= table.size(); i += paletteEntry)
            bmp.palette.push_back(qRgb(quint8(table[i + 2]), quint8(table[i + 1]), quint8(table[i])));
    }
    return bmp;
}

// Rows stored as they are: only the rows the grid takes are read, in the order they are
// stored.
void decodePlain(QIODevice &device, qint64 dataOffset, const Bitmap &bmp, PictureSampler &sampler)
{
    // Rows are padded to four bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes, three
    // of them padding.
    const qint64 stride = ((qint64(bmp.width) * bmp.bits + 31) / 32) * 4;
    if (stride > device.size())
        return; // not one whole row: the header's width is no truth
    const int gridWidth = sampler.gridWidth();
    const int gridHeight = sampler.gridHeight();
    QByteArray line;
    for (int i = 0; i < gridHeight; ++i) {
        // For bottom-up rows the grid is walked from its last row, since stored row 0 is the
        // canvas's bottom row.
        const int gridRow = bmp.topDown ? i : gridHeight - 1 - i;
        const int stored = bmp.canvasRow(sampler.sourceRow(gridRow));
        const qint64 at = dataOffset + stored * stride;
        if (at + stride > device.size() || !device.seek(at))
            return; // the data breaks off
        line = device.read(stride);
        if (line.size() != stride)
            return;
        const auto *bytes = reinterpret_cast<const quint8 *>(line.constData());
        QRgb *out = sampler.gridLine(gridRow);
        for (int column = 0; column < gridWidth; ++column) {
            const int x = sampler.sourceColumn(column);
            // Pixels pack most significant first: at 4 bits, x 5 is bit 20, byte 2, shift 0, the
            // low nibble.
            const qint64 bit = qint64(x) * bmp.bits;
            const quint8 *p = bytes + bit / 8;
            switch (bmp.bits) {
            case 1: out[column] = bmp.colour((*p >> (7 - bit % 8)) & 1); break;
            case 4: out[column] = bmp.colour((*p >> (4 - bit % 8)) & 15); break;
            case 8: out[column] = bmp.colour(*p); break;
            case 16: out[column] = bmp.packed(quint32(p[0] | (p[1] << 8))); break;
            case 24: out[column] = bmp.packed(quint32(p[0] | (p[1] << 8) | (p[2] << 16))); break;
            default:
                out[column] = bmp.packed(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16)
                                         | (quint32(p[3]) << 24));
                break;
            }
        }
    }
}

// Runs of one index, and absolute runs, from the bottom row up; pixels the data skips
// stay transparent.
void decodeRunLength(QIODevice &device, qint64 dataOffset, const Bitmap &bmp, PictureSampler &sampler)
{
    if (dataOffset > device.size() || !device.seek(dataOffset))
        return;
    const bool nibbles = bmp.compression == Rle4;
    int x = 0;
    int stored = 0;
    // Pixels outside the picture or without a grid cell (negative row or column) are skipped, but
    // x still advances so later pixels keep their place.
    const auto put = [&](quint8 index) {
        if (x < bmp.width && stored < bmp.height) {
            const int gridRow = sampler.row(bmp.canvasRow(stored));
            const int column = sampler.column(x);
            if (gridRow >= 0 && column >= 0)
                sampler.set(column, gridRow, bmp.colour(index));
        }
        ++x;
    };
    char pair[2];
    while (stored < bmp.height && device.read(pair, 2) == 2) {
        const int count = quint8(pair[0]);
        const quint8 value = quint8(pair[1]);
        // Count copies of value, cut at the width; RLE4 alternates nibbles high first, so count 3
        // of 0x12 gives 1, 2, 1.
        if (count > 0) {
            for (int i = 0; i < count && x < bmp.width; ++i)
                put(nibbles ? ((i % 2) ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++stored;
        } else if (value == 1) { // end of picture
            return;
        } else if (value == 2) { // move right and up
            char delta[2];
            if (device.read(delta, 2) != 2)
                return;
            x += quint8(delta[0]);
            stored += quint8(delta[1]);
        } else { // value pixels as they stand, padded to a whole word
            // RLE4 packs two pixels a byte: 5 pixels take 3 bytes, read as 4 to keep the run
            // word-aligned.
            const int bytes = nibbles ? (value + 1) / 2 : value;
            const QByteArray run = device.read(bytes + (bytes % 2));
            if (run.size() < bytes)
                return;
            for (int i = 0; i < value; ++i) {
                const quint8 byte = quint8(run[nibbles ? i / 2 : i]);
                put(nibbles ? ((i % 2) ? byte & 15 : byte >> 4) : byte);
            }
        }
    }
}

} // namespace

bool decodeBmp(QIODevice &device, PictureSampler &sampler)
{
    if (sampler.isNull() || !device.seek(0))
        return false;
    qint64 dataOffset = 0;
    const std::optional<Bitmap> bmp = readHeaders(device, dataOffset);
    // The sampler must already be set up for this picture's size.
    if (!bmp || QSize(bmp->width, bmp->height) != sampler.canvas())
        return false;
    if (bmp->compression == Rle8 || bmp->compression == Rle4)
        decodeRunLength(device, dataOffset, *bmp, sampler);
    else
        decodePlain(device, dataOffset, *bmp, sampler);
    // True once the headers are accepted, even when the pixel data breaks off early.
    return true;
}
