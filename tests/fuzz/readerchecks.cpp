/*
 * Runs the round-trip checks behind ReaderCheck. Each check runs one reader over arbitrary bytes,
 * writes what it read back out (with the program's writer or with an exporter built here), reads
 * that again, and compares. It returns a message when the results disagree, quoting at most the
 * first 200 bytes in hex, and an empty string otherwise. checkReader only dispatches on the enum.
 * The helpers in the anonymous namespace supply what the checks compare: a line-end count for
 * documents, a fixed grid of settings lookups, a depth-bounded walk and re-export of a
 * MemoryKeyStore, and a buffer that counts the bytes read. Each check builds its own stores and
 * buffers, so calls share no state.
 */
#include "readerchecks.h"

#include "files/textfilecodec.h"
#include "formats/delimitedtable.h"
#include "formats/dtdreader.h"
#include "formats/entityreader.h"
#include "formats/memorykeystore.h"
#include "formats/pictureheader.h"
#include "formats/registryexport.h"
#include "formats/rtfreader.h"
#include "formats/rtfwriter.h"
#include "formats/scaledpicture.h"
#include "formats/settingsfile.h"
#include "formats/textconverters.h"

#include <QBuffer>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

// Hex pairs separated by spaces keep control bytes and NULs visible in a failure message, and the
// 200-byte cut keeps the message short: "a\r" gives "61 0d".
QString shown(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 200)).toByteArray().toHex(' '));
}

// --- documents ---------------------------------------------------------------------------

// How many kinds of line end (CR LF, lone CR, lone LF) the file's text holds, counted on
// its code units without the decoder's help.
int lineEndKinds(QByteArrayView bytes, TextFileFormat::Encoding encoding)
{
    using Enc = TextFileFormat::Encoding;
    // Where the code units start and how wide they are. The UTF-8 mark skips 3 bytes, and a UTF-16
    // mark skips 2 with 2-byte units. UTF-16 without a mark starts at 0 with 2-byte units. Any
    // other encoding is read as single bytes from the start.
    qsizetype start = 0;
    int unit = 1;
    bool bigEndian = false;
    switch (encoding) {
    case Enc::Utf8Bom: start = 3; break;
    case Enc::Utf16LeBom: start = 2, unit = 2; break;
    case Enc::Utf16BeBom: start = 2, unit = 2, bigEndian = true; break;
    case Enc::Utf16Le: unit = 2; break;
    case Enc::Utf16Be: unit = 2, bigEndian = true; break;
    default: break;
    }
    // The integer division drops an odd trailing byte of UTF-16, so at() reads p + 1 only where
    // that byte exists.
    const qsizetype units = (bytes.size() - start) / unit;
    const auto at = [&](qsizetype i) -> char16_t {
        const qsizetype p = start + i * unit;
        if (unit == 1)
            return char16_t(quint8(bytes[p]));
        const quint8 a = quint8(bytes[p]), b = quint8(bytes[p + 1]);
        // Little-endian puts the low byte first: bytes 0D 00 give u'\r', while as big-endian they
        // would give 0D00.
        return bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
    };
    bool crlf = false, cr = false, lf = false;
    for (qsizetype i = 0; i < units; ++i) {
        if (at(i) == u'\r') {
            // CR LF is taken as one pair and its LF skipped, so the LF is not also counted as a
            // lone LF: "a\r\nb\n" gives the CR LF kind and the LF kind, two in all.
            if (i + 1 < units && at(i + 1) == u'\n') {
                crlf = true;
                ++i;
            } else {
                cr = true;
            }
        } else if (at(i) == u'\n') {
            lf = true;
        }
    }
    // Between 0 (no line end at all) and 3 (all three kinds mixed).
    return int(crlf) + int(cr) + int(lf);
}

// --- settings ----------------------------------------------------------------------------

const QStringList ProbeSections{"Colors", "colors", "Settings", "a", "[x]", "", " s "};
// Probe names in differing case, empty, padded with spaces, or holding characters the file syntax
// uses. probedValues looks up every section against every key, 7 × 7 = 49 lookups, so a comparison
// of two readings also covers names that cannot be written as they stand.
const QStringList ProbeKeys{"Frames", "FRAMES", "Count", "0", "k", "", "a=b"};

