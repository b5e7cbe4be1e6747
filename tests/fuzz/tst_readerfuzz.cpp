/*
 * Qt Test cases for the reader checks and for the settings and picture readers they cover.
 * damagedInputs runs each check over hand-written seeds and then over thousands of mutated copies,
 * and foundFaults replays inputs kept as rows. The other slots test settings lines and picture
 * drawing directly. Free helpers build the inputs: mutated edits bytes at random, utf16 and
 * imageFile encode text and images, randomIndices feeds encodeGif, and bitFieldBitmap assembles a
 * bitmap by hand. Every generator has a fixed seed, so a failing run repeats with the same bytes.
 */
#include "readerchecks.h"

#include "files/textfilecodec.h"
#include "formats/pictureheader.h"
#include "formats/scaledpicture.h"
#include "formats/settingsfile.h"
#include "support/addressspacecap.h"
#include "support/gifimage.h"
#include "support/pictures.h"
#include "support/registryexports.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

// Lets ReaderCheck be used as a QTest data column.
Q_DECLARE_METATYPE(ReaderCheck)

namespace {

// Pieces that steer each reader into its less travelled paths.
const QList<QByteArray> SharedTokens{"\r", "\n", "\r\n", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", QByteArray(1, '\0'),
                                     "\x80", "\xC3\xA9", "\xFF", "\\", "\"", " ", "\t", "=", ";", "[", "]"};

// Applies one to four edits at random positions. Each edit deletes up to 63 bytes, copies a slice
// of the input elsewhere, inserts a row token or a shared token, overwrites one byte, or
// truncates.
QByteArray mutated(const QByteArray &base, const QList<QByteArray> &tokens, QRandomGenerator &random)
{
    QByteArray bytes = base;
    for (int edits = random.bounded(1, 5); edits > 0; --edits) {
        // at may equal the size, so edits can land at the very end. length is clamped to what lies
        // after at, and is 0 there.
        const qsizetype at = random.bounded(bytes.size() + 1);
        const qsizetype length = std::min<qsizetype>(random.bounded(1, 64), bytes.size() - at);
        switch (random.bounded(6)) {
        case 0: bytes.remove(at, length); break;
        // The slice starts at its own random point, and mid stops at the end of the data, so the
        // inserted slice can be shorter than length or empty.
        case 1: bytes.insert(at, bytes.mid(random.bounded(bytes.size() + 1), length)); break;
        case 2: bytes.insert(at, tokens[random.bounded(tokens.size())]); break;
        case 3: bytes.insert(at, SharedTokens[random.bounded(SharedTokens.size())]); break;
        case 4:
            // An overwrite at the end position has no byte to change and does nothing.
            if (at < bytes.size())
                bytes[at] = char(random.bounded(256));
            break;
        // Case 5 cuts everything from at onward.
        default: bytes.truncate(at); break;
        }
    }
    return bytes;
}

// The four UTF-16 forms by byte order and mark, made by the encoder that the document check itself
// uses.
QByteArray utf16(const QString &text, bool bigEndian, bool mark)
{
    TextFileFormat format;
    using Enc = TextFileFormat::Encoding;
    format.encoding = bigEndian ? (mark ? Enc::Utf16BeBom : Enc::Utf16Be) : (mark ? Enc::Utf16LeBom : Enc::Utf16Le);
    return encodeTextFile(text, format);
}

// The file bytes the toolkit's own writer gives for the named format.
QByteArray imageFile(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Random opaque pixels (the top byte is forced to FF), converted afterwards, so the Indexed8 and
// Mono images use the toolkit's own colour reduction.
QImage randomImage(int width, int height, QImage::Format format, QRandomGenerator &random)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    return image.convertToFormat(format);
}

QByteArray randomIndices(int count, int colours, QRandomGenerator &random)
{
    // count indices below colours. From each start, advanced by 8 to 63, eight indices are then
    // set to the first one's value, leaving runs of at least eight.
    QByteArray indices(count, Qt::Uninitialized);
    for (char &index : indices)
        index = char(random.bounded(colours));
    // Runs, so that the strings of the code table grow long.
    for (qsizetype at = 0; at + 8 < indices.size(); at += random.bounded(8, 64))
        indices.replace(at, 8, QByteArray(8, indices[at]));
    return indices;
}

// Four colours. The GIF rows of picturesDrawAsWritten_data expect index 3 to draw as 0, fully
// transparent, when encodeGif is given 3 as its last argument.
const QList<QRgb> Palette{qRgb(204, 51, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 128, 255)};

// A GIF whose header claims 5000 x 4000 pixels and whose data is a few codes: 35 bytes.
QByteArray tinyGifClaimingMuch()
{
    // Three indices for a header of 20,000,000 pixels; foundFaults and
    // pictureSizeReadsOnlyTheHeader both use it.
    QByteArray gif = encodeGif(5000, 4000, QByteArray(3, '\0'), {qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return gif;
}

// A bitmap of 16 or 32 bits a pixel with bit-field masks (the alpha one too when the
// masks are four): an info header of headerSize bytes, holding the masks when it has room
// for them, else followed by them; then the pixels, one row.
QByteArray bitFieldBitmap(quint32 headerSize, int bits, const QList<quint32> &masks, const QList<quint32> &pixels)
{
    QByteArray info;
    const auto put = [](QByteArray &out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xFF));
    };
    // Little-endian fields in order: header size, width (one pixel per entry), height 1, one
    // plane, bits per pixel, then compression 3, or 6 when there are four masks. Twenty zero bytes
    // follow, making 40 bytes in all.
    put(info, headerSize, 4);
    put(info, quint32(pixels.size()), 4);
    put(info, 1, 4);
    put(info, 1, 2);
    put(info, quint32(bits), 2);
    put(info, masks.size() == 4 ? 6 : 3, 4);
    info.append(QByteArray(20, '\0'));
    QByteArray maskBytes;
    for (const quint32 mask : masks)
        put(maskBytes, mask, 4);
    // A header over 40 bytes holds the masks. leftJustified with truncation then pads or cuts it
    // to headerSize, so a 47-byte header keeps 7 mask bytes: all of red and 3 bytes of green.
    if (headerSize > 40) {
        info += maskBytes;
        maskBytes.clear();
    }
    info = info.leftJustified(headerSize, '\0', true);
    QByteArray data;
    for (const quint32 pixel : pixels)
        put(data, pixel, bits / 8);
    // Rows are padded to a multiple of 4 bytes: three 16-bit pixels take 6 bytes, padded to 8.
    data = data.leftJustified((data.size() + 3) / 4 * 4, '\0');
    // The pixels start after the 14-byte file header, the info header and any masks after it: 14 +
    // 40 + 12 = 66 for three masks after a 40-byte header.
    const quint32 offset = 14 + info.size() + maskBytes.size();
    QByteArray file("BM");
    put(file, offset + quint32(data.size()), 4);
    put(file, 0, 4);
    put(file, offset, 4);
    return file + info + maskBytes + data;
}

} // namespace

