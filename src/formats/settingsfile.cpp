#include "settingsfile.h"

#include "files/textfilecodec.h"
#include "valueforms.h"

#include <QStringDecoder>

namespace {

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// A line holds only printable text: line breaks, tabs, other control characters and
// unpaired surrogates (which UTF-8 cannot carry) are escaped, and so is a space at either
// end, which the reader would trim. Names also escape the characters that mark section
// headers, comments and the key/value separator.
QString escaped(QStringView text, bool name)
{
    QString out;
    out.reserve(text.size());
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i < last && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        switch (c.unicode()) {
        case u'\\': out += u"\\\\"; continue;
        case u'\r': out += u"\\r"; continue;
        case u'\n': out += u"\\n"; continue;
        case u'\t': out += u"\\t"; continue;
        case u' ':
            out += (i == 0 || i == last) ? QStringView(u"\\s") : QStringView(u" ");
            continue;
        case u'[': case u']': case u'=': case u';': case u'#':
            if (name)
                out += u'\\';
            out += c;
            continue;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
            out += QString::asprintf("\\u%04X", unsigned(c.unicode()));
        else
            out += c;
    }
    return out;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Undoes escaped(); a broken escape keeps what follows the backslash.
QString unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case u'r': out += u'\r'; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u's': out += u' '; break;
        case u'u': {
            int code = 0;
            int digits = 0;
            while (digits < 4 && i + 1 + digits < text.size()) {
                const int d = hexDigit(text[i + 1 + digits]);
                if (d < 0)
                    break;
                code = code * 16 + d;
                ++digits;
            }
            if (digits == 4) {
                out += QChar(char16_t(code));
                i += 4;
            } else {
                out += next;
            }
            break;
        }
        default: out += next;
        }
    }
    return out;
}

qsizetype unescapedIndexOf(QStringView line, QChar wanted, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == wanted)
            return i;
    }
    return -1;
}

// A line reads as UTF-8 when it is valid UTF-8, else as Windows-1252, so no byte is lost.
QString decodedLine(QByteArrayView line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(line);
    return utf8.hasError() ? decodeCp1252(line) : text;
}

const char ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

// The reader takes a CR before a line's LF as part of its end: a line that itself ends in
// CR therefore gets CR LF, or the next reading would lose its CR.
void SettingsFile::appendLine(QByteArray &out, QByteArrayView line, LineEnd end) const
{
    out += line;
    const bool crLf = end == LineEnd::CrLf || (end == LineEnd::Usual && m_crLf) || line.endsWith('\r');
    out += crLf ? "\r\n" : "\n";
}