// Whether bytes has line ends, all of them CR LF.
bool onlyCrLfLineEnds(QByteArrayView bytes)
{
    // Counting LF and CR LF separately: the counts are equal only when every LF follows a CR.
    // "a\r\nb\n" has 2 LF and 1 CR LF, so the function gives false; bytes with no LF also give
    // false.
    const qsizetype lineFeeds = bytes.count('\n');
    return lineFeeds > 0 && bytes.count("\r\n") == lineFeeds;
}

// One entry per probe pair, in a fixed order, so two files compare equal exactly when every lookup
// gives the same answer. The "=" prefix keeps an empty value apart from "absent".
QStringList probedValues(const SettingsFile &file)
{
    QStringList values;
    for (const QString &section : ProbeSections) {
        for (const QString &key : ProbeKeys) {
            const QString *value = file.value(section, key);
            values << (value ? u'=' + *value : QStringLiteral("absent"));
        }
    }
    return values;
}

// --- registry exports --------------------------------------------------------------------

struct ExportedKey
{
    // Backslash-joined names from ClassesRoot down to this key; the root itself is never listed.
    QString path;
    // The key's default value, or nullopt when defaultValue gives none; described() and exported()
    // keep these two cases apart.
    std::optional<QString> value;
};

// Depth-first and preorder: each child is recorded before its subkeys. Subkey names are enumerated
// by index until subkeyName gives nothing. Past depth 64 the walk stops, so at most 65 levels
// below the root are listed and a deeply nested store cannot exhaust the stack. Each handle is
// closed after its subtree, which checkRegistryExport confirms through openHandles().
void walk(MemoryKeyStore &store, KeyStore::Handle key, const QString &path, std::vector<ExportedKey> &keys,
          int depth)
{
    if (depth > 64)
        return;
    for (int index = 0;; ++index) {
        const std::optional<QString> name = store.subkeyName(key, index);
        if (!name)
            break;
        // Top-level names get no leading backslash: "CLSID", then "CLSID\{A1}".
        const QString childPath = path.isEmpty() ? *name : path + u'\\' + *name;
        const KeyStore::Handle child = store.openKey(key, *name);
        // A name that fails to open is skipped with its whole subtree; the index still advances to
        // the next name.
        if (child == KeyStore::NoKey)
            continue;
        keys.push_back({childPath, store.defaultValue(child)});
        walk(store, child, childPath, keys, depth + 1);
        store.closeKey(child);
    }
}

std::vector<ExportedKey> keysOf(MemoryKeyStore &store)
{
    std::vector<ExportedKey> keys;
    walk(store, KeyStore::ClassesRoot, QString(), keys, 0);
    return keys;
}

// One tab-separated line per key in walk order, with "=" before a value or "none" without one, so
// an empty default still differs from no default.
QStringList described(const std::vector<ExportedKey> &keys)
{
    QStringList lines;
    for (const ExportedKey &key : keys)
        lines << key.path + u'\t' + (key.value ? u'=' + *key.value : QStringLiteral("none"));
    return lines;
}

// The keys as a UTF-16 export: a value that a quoted string cannot hold on one line goes
// as the bytes of a string.
QByteArray exported(const std::vector<ExportedKey> &keys)
{
    // A header, a blank line and CR LF after every line: the layout that checkRegistryExport
    // demands be recognised with no skipped lines.
    QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    for (const ExportedKey &key : keys) {
        text += QStringLiteral("[HKEY_CLASSES_ROOT\\") + key.path + QStringLiteral("]\r\n");
        if (!key.value)
            continue;
        const QString &value = *key.value;
        // CR, LF or NUL cannot stand inside a quoted string on one line, so such a value goes as
        // hex(1): each UTF-16 unit is written low byte first, so "é\n" gives e9,00,0a,00.
        if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(0))) {
            QStringList hex;
            for (const QChar c : value)
                hex << QString::asprintf("%02x,%02x", c.unicode() & 0xFF, c.unicode() >> 8);
            text += QStringLiteral("@=hex(1):") + hex.join(u',') + QStringLiteral("\r\n");
        } else {
            QString quoted = value;
            // Backslashes are doubled before quotes are escaped. In the other order, the backslash
            // added for each quote would then be doubled too: a"b must become a\"b, not a\\"b.
            quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            text += QStringLiteral("@=\"") + quoted + QStringLiteral("\"\r\n");
        }
    }
    TextFileFormat format;
    // UTF-16 little-endian with its mark.
    format.encoding = TextFileFormat::Encoding::Utf16LeBom;
    return encodeTextFile(text, format);
}

