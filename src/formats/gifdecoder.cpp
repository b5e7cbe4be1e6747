/*
 * Decodes the first image of a GIF into a PictureSampler, one pixel at a time. decodeGif reads the
 * header and the global colour table, then walks the blocks. Each extension is read through
 * SubBlocks and skipped, and a graphic control extension leaves its transparent index for the
 * image that follows. The first image descriptor becomes an Image, which goes with its data to
 * decodePixels. decodePixels unpacks the LZW codes, and RowOrder says which canvas row each image
 * row lands on.
 */
#include "picturedecoders.h"

#include "picturesampler.h"

#include <QIODevice>

#include <algorithm>
#include <array>

namespace {

// The most codes a 12-bit LZW code can name; the dictionary tables are sized to it.
constexpr int MaxCodes = 4096;

// The bytes 0x40, 0x01 give 320; the caller keeps at + 1 inside bytes.
int word(const QByteArray &bytes, int at)
{
    return quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8);
}

// A colour table of 2 to 256 entries.
bool readColourTable(QIODevice &device, quint8 flags, std::array<QRgb, 256> &table)
{
    // The low three bits n give 2^(n+1) entries: 0 gives 2 and 7 gives 256, so the count never
    // passes the table; entries past it keep what table held.
    const int entries = 2 << (flags & 7);
    const QByteArray bytes = device.read(3 * entries);
    if (bytes.size() != 3 * entries)
        return false;
    for (int i = 0; i < entries; ++i)
        table[size_t(i)] = qRgb(quint8(bytes[3 * i]), quint8(bytes[3 * i + 1]), quint8(bytes[3 * i + 2]));
    return true;
}

// The bytes of the data sub-blocks that follow, one block at a time.
class SubBlocks
{
public:
    explicit SubBlocks(QIODevice &device) : m_device(device) {}

    // -1 at the end block, or when the data breaks off.
    int next()
    {
        // Also true before the first call, when both are zero, so the first byte read is a length.
        if (m_at == m_block.size()) {
            char length = 0;
            // Once ended, no more is read from the device, so whatever follows the end block stays
            // for the caller.
            if (m_ended || !m_device.getChar(&length) || length == 0) {
                m_ended = true;
                return -1;
            }
            // A block cut short is used for the bytes it got; only a block with none ends the
            // data.
            m_block = m_device.read(quint8(length));
            m_at = 0;
            if (m_block.isEmpty()) {
                m_ended = true;
                return -1;
            }
        }
        return quint8(m_block[m_at++]);
    }
    bool skipAll()
    {
        while (next() >= 0) {
        }
        return true;
    }

private:
    QIODevice &m_device;
    QByteArray m_block;
    qsizetype m_at = 0;
    bool m_ended = false;
};

// Where the rows of an image arrive: in order, or in the four passes of an interlaced one.
class RowOrder
{
public:
    RowOrder(int height, bool interlaced) : m_height(height), m_interlaced(interlaced) {}

    int row() const { return m_row; }
    bool done() const { return m_row >= m_height; }
    void advance()
    {
        // For a height of 5 the rows come as 0, then 4, then 2, then 1 and 3.
        static constexpr int starts[] = {0, 4, 2, 1};
        static constexpr int steps[] = {8, 8, 4, 2};
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        m_row += steps[m_pass];
        while (m_row >= m_height && m_pass < 3) {
            ++m_pass;
            m_row = starts[m_pass];
        }
        // m_row set to m_height makes done() hold after the last pass.
        if (m_row >= m_height)
            m_row = m_height; // done
    }

private:
    int m_height;
    bool m_interlaced;
    int m_pass = 0;
    int m_row = 0;
};

// colours points at a table that must outlive the decoding.
struct Image
{
    int left, top, width, height;
    bool interlaced;
    const std::array<QRgb, 256> *colours;
    int transparent; // -1 for none
};