SettingsFile SettingsFile::parse(QByteArrayView bytes)
{
    SettingsFile file;
    // Only the first mark says how the file is written; a second one is a character of the
    // first line, which is kept as it stands.
    file.m_byteOrderMark = bytes.startsWith(ByteOrderMark);
    if (file.m_byteOrderMark)
        bytes = bytes.sliced(3);
    // Lines that make no sense are kept where they stand but never read: keys under a broken
    // header are not given to the section before it.
    Section *section = nullptr;
    LineEnd end = LineEnd::Usual;
    const auto keep = [&file, &section, &end](QByteArrayView raw) {
        if (section)
            section->lines.append(Line{false, {}, raw.toByteArray(), end});
        else
            file.m_blocks.append(Block{false, {}, raw.toByteArray(), end});
    };
    while (!bytes.isEmpty()) {
        const qsizetype lineFeed = bytes.indexOf('\n');
        QByteArrayView raw = lineFeed < 0 ? bytes : bytes.first(lineFeed);
        bytes = lineFeed < 0 ? QByteArrayView() : bytes.sliced(lineFeed + 1);
        const bool endsInCr = raw.endsWith('\r');
        if (endsInCr)
            raw.chop(1);
        end = lineFeed < 0 ? LineEnd::Usual : endsInCr ? LineEnd::CrLf : LineEnd::Lf;
        // A line whose text ends in CR is written with CR LF whatever its end was.
        file.m_crLf = file.m_crLf || end == LineEnd::CrLf || raw.endsWith('\r');
        const QString decoded = decodedLine(raw);
        const QStringView line = trimmedBlanks(decoded);
        if (line.isEmpty())
            continue; // blank lines between sections are written afresh
        if (line[0] == u';' || line[0] == u'#') {
            keep(raw);
            continue;
        }
        if (line[0] == u'[') {
            const qsizetype close = unescapedIndexOf(line, u']', 1);
            if (close < 0) {
                section = nullptr;
                keep(raw);
                continue;
            }
            const QString name = unescaped(line.sliced(1, close - 1));
            const QString id = folded(name);
            auto it = file.m_sections.find(id);
            if (it == file.m_sections.end()) {
                it = file.m_sections.insert(id, Section{name, raw.toByteArray(), end, {}, {}});
                file.m_blocks.append(Block{true, id, {}});
            }
            section = &*it;
            continue;
        }
        const qsizetype separator = unescapedIndexOf(line, u'=', 0);
        if (!section || separator < 0) {
            keep(raw);
            continue;
        }
        const QString key = unescaped(trimmedBlanks(line.first(separator)));
        const QString value = unescaped(trimmedBlanks(line.sliced(separator + 1)));
        const QString id = folded(key);
        auto e = section->entries.find(id);
        if (e == section->entries.end()) {
            section->entries.insert(id, Entry{key, value, raw.toByteArray(), end});
            section->lines.append(Line{true, id, {}});
        } else {
            // A repeated key: the later line holds, in the place of the first.
            e->value = value;
            e->line = raw.toByteArray();
            e->end = end;
        }
    }
    return file;
}

QByteArray SettingsFile::serialize() const
{
    QByteArray out;
    for (const Block &block : m_blocks) {
        if (!block.isSection) {
            appendLine(out, block.text, block.end);
            continue;
        }
        const Section &section = *m_sections.constFind(block.sectionId);
        if (!out.isEmpty())
            out += m_crLf ? "\r\n" : "\n";
        appendLine(out,
                   section.header.isEmpty() ? (u'[' + escaped(section.name, true) + u']').toUtf8() : section.header,
                   section.headerEnd);
        for (const Line &line : section.lines) {
            if (!line.isKey) {
                appendLine(out, line.text, line.end);
                continue;
            }
            const Entry &entry = *section.entries.constFind(line.keyId);
            appendLine(out,
                       entry.line.isEmpty()
                           ? (escaped(entry.name, true) + u'=' + escaped(entry.value, false)).toUtf8()
                           : entry.line,
                       entry.end);
        }
    }
    // Blank lines are not written again: a line after them that begins with a mark now
    // begins the file, and would be read as the file's mark unless the file has one.
    if (m_byteOrderMark || out.startsWith(ByteOrderMark))
        out.prepend(ByteOrderMark);
    return out;
}

const QString *SettingsFile::value(const QString &section, const QString &key) const
{
    const auto s = m_sections.constFind(folded(section));
    if (s == m_sections.cend())
        return nullptr;
    const auto e = s->entries.constFind(folded(key));
    return e == s->entries.cend() ? nullptr : &e->value;
}

void SettingsFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionId = folded(section);
    auto s = m_sections.find(sectionId);
    if (s == m_sections.end()) {
        s = m_sections.insert(sectionId, Section{section, {}, LineEnd::Usual, {}, {}});
        m_blocks.append(Block{true, sectionId, {}});
    }
    const QString keyId = folded(key);
    auto e = s->entries.find(keyId);
    if (e == s->entries.end()) {
        s->entries.insert(keyId, Entry{key, value, {}});
        s->lines.append(Line{true, keyId, {}});
    } else if (e->value != value) {
        e->value = value;
        e->line.clear();
    }
}

bool SettingsFile::removeSection(const QString &section)
{
    const QString id = folded(section);
    if (!m_sections.remove(id))
        return false;
    m_blocks.removeIf([&id](const Block &block) { return block.isSection && block.sectionId == id; });
    return true;
}