// --- pictures ----------------------------------------------------------------------------

// Counts the bytes read from it, not those passed over.
class CountingBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;
    qint64 bytesRead() const { return m_read; }

protected:
    // Only readData is counted, so bytes a reader passes over with seek are not charged.
    // checkPicture opens the buffer Unbuffered so that QIODevice does not read ahead in large
    // chunks and inflate the count.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 read = QBuffer::readData(data, maxSize);
        // A failed read returns -1; clamping it to 0 keeps a failure from lowering the total.
        m_read += std::max<qint64>(read, 0);
        return read;
    }

private:
    qint64 m_read = 0;
};

// What the header reader may read: a few bytes for each of its steps.
constexpr qint64 MaxHeaderBytes = 4 * qint64(MaxPictureHeaderSteps) + 64;

} // namespace

QString checkDocument(QByteArrayView bytes)
{
    const QByteArray original = bytes.toByteArray();
    const DecodedText opened = decodeTextFile(original);
    // Saved in the format that was detected, so a file with a single kind of line end and valid
    // text in its encoding is expected to come back byte for byte.
    const QByteArray saved = encodeTextFile(opened.text, opened.format);
    // Only line ends of more than one kind are brought to the file's usual kind.
    if (saved != original && lineEndKinds(original, opened.format.encoding) <= 1)
        return QStringLiteral("opened and saved, the file changed: %1 became %2").arg(shown(original), shown(saved));
    // The second decoding sees only what was written, so anything the first save dropped or
    // altered shows up in the comparisons below.
    const DecodedText reopened = decodeTextFile(saved);
    // A file without a mark is known by its bytes alone: one whose NULs are nearly as many as
    // its other bytes may, once its line ends were brought to one kind (moving every byte
    // after them), look like UTF-16 without a mark. Only a file with a mark is sure.
    if (reopened.format.encoding != opened.format.encoding && saved != original)
        return {};
    if (reopened.text != opened.text)
        return QStringLiteral("the saved file reads back as another text: %1").arg(shown(original));
    // Saving is expected to be idempotent: even where the first save brought line ends to one
    // kind, a second save must not change anything.
    if (encodeTextFile(reopened.text, reopened.format) != saved)
        return QStringLiteral("a second save changed the file: %1").arg(shown(original));
    return {};
}

QString checkSettings(QByteArrayView bytes)
{
    // Not const: after the untouched comparisons, the same reading is changed with setValue and
    // written again.
    SettingsFile read = SettingsFile::parse(bytes);
    const QByteArray written = read.serialize();
    const SettingsFile reread = SettingsFile::parse(written);
    // The first write may reformat the input, but writing what was written must reach a fixed
    // point.
    if (reread.serialize() != written)
        return QStringLiteral("rewriting what was written changed it: %1").arg(shown(written));
    // Probes are compared rather than bytes, so the writer may lay the file out differently as
    // long as every lookup gives the same answer.
    if (probedValues(reread) != probedValues(read))
        return QStringLiteral("what was written reads back otherwise: %1").arg(shown(bytes));
    // The lines keep the ends they had: CR LF throughout, or LF throughout. (Blank lines
    // outside sections are written afresh, so a file of them may come back with no line.)
    if ((onlyCrLfLineEnds(bytes) && written.contains('\n') && !onlyCrLfLineEnds(written))
        || (!bytes.contains('\r') && written.contains('\r')))
        return QStringLiteral("the line ends changed: %1 became %2").arg(shown(bytes), shown(written));
    // A value changed, and one added, read back; the rest stays as it was.
    const QString value = QStringLiteral(" changed \r\n\\ [x]=;#\t");
    // The value holds CR LF, a backslash, brackets, =, ;, # and a tab, each of which could
    // otherwise end a line, open a section or comment, or split a key from its value. Reading it
    // back intact therefore exercises how the writer encodes values.
    read.setValue(QStringLiteral("Colors"), QStringLiteral("Frames"), value);
    read.setValue(QStringLiteral("New [Section]"), QStringLiteral("Key=1"), value);
    const SettingsFile changed = SettingsFile::parse(read.serialize());
    // Looked up in lower case, so the check expects names to match whatever their case.
    const QString *frames = changed.value(QStringLiteral("colors"), QStringLiteral("frames"));
    const QString *added = changed.value(QStringLiteral("new [section]"), QStringLiteral("key=1"));
    // probedValues(read) already includes the change to Colors/Frames, both of which are probe
    // names, so the probe comparison catches any other value the two changes disturbed.
    if (!frames || *frames != value || !added || *added != value || probedValues(changed) != probedValues(read))
        return QStringLiteral("a changed value did not read back: %1").arg(shown(bytes));
    return {};
}