// The image's LZW codes, each pixel handed to the sampler where it stands on the canvas.
void decodePixels(SubBlocks &data, int minimumCodeSize, const Image &image, PictureSampler &sampler)
{
    // With a minimum code size of 8, clear is 256, end is 257, the first free code is 258 and
    // codes start 9 bits wide.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::array<quint16, MaxCodes> prefix{};
    std::array<quint8, MaxCodes> suffix{};
    // Bytes are pushed last first and popped in order; the extra place holds the added first byte
    // of a code not yet defined.
    std::array<quint8, MaxCodes + 1> stack{};
    for (int i = 0; i < clear; ++i)
        suffix[size_t(i)] = quint8(i);

    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    quint8 first = 0;
    quint32 bits = 0;
    int bitCount = 0;

    const QSize canvas = sampler.canvas();
    // Rows below the canvas show nothing: an image in order may stop there. Whatever its
    // claims, an image takes no more work than a few times the canvas it stands on.
    const int shownRows = image.interlaced ? image.height : std::clamp(canvas.height() - image.top, 0, image.height);
    // On a 100 by 100 canvas this is 44096; each pixel decoded spends one, shown or not.
    qint64 budget = 4 * qint64(canvas.width()) * canvas.height() + MaxCodes;
    RowOrder rows(shownRows, image.interlaced);
    int x = 0;
    int gridRow = -1;
    const auto startRow = [&] {
        const int y = image.top + rows.row();
        gridRow = y < canvas.height() ? sampler.row(y) : -1;
    };
    startRow();
    const auto put = [&](quint8 index) {
        --budget;
        if (gridRow >= 0) {
            const int canvasX = image.left + x;
            const int column = canvasX < canvas.width() ? sampler.column(canvasX) : -1;
            if (column >= 0 && index != image.transparent)
                sampler.set(column, gridRow, (*image.colours)[index]);
        }
        if (++x == image.width) {
            x = 0;
            rows.advance();
            if (!rows.done())
                startRow();
        }
    };

    while (!rows.done() && budget > 0) {
        // Codes are packed low bit first and may span bytes.
        while (bitCount < codeSize) {
            const int byte = data.next();
            if (byte < 0)
                return;
            bits |= quint32(byte) << bitCount;
            bitCount += 8;
        }
        int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        // Old entries are not erased; they are written over as codes are defined again.
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            return;
        // The first code after a clear, or at the start, is a single index and defines nothing.
        if (previous < 0) {
            if (code >= clear)
                return; // no string to start from
            first = quint8(code);
            put(first);
            previous = code;
            continue;
        }
        const int incoming = code;
        size_t depth = 0;
        // A code equal to next is the one this step defines: the previous string followed by its
        // own first byte, which first still holds.
        if (code >= next) {
            if (code > next)
                return; // a code not yet defined
            stack[depth++] = first;
            code = previous;
        }
        while (code >= clear) {
            stack[depth++] = suffix[size_t(code)];
            code = prefix[size_t(code)];
        }
        first = quint8(code);
        stack[depth++] = first;
        // The new entry is the previous string plus this one's first byte. With 9-bit codes the
        // width becomes 10 when next reaches 512, and it stops at 12. Once next reaches 4096, no
        // entry is added until a clear.
        if (next < MaxCodes) {
            prefix[size_t(next)] = quint16(previous);
            suffix[size_t(next)] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = incoming;
        // Pixels past the last row are dropped. The budget is checked only between codes, so the
        // string in hand is finished.
        while (depth > 0 && !rows.done())
            put(stack[--depth]);
    }
}

} // namespace

bool decodeGif(QIODevice &device, PictureSampler &sampler)
{
    if (sampler.isNull() || !device.seek(0))
        return false;
    const QByteArray header = device.read(13);
    // The signature, the logical screen's size, and its flags at index 10.
    if (header.size() != 13 || !(header.startsWith("GIF87a") || header.startsWith("GIF89a")))
        return false;
    std::array<QRgb, 256> global{};
    const quint8 screenFlags = quint8(header[10]);
    if ((screenFlags & 0x80) && !readColourTable(device, screenFlags, global))
        return false;

    // Carried from the latest graphic control extension to the image, since the loop ends at the
    // first image.
    int transparent = -1;
    for (;;) {
        char introducer = 0;
        if (!device.getChar(&introducer))
            return false;
        if (introducer == '!') {
            char label = 0;
            if (!device.getChar(&label))
                return false;
            SubBlocks blocks(device);
            // A graphic control extension names the transparent colour of the next image.
            if (quint8(label) == 0xF9) {
                // Packed flags, two delay bytes, then the transparent index; bit 0 of the flags
                // makes the index count. Data that breaks off leaves -1 and no transparency.
                int fields[4] = {};
                for (int &field : fields)
                    field = blocks.next();
                if (fields[3] >= 0 && (fields[0] & 1))
                    transparent = fields[3];
            }
            blocks.skipAll();
        } else if (introducer == ',') {
            const QByteArray descriptor = device.read(9);
            if (descriptor.size() != 9)
                return false;
            const quint8 flags = quint8(descriptor[8]);
            std::array<QRgb, 256> local{};
            if ((flags & 0x80) && !readColourTable(device, flags, local))
                return false;
            char codeSize = 0;
            // A size of 1 to 11 keeps the first code width at 12 bits or less, and the clear and
            // end codes inside the tables.
            if (!device.getChar(&codeSize) || codeSize < 1 || codeSize > 11)
                return false;
            // Bit 0x40 marks interlacing. local lives until decodePixels returns.
            const Image image{word(descriptor, 0), word(descriptor, 2), word(descriptor, 4), word(descriptor, 6),
                              (flags & 0x40) != 0, (flags & 0x80) ? &local : &global, transparent};
            // An image of no area decodes nothing but still counts as found.
            if (image.width > 0 && image.height > 0) {
                SubBlocks data(device);
                decodePixels(data, codeSize, image, sampler);
            }
            return true;
        } else {
            return false; // the trailer, or no GIF block: no image at all
        }
    }
}
