#include "registryexport.h"

#include "memorykeystore.h"
#include "files/textfilecodec.h"

#include <QStringList>

#include <optional>

namespace {

// The registry allows no longer key name.
constexpr int MaxKeyNameLength = 255;

// Where the classes root is written in exports, in the order it is looked for.
const char *const ClassesRoots[] = {
    "HKEY_CLASSES_ROOT",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes",
    "HKEY_CURRENT_USER\\SOFTWARE\\Classes",
};

// The path of a key under the classes root, or nothing when it lies elsewhere.
std::optional<QString> classesPath(const QString &fullPath)
{
    for (const char *root : ClassesRoots) {
        const QString prefix = QString::fromLatin1(root);
        if (!fullPath.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = fullPath.mid(prefix.size());
        if (rest.isEmpty())
            return QString();
        if (rest.front() == QLatin1Char('\\'))
            return rest.mid(1);
    }
    return std::nullopt;
}

bool validKeyPath(const QString &path)
{
    const QStringList names = path.split(QLatin1Char('\\'));
    for (const QString &name : names) {
        if (name.size() > MaxKeyNameLength)
            return false;
    }
    return true;
}

// "..." with \\ and \" escaped; nothing when it does not close or more follows.
std::optional<QString> quotedText(QStringView data)
{
    if (!data.startsWith(QLatin1Char('"')))
        return std::nullopt;
    QString text;
    for (qsizetype i = 1; i < data.size(); ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('\\') && i + 1 < data.size()) {
            text += data[++i];
        } else if (c == QLatin1Char('"')) {
            if (!data.mid(i + 1).trimmed().isEmpty())
                return std::nullopt;
            return text;
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

// "4a,00,..." (possibly empty); nothing when an item is no byte.
std::optional<QByteArray> hexBytes(QStringView list)
{
    QByteArray bytes;
    if (list.trimmed().isEmpty())
        return bytes;
    for (QStringView item : list.split(QLatin1Char(','))) {
        item = item.trimmed();
        bool ok = false;
        const uint value = item.toUInt(&ok, 16);
        if (!ok || item.size() > 2 || value > 0xFF)
            return std::nullopt;
        bytes.append(char(value));
    }
    return bytes;
}

QString utf16LeText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
    return text;
}

// The value of "@=" data as text, as a reader of text values gets it: strings in the
// file's character form, other types as their bytes. Nothing when the data is malformed;
// an empty optional inside for a removal, which changes nothing.
std::optional<std::optional<QString>> valueText(QStringView data, bool unicodeFile)
{
    if (data.startsWith(QLatin1Char('"'))) {
        const std::optional<QString> text = quotedText(data);
        if (!text)
            return std::nullopt;
        return std::optional<QString>(*text);
    }
    if (data == QLatin1String("-"))
        return std::optional<QString>();
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QStringView digits = data.mid(6).trimmed();
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 8)
            return std::nullopt;
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
        return std::optional<QString>(decodeCp1252(bytes));
    }
    if (!data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return std::nullopt;
    QStringView rest = data.mid(3);
    uint type = 3; // binary
    if (rest.startsWith(QLatin1Char('('))) {
        const qsizetype close = rest.indexOf(QLatin1Char(')'));
        if (close < 0)
            return std::nullopt;
        bool ok = false;
        type = rest.mid(1, close - 1).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        rest = rest.mid(close + 1);
    }
    if (!rest.startsWith(QLatin1Char(':')))
        return std::nullopt;
    const std::optional<QByteArray> bytes = hexBytes(rest.mid(1));
    if (!bytes)
        return std::nullopt;
    const bool textType = type == 1 || type == 2 || type == 7;
    return std::optional<QString>(textType && unicodeFile ? utf16LeText(*bytes) : decodeCp1252(*bytes));
}

// The file's lines with the continued ones (a value ending in "\") joined.
QStringList logicalLines(const QString &text)
{
    QStringList lines;
    QString pending;
    bool continuing = false;
    for (const QString &raw : text.split(QStringLiteral("\r\n"))) {
        QString line = continuing ? pending + raw.trimmed() : raw;
        const QString tail = line.trimmed();
        continuing = !tail.startsWith(QLatin1Char('[')) && !tail.startsWith(QLatin1Char(';'))
                     && tail.endsWith(QLatin1Char('\\'));
        if (continuing) {
            pending = tail.chopped(1);
            continue;
        }
        lines << line;
    }
    if (continuing)
        lines << pending;
    return lines;
}

} // namespace

RegistryExportReading readRegistryExport(const QByteArray &bytes, MemoryKeyStore &store)
{
    RegistryExportReading reading;
    const QStringList lines = logicalLines(decodeTextFile(bytes).text);

    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    if (first == lines.size())
        return reading;
    QString header = lines[first].trimmed();
    if (header.startsWith(QChar(0xFEFF)))
        header.remove(0, 1);
    bool unicodeFile = false;
    if (header == QLatin1String("Windows Registry Editor Version 5.00"))
        unicodeFile = true;
    else if (header != QLatin1String("REGEDIT4"))
        return reading;
    reading.recognised = true;

    std::optional<QString> key; // the key the values below belong to, under the classes root
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            key.reset();
            if (!line.endsWith(QLatin1Char(']'))) {
                ++reading.skippedLines;
                continue;
            }
            const QString path = line.mid(1, line.size() - 2);
            if (path.startsWith(QLatin1Char('-')))
                continue; // a removal: nothing to read
            key = classesPath(path);
            if (key && !validKeyPath(*key)) {
                key.reset();
                ++reading.skippedLines;
                continue;
            }
            if (key)
                store.addKey(*key);
        } else if (line.startsWith(QLatin1Char('@'))) {
            const QStringView rest = QStringView(line).mid(1).trimmed();
            std::optional<std::optional<QString>> value;
            if (rest.startsWith(QLatin1Char('=')))
                value = valueText(rest.mid(1).trimmed(), unicodeFile);
            if (!value)
                ++reading.skippedLines;
            else if (key && *value)
                store.setDefaultValue(*key, **value);
        } else if (!line.startsWith(QLatin1Char('"'))) {
            ++reading.skippedLines; // named values are not wanted; anything else is not understood
        }
    }
    return reading;
}