QString checkDtd(QByteArrayView bytes)
{
    const QString text = decodeTextFile(bytes.toByteArray()).text;
    // Flattens a DtdContent into strings (doctype, root, completion state, then for each element
    // its name, "!" if empty, and its comma-joined attributes) so that two trees can be compared
    // as lists.
    const auto flattened = [](const DtdContent &content) {
        QStringList lines{content.doctype, content.rootElement, content.complete ? "complete" : "stopped"};
        for (const DtdElement &element : content.elements)
            lines << element.name + (element.empty ? "!" : "") + u':' + element.attributes.join(u',');
        return lines;
    };
    // The same text read twice must give the same tree, so a result that depends on anything
    // besides the text fails here.
    if (flattened(readDtd(text)) != flattened(readDtd(text)))
        return QStringLiteral("two readings of one DTD differ");
    const EntityContent entities = readEntities(text);
    for (const CharacterEntity &entity : entities.entities) {
        if (!entity.nodeText().startsWith(entity.reference()))
            return QStringLiteral("an entity node does not start with its reference");
    }
    return {};
}

QString checkRtf(QByteArrayView bytes)
{
    const RtfReadResult result = readRtf(bytes);
    // A refusal is acceptable only if it comes with no paragraphs.
    if (!result.ok())
        return result.document.paragraphs.isEmpty() ? QString() : QStringLiteral("a refused file gave a document");
    // RichToXhtml gets 1 << 22, that is 4194304, as its second argument. When it returns nothing,
    // the ending is not checked.
    const std::optional<QString> markup = RichToXhtml(result.document, qsizetype(1) << 22);
    if (markup && !markup->endsWith(QLatin1String("</span>")))
        return QStringLiteral("the markup does not end its outer span");
    // The written form read again must be accepted and must give a document equal to the first
    // reading.
    const RtfReadResult back = readRtf(writeRtf(result.document));
    if (!back.ok() || back.document != result.document)
        return QStringLiteral("written and read again, the document changed: %1").arg(shown(bytes));
    return {};
}

QString checkRegistryExport(QByteArrayView bytes)
{
    MemoryKeyStore store;
    const RegistryExportReading reading = readRegistryExport(bytes.toByteArray(), store);
    const std::vector<ExportedKey> keys = keysOf(store);
    // Checked after keysOf, so a handle left open by either the reader or the walk fails here.
    if (store.openHandles() != 0)
        return QStringLiteral("keys were left open");
    if (!reading.recognised && !keys.empty())
        return QStringLiteral("a file that is no export gave keys");
    MemoryKeyStore again;
    // exported() writes only ClassesRoot keys and their default values, so only these are
    // compared. The re-export must also be recognised and must skip no lines.
    const RegistryExportReading second = readRegistryExport(exported(keys), again);
    if (!second.recognised || second.skippedLines != 0 || described(keysOf(again)) != described(keys))
        return QStringLiteral("exported and read again, the keys changed: %1").arg(shown(bytes));
    return {};
}