// The readers of outside files over generated and damaged inputs, each with a check that
// what it read survives the way back out; and the faults such runs found, kept found.
class TstReaderFuzz : public QObject
{
    Q_OBJECT

private slots:
    void damagedInputs_data()
    {
        // Each row gives a check, its seeds, tokens that mutated may insert, and the number of
        // mutated runs.
        QTest::addColumn<ReaderCheck>("check");
        QTest::addColumn<QList<QByteArray>>("seeds");
        QTest::addColumn<QList<QByteArray>>("tokens");
        QTest::addColumn<int>("runs");

        // The page mixes ASCII, characters beyond it, and one character that needs a surrogate
        // pair in UTF-16, with CR LF line ends.
        const QString page = QStringLiteral("<p class=\"a\">caf\u00e9 \u20ac \U0001F600</p>\r\n<br />\r\n");
        QTest::newRow("documents")
            << ReaderCheck::Document
            << QList<QByteArray>{page.toUtf8(), "\xEF\xBB\xBF" + page.toUtf8(), QByteArray("caf\xE9\r\n\x80"),
                                 utf16(page, false, true), utf16(page, true, true), utf16(page, false, false),
                                 utf16(page, true, false), QByteArray("a\nb\n"), QByteArray("a\rb\r")}
            << QList<QByteArray>{"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xC0\xAF", QByteArray("\0<", 2)}
            << 3000;
        // A comment, CR LF and LF lines, spaces around a value, escapes inside a value, a header
        // with no closing bracket, and a # line.
        const QByteArray settings("; kept\r\n[Colors]\r\nFrames=192\r\nLinks = 8388608 \r\n[Settings]\nCount=2\n"
                                  "0=a\\n\\u00e9\\s\n[Broken\n# note\n");
        QTest::newRow("settings")
            << ReaderCheck::Settings << QList<QByteArray>{settings, "\xEF\xBB\xBF" + settings}
            << QList<QByteArray>{"[Colors]", "[colors]", "\\r", "\\u12", "\\u00", "Frames=", "a=b=c", "#", "[a\\]]"}
            << 2000;
        // A comment, a parameter entity spread over lines and used in two ATTLISTs, an enumerated
        // attribute split across lines, and two character entities.
        const QByteArray dtd("<!-- PUBLIC \"-//X//DTD x//EN\"\r\n SYSTEM \"x.dtd\"\r\n-->\r\n"
                             "<!ENTITY % coreattrs \"\r\n  id ID #IMPLIED\r\n  class CDATA #IMPLIED\">\r\n"
                             "<!ELEMENT br EMPTY>\r\n<!ATTLIST br %coreattrs;>\r\n<!ELEMENT p (#PCDATA|br)*>\r\n"
                             "<!ATTLIST p\r\n  %coreattrs;\r\n  align (left|\r\n  right) #IMPLIED\r\n  >\r\n"
                             "<!ENTITY nbsp \"&#160;\">\r\n<!ENTITY lt \"&#38;#60;\">\r\n");
        QTest::newRow("DTD") << ReaderCheck::Dtd << QList<QByteArray>{dtd}
                             << QList<QByteArray>{"%coreattrs;", "<!ELEMENT ", "<!ATTLIST ", "<!ENTITY % ", ">", "(", ")"}
                             << 300;
        const QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128 MS Gothic;}}"
                             "{\\colortbl;\\red255\\green0\\blue0;}\\fs21 caf\\'e9 \\b bold\\b0\\tab\\cf1 red\\par"
                             "\\qc{\\*\\pn\\pnlvlblt}\\u8364?\\line{\\f1\\'93\\'fa}\\par}");
        QTest::newRow("RTF") << ReaderCheck::Rtf << QList<QByteArray>{rtf}
                             << QList<QByteArray>{"{", "}", "\\par", "\\tab", "\\u", "\\'", "\\bin3 ", "\\fs", "\\b0"}
                             << 500;
        // Keys under the classes root and under another root's Classes path, a quoted value with
        // escapes, hex values, a named value, a deletion, a comment and a hex line continued with
        // a backslash.
        const QString body = QStringLiteral(
            "[HKEY_CLASSES_ROOT\\CLSID\\{A1}]\r\n@=\"Al\\\\pha \\\"A\\\"\"\r\n[HKEY_CLASSES_ROOT\\CLSID\\{A1}\\Control]\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{A1}\\ProgID]\r\n@=hex(2):41,00,42,00,00,00\r\n"
            "\"Named\"=dword:00000001\r\n[-HKEY_CLASSES_ROOT\\Gone]\r\n; note\r\n@=hex:41,\\\r\n  42\r\n");
        QTest::newRow("registry exports")
            << ReaderCheck::RegistryExport << QList<QByteArray>{exportFile(body, false), exportFile(body, true)}
            << QList<QByteArray>{"[HKEY_CLASSES_ROOT\\", "@=", "hex(1):", "dword:", "\\\r\n", ",00", "]"}
            << 1000;
        // Rows of unequal length, an empty cell, a blank line, a trailing LF, and a byte that is
        // not ASCII.
        QTest::newRow("delimited tables")
            << ReaderCheck::DelimitedTable
            << QList<QByteArray>{"Name,Age\r\nAnn,32\r\nBo,,7", "a\tb\tc\n\n1\t2", "x;y;z\n", "caf\xE9 au lait"}
            << QList<QByteArray>{",", "\t", ";", " ", "\n"} << 1000;
        // A fixed seed gives the same picture seeds on every run.
        QRandomGenerator random(7411u);
        // GIFs and BMPs are drawn by checkPicture; for the JPEG and PNG seeds only the header read
        // is checked.
        QList<QByteArray> pictures{
            encodeGif(9, 7, randomIndices(63, 4, random), Palette),
            encodeGif(12, 10, randomIndices(120, 4, random), Palette, true, 1),
            imageFile(randomImage(6, 5, QImage::Format_RGB32, random), "BMP"),
            imageFile(randomImage(5, 3, QImage::Format_Indexed8, random), "BMP"),
            imageFile(randomImage(9, 4, QImage::Format_Mono, random), "BMP"),
            imageFile(randomImage(8, 8, QImage::Format_RGB32, random), "JPEG"),
            imageFile(randomImage(4, 4, QImage::Format_ARGB32, random), "PNG"),
        };
        QTest::newRow("pictures") << ReaderCheck::Picture << pictures
                                  << QList<QByteArray>{"\xFF\xD8\xFF", "\xFF\xC0\x00\x11", "!\xF9\x04", ",", "BM",
                                                       QByteArray("\xFF\xFF\xFF\x7F", 4), QByteArray(4, '\0')}
                                  << 1000;
    }
    void damagedInputs()
    {
        QFETCH(ReaderCheck, check);
        QFETCH(QList<QByteArray>, seeds);
        QFETCH(QList<QByteArray>, tokens);
        QFETCH(int, runs);
        // Every seed must pass unmutated before any mutation runs.
        for (const QByteArray &seed : std::as_const(seeds)) {
            const QString why = checkReader(check, seed);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // The seed differs per check, so each row has its own sequence, and that sequence is the
        // same on every run.
        QRandomGenerator random(20250301u + quint32(check));
        for (int run = 0; run < runs; ++run) {
            // Seeds are used in turn: run 7 over three seeds mutates seeds[1].
            const QByteArray bytes = mutated(seeds[run % seeds.size()], tokens, random);
            const QString why = checkReader(check, bytes);
            // With fixed seeds, the run number is enough to regenerate the failing input.
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(why)));
        }
    }

    // What earlier runs found, each now read and written back as it stands.
    void foundFaults_data()
    {
        QTest::addColumn<ReaderCheck>("check");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("document with two byte order marks")
            << ReaderCheck::Document << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<p>\r\n");
        QTest::newRow("settings: damaged header holding carriage returns")
            << ReaderCheck::Settings << QByteArray("[Colors]\nFrames=1\n[Col\rors\r\r\n\r\r\nx=1\r\r\n");
        QTest::newRow("settings: two byte order marks")
            << ReaderCheck::Settings << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[Colors]\nFrames=1\n");
        // Blank lines, which are not written again, before a line beginning with a mark.
        QTest::newRow("settings: blank line, then a line of two byte order marks")
            << ReaderCheck::Settings << QByteArray("\n\xEF\xBB\xBF\xEF\xBB\xBF\n[Colors]\nFrames=1\n");
        QTest::newRow("settings: blank line, then a header after two byte order marks")
            << ReaderCheck::Settings << QByteArray("\r\n\xEF\xBB\xBF\xEF\xBB\xBF[Colors]\nFrames=1\n");
        QTest::newRow("settings: a byte order mark and one blank line")
            << ReaderCheck::Settings << QByteArray("\xEF\xBB\xBF\r\n");
        QTest::newRow("picture: 35 bytes claiming 5000 x 4000") << ReaderCheck::Picture << tinyGifClaimingMuch();
        // Read three bytes past the header's end for the blue mask.
        QTest::newRow("picture: bit-field masks cut short by a header of 47 bytes")
            << ReaderCheck::Picture
            << QByteArray::fromHex("424d45000000000000003d0000002f00000002000000020000000100100003000000000000000000"
                                   "000000000000000000000000000000f80000e007000000000000000000");
    }
    void foundFaults()
    {
        QFETCH(ReaderCheck, check);
        QFETCH(QByteArray, bytes);
        // Each row must pass as it stands.
        const QString why = checkReader(check, bytes);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Lines the settings file cannot read come back byte for byte whatever is written
    // beside them: comments, junk, damaged headers (carriage returns in them too) and the
    // keys under them, after one or two byte order marks.
    void settingsKeepWhatTheyCannotRead()
    {
        // Lines that are neither headers nor key=value pairs. One of them holds CR inside it and
        // at its end, and one holds bytes that are not ASCII.
        const QList<QByteArray> junk{"; comment", "# note \\", "no separator", "[Broken", "[Col\rors\r", "\r",
                                     "\x01\x02\xFF", " [half"};
        QRandomGenerator random(9013u);
        const QByteArray mark("\xEF\xBB\xBF");
        for (int run = 0; run < 300; ++run) {
            // Zero, one or two marks at the start of the file.
            const int marks = random.bounded(3);
            QByteArray file = mark.repeated(marks);
            // Only the first mark marks the file; a second one stands in its first line, which
            // reads as if it were not there.
            const QByteArray lead = mark.repeated(std::max(marks - 1, 0));
            QList<QByteArray> kept;
            for (int line = random.bounded(1, 12); line > 0; --line) {
                // True until the first line is added, since only the marks have been written so
                // far.
                const bool first = file.size() == 3 * marks;
                QByteArray text;
                switch (random.bounded(3)) {
                case 0: text = QByteArray("[S") + QByteArray::number(random.bounded(4)) + ']'; break;
                case 1: text = QByteArray("k") + QByteArray::number(random.bounded(4)) + "=v"; break;
                default: text = junk[random.bounded(junk.size())]; break;
                }
                // In one case in four, the first line gets another mark; a junk line so marked no
                // longer matches junk and is not tracked.
                if (first && random.bounded(4) == 0)
                    text.prepend(mark); // a header or key after a mark: read as one
                // Only junk lines are tracked, because headers and keys may be rewritten. A junk
                // first line is expected with every mark past the first in front of it.
                if (junk.contains(text))
                    kept << (first ? lead : QByteArray()) + text;
                // A CR that ends a line's text is known from a line end only before CR LF.
                file += text + (random.bounded(2) || text.endsWith('\r') ? "\r\n" : "\n");
            }
            SettingsFile settings = SettingsFile::parse(file);
            // A key added to a section that may exist, and a new section, so that the writer must
            // place lines among the junk.
            settings.setValue(QStringLiteral("S1"), QStringLiteral("added"), QStringLiteral("\u00e9"));
            settings.setValue(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
            const QByteArray written = settings.serialize();
            // The output begins with the first mark exactly when the input did; for an unmarked
            // file left(0) is empty, which every array starts with.
            QVERIFY2(written.startsWith(file.left(file.startsWith("\xEF\xBB\xBF") ? 3 : 0)), written.constData());
            QList<QByteArray> lines = written.mid(file.startsWith("\xEF\xBB\xBF") ? 3 : 0).split('\n');
            // Only one CR is chopped, so a kept line that ends in CR, written with CR LF, still
            // matches: "[Col\rors\r\r" becomes "[Col\rors\r".
            for (QByteArray &line : lines) {
                if (line.endsWith('\r'))
                    line.chop(1);
            }
            for (const QByteArray &line : std::as_const(kept))
                QVERIFY2(lines.contains(line), qPrintable(QString::fromLatin1(line.toHex(' ') + " in " + file.toHex(' '))));
            // The written file must be a fixed point of parsing and writing.
            QCOMPARE(SettingsFile::parse(written).serialize(), written);
        }
    }

    // Pictures the toolkit writes, and GIFs written here, drawn at their own size give
    // every pixel back; drawn smaller, a picture of one colour stays that colour.
    void picturesDrawAsWritten_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QImage>("expected");
        QRandomGenerator random(5150u);
        // At a width of 37, every depth needs row padding: 111 bytes at 24 bits pad to 112, 37
        // bytes at 8 bits to 40, and 5 bytes at 1 bit to 8.
        for (const auto &[format, name] : {std::pair{QImage::Format_RGB32, "bitmap, 24 bits"},
                                           {QImage::Format_ARGB32, "bitmap, 32 bits"},
                                           {QImage::Format_Indexed8, "bitmap, 8 bits"},
                                           {QImage::Format_Mono, "bitmap, 1 bit"}}) {
            const QImage image = randomImage(37, 11, format, random);
            QTest::newRow(name) << imageFile(image, "BMP") << image;
        }
        for (const bool interlaced : {false, true}) {
            const int width = 53, height = 29;
            const QByteArray indices = randomIndices(width * height, 4, random);
            QImage image(width, height, QImage::Format_ARGB32);
            for (int i = 0; i < width * height; ++i)
                image.setPixel(i % width, i / width, quint8(indices[i]) == 3 ? 0u : Palette[quint8(indices[i])]);
            QTest::newRow(interlaced ? "GIF, interlaced" : "GIF")
                << encodeGif(width, height, indices, Palette, interlaced, 3) << image;
        }
        // Long strings: the code table fills and starts again.
        QByteArray runs;
        // The value changes every 7 pixels and shifts by one every 600 pixels, which is every two
        // rows.
        for (int i = 0; i < 300 * 200; ++i)
            runs += char((i / 7 + i / 600) % 4);
        QImage image(300, 200, QImage::Format_ARGB32);
        for (int i = 0; i < runs.size(); ++i)
            image.setPixel(i % 300, i / 300, Palette[quint8(runs[i])]);
        QTest::newRow("GIF whose code table fills") << encodeGif(300, 200, runs, Palette) << image;
    }
    void picturesDrawAsWritten()
    {
        QFETCH(QByteArray, file);
        QFETCH(QImage, expected);
        QBuffer device(&file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        const PictureHeader header = readPictureHeader(device);
        QVERIFY(header.isValid());
        QCOMPARE(header.size, expected.size());
        const QImage drawn = readScaledPicture(device, header, header.size);
        // Both sides are converted to ARGB32, so the drawn image may come back in any format.
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));

        // 20,000 pixels of index 1 drawn at a tenth of the size in each direction: every pixel
        // must stay Palette[1].
        const QByteArray uniform = encodeGif(200, 100, QByteArray(200 * 100, '\1'), Palette);
        // The buffer is only opened for reading, so the const_cast never leads to a write.
        QBuffer one(const_cast<QByteArray *>(&uniform));
        QVERIFY(one.open(QIODevice::ReadOnly));
        const QImage small = readScaledPicture(one, readPictureHeader(one), QSize(20, 10));
        QCOMPARE(small.size(), QSize(20, 10));
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x)
                QCOMPARE(small.pixel(x, y), Palette[1]);
        }
    }

    // Bit-field masks are read where the header's size puts them: after a header of 40 bytes,
    // inside a longer one. A header with room for some of the masks but not all three is no
    // picture, and nothing past it is read as masks.
    void bitFieldMasksComeFromTheirPlace_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QRgb>>("expected"); // empty: no picture
        // 5-6-5 masks and three pixels each filling one mask completely, drawn as pure red, green
        // and blue.
        const QList<quint32> rgb565{0xF800, 0x07E0, 0x001F};
        const QList<quint32> pixels565{0xF800, 0x07E0, 0x001F};
        const QList<QRgb> primaries{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        QTest::newRow("masks after a header of 40 bytes") << bitFieldBitmap(40, 16, rgb565, pixels565) << primaries;
        QTest::newRow("masks in a header of 52 bytes") << bitFieldBitmap(52, 16, rgb565, pixels565) << primaries;
        QTest::newRow("masks in a header of 108 bytes") << bitFieldBitmap(108, 16, rgb565, pixels565) << primaries;
        QTest::newRow("alpha mask in a header of 56 bytes")
            << bitFieldBitmap(56, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {0x80FF0000, 0xFF00FF00})
            << QList<QRgb>{qRgba(255, 0, 0, 128), qRgb(0, 255, 0)};
        // Sizes between 40 and 52, which hold part of the 12 mask bytes: 41 holds one byte of red,
        // 51 all but one byte of blue.
        for (const quint32 size : {41u, 47u, 51u})
            QTest::addRow("header of %u bytes, the masks cut short", size)
                << bitFieldBitmap(size, 16, rgb565, pixels565) << QList<QRgb>{};
        // Cut to 62 bytes, the file holds only two of the three masks after a 40-byte header.
        QTest::newRow("masks after a header of 40 bytes, cut off by the file's end")
            << bitFieldBitmap(40, 16, rgb565, {}).left(14 + 40 + 8) << QList<QRgb>{};
    }
    void bitFieldMasksComeFromTheirPlace()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QRgb>, expected);
        QBuffer device(&file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        const PictureHeader header = readPictureHeader(device);
        // An invalid header gives a null image without drawing.
        const QImage drawn = header.isValid() ? readScaledPicture(device, header, header.size) : QImage();
        if (expected.isEmpty()) {
            QVERIFY(drawn.isNull());
            return;
        }
        // One row, as wide as the number of expected colours.
        QCOMPARE(drawn.size(), QSize(int(expected.size()), 1));
        const QImage argb = drawn.convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < expected.size(); ++x)
            QCOMPARE(argb.pixel(x, 0), expected[x]);
    }

    // The size comes from the header, which is read, while the picture after it is not:
    // the same few bytes for a picture of any size. A small file claiming a huge picture is
    // drawn from what it holds.
    void pictureSizeReadsOnlyTheHeader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mostBytesRead");
        // Each file is followed by a mebibyte, 1048576 bytes, so any read past the header would
        // exceed the row's limit.
        const QByteArray filler(1 << 20, '\x5A');
        QTest::newRow("GIF of 9000 x 9000") << encodeGif(9000, 9000, QByteArray(9000, '\0'), Palette) + filler
                                            << QSize(9000, 9000) << 32;
        QTest::newRow("GIF claiming 5000 x 4000, 35 bytes") << tinyGifClaimingMuch() << QSize(5000, 4000) << 32;
        QTest::newRow("bitmap of 7000 x 5000") << monoBitmap(7000, 5000, 0) + filler << QSize(7000, 5000) << 40;
        // The frame header after a megabyte of metadata: passed over, not read.
        QByteArray jpeg("\xFF\xD8");
        // Each segment's length field, 0xFFFF, counts its own two bytes plus the 0xFFFD that
        // follow. A reader following the lengths therefore passes over 16 × 65535 bytes by seeking
        // rather than reading.
        for (int i = 0; i < 16; ++i)
            jpeg += QByteArray("\xFF\xE1\xFF\xFF", 4) + QByteArray(0xFFFD, '\0');
        // The frame header's height and width fields give the size the row expects.
        jpeg += QByteArray("\xFF\xC0\x00\x11\x08\x17\x70\x1F\x40", 9) + filler;
        QTest::newRow("JPEG of 8000 x 6000") << jpeg << QSize(8000, 6000) << 200;
    }
    void pictureSizeReadsOnlyTheHeader()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, size);
        QFETCH(int, mostBytesRead);
        struct Counting : QBuffer
        {
            using QBuffer::QBuffer;
            qint64 bytesRead = 0;
            // Counts only what readData returns, like CountingBuffer, clamping -1 to 0.
            qint64 readData(char *data, qint64 maxSize) override
            {
                const qint64 n = QBuffer::readData(data, maxSize);
                bytesRead += std::max<qint64>(n, 0);
                return n;
            }
        } device(&file);
        // Unbuffered, so that QIODevice does not read ahead and inflate the count.
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const PictureHeader header = readPictureHeader(device);
        QCOMPARE(header.size, size);
        QVERIFY2(device.bytesRead <= mostBytesRead, qPrintable(QString::number(device.bytesRead)));

        // GIF and bitmap rows are also drawn at a size fitting 125 x 100: 9000 x 9000 gives 100 x
        // 100, 7000 x 5000 gives 125 x 89 (125 × 5000 / 7000, truncated), and 5000 x 4000 gives
        // 125 x 100.
        if (header.format != PictureFormat::Jpeg) {
            const QSize thumbnail = size.scaled(QSize(125, 100), Qt::KeepAspectRatio);
            QCOMPARE(readScaledPicture(device, header, thumbnail).size(), thumbnail);
        }
    }

    // Drawn at a small size, a picture whose header claims hundreds of millions of pixels
    // takes memory for the small size only.
    void drawingTakesWhatTheSizeShownNeeds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("shown");
        // Widths and heights of 200,000,000 against a shown size of 120.
        QTest::newRow("bitmap 200000000 wide") << monoBitmap(200000000, 1, 64) << QSize(120, 1);
        QTest::newRow("bitmap 200000000 high") << monoBitmap(1, 200000000, 64) << QSize(1, 120);
        QTest::newRow("GIF 65535 x 4000") << encodeGif(65535, 4000, QByteArray(70000, '\1'), Palette) << QSize(120, 7);
    }
    void drawingTakesWhatTheSizeShownNeeds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, shown);
        QBuffer device(&file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        const PictureHeader header = readPictureHeader(device);
        QVERIFY(header.isValid());
        // The header is read before the cap. The cap gets 64 << 20, that is 67108864, and must
        // report capped() before drawing starts.
        AddressSpaceCap cap(rlim_t(64) << 20);
        QVERIFY(cap.capped());
        QCOMPARE(readScaledPicture(device, header, shown).size(), shown);
    }
};

// Runs the slots with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstReaderFuzz)
#include "tst_readerfuzz.moc"
