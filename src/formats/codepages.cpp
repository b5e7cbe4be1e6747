#include "codepages.h"

#include "files/textfilecodec.h"

#include <QHash>
#include <QStringDecoder>

#include <memory>

namespace CodePages {

int forCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0: return 1252;     // ANSI
    case 77: return 10000;   // Macintosh Roman
    case 128: return 932;    // Japanese
    case 129: return 949;    // Korean
    case 130: return 1361;   // Korean (Johab)
    case 134: return 936;    // Simplified Chinese
    case 136: return 950;    // Traditional Chinese
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Central European
    case 254: return 437;    // PC 437
    case 255: return 850;    // OEM
    default: return documentCodePage; // 1 (default), 2 (symbol) and the unknown
    }
}

bool isLeadByte(int codePage, unsigned char byte)
{
    switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    case 1361: return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
    default: return false;
    }
}

namespace {

QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

// One decoder per code page met, for the life of the program; reset before each use.
QStringDecoder *decoderFor(int codePage)
{
    thread_local QHash<int, std::shared_ptr<QStringDecoder>> decoders;
    auto it = decoders.find(codePage);
    if (it == decoders.end()) {
        auto decoder = std::make_shared<QStringDecoder>(decoderName(codePage).constData());
        it = decoders.insert(codePage, decoder->isValid() ? decoder : nullptr);
    }
    return it->get();
}

} // namespace

QString decode(int codePage, QByteArrayView bytes)
{
    if (codePage != Windows1252) {
        if (QStringDecoder *decoder = decoderFor(codePage)) {
            decoder->resetState();
            return decoder->decode(bytes);
        }
    }
    return decodeCp1252(bytes);
}

} // namespace CodePages