QString checkDelimitedTable(QByteArrayView bytes)
{
    // The decoded text is split as it is. plain drops every CR so that rows joined by LF can be
    // compared with it.
    const QString text = decodeTextFile(bytes.toByteArray()).text;
    QString plain = text;
    plain.remove(u'\r');
    // The same text is split by each of the four separators in turn; a refusal by one separator
    // does not stop the others.
    for (const QChar separator : {QChar(u'\t'), QChar(u','), QChar(u';'), QChar(u' ')}) {
        const DelimitedRead read = splitDelimitedText(text, separator);
        if (!read.ok()) {
            if (!read.table.cells.isEmpty())
                return QStringLiteral("a refused table has cells");
            continue;
        }
        const DelimitedTable &table = read.table;
        // The reported row count must agree with the rows actually built.
        if (table.cells.size() != table.rows)
            return QStringLiteral("%1 rows counted, %2 made").arg(table.rows).arg(table.cells.size());
        QStringList lines;
        for (const QStringList &row : table.cells) {
            for (const QString &cell : row) {
                // A cell holding its own separator or a line break would mean the split missed a
                // boundary.
                if (cell.contains(separator) || cell.contains(u'\n') || cell.contains(u'\r'))
                    return QStringLiteral("a cell holds a separator or a line break");
            }
            lines << row.join(separator);
        }
        // A line feed that ends the text leaves its last row as it is; elsewhere the cells
        // joined again give the text back.
        if (!plain.endsWith(u'\n') && lines.join(u'\n') != plain)
            return QStringLiteral("the cells joined again differ from the text: %1").arg(shown(bytes));
    }
    return {};
}

QString checkPicture(QByteArrayView bytes)
{
    QByteArray data = bytes.toByteArray();
    CountingBuffer device(&data);
    // Unbuffered so that bytesRead counts only what the header reader asked for.
    if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("the buffer does not open");
    const PictureHeader header = readPictureHeader(device);
    // MaxHeaderBytes allows 4 bytes for each step of the header reader plus 64.
    if (device.bytesRead() > MaxHeaderBytes)
        return QStringLiteral("reading the header read %1 bytes").arg(device.bytesRead());
    // Only the program's own decoders: the toolkit's take their time from the claimed size.
    if (!header.isValid() || (header.format != PictureFormat::Gif && header.format != PictureFormat::Bmp))
        return {};
    // Every picture is drawn at 7 x 5. It is also drawn at the header's own size when that is at
    // most 64 × 64 = 4096 pixels, so a header of 100 x 2 (200 pixels) is drawn at both sizes.
    QList<QSize> sizes{QSize(7, 5)};
    if (qint64(header.size.width()) * header.size.height() <= 64 * 64)
        sizes << header.size;
    for (const QSize &size : std::as_const(sizes)) {
        const QImage image = readScaledPicture(device, header, size);
        // A null image is accepted. Otherwise the picture is never drawn larger than itself in
        // either direction: a 3 x 9 picture asked at 7 x 5 must come out 3 x 5.
        if (!image.isNull() && image.size() != size.boundedTo(header.size))
            return QStringLiteral("drawn at %1 x %2").arg(image.width()).arg(image.height());
        // Drawn a second time on the same device, which the first drawing has already read from,
        // the image must be equal.
        if (readScaledPicture(device, header, size) != image)
            return QStringLiteral("two drawings of one picture differ");
    }
    return {};
}

QString checkReader(ReaderCheck check, QByteArrayView bytes)
{
    switch (check) {
    case ReaderCheck::Document: return checkDocument(bytes);
    case ReaderCheck::Settings: return checkSettings(bytes);
    case ReaderCheck::Dtd: return checkDtd(bytes);
    case ReaderCheck::Rtf: return checkRtf(bytes);
    case ReaderCheck::RegistryExport: return checkRegistryExport(bytes);
    case ReaderCheck::DelimitedTable: return checkDelimitedTable(bytes);
    case ReaderCheck::Picture: return checkPicture(bytes);
    }
    // Reached only for a value outside the enumerators; it passes.
    return {};
}
