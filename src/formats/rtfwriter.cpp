/*
 * Turns a RichDocument into RTF bytes in two passes over its paragraphs. collectTables first
 * numbers every font and colour in use, because RTF needs the font and colour tables before the
 * body. write then emits the header, the font table (plus a Symbol font when any paragraph is
 * bulleted), the colour table and each paragraph. writeFormat calls fontNumber and colorNumber
 * again while writing, and gets back the numbers already handed out.
 */
#include "rtfwriter.h"

#include "files/textfilecodec.h"

#include <QHash>

#include <cmath>

namespace {

constexpr char Hex[] = "0123456789abcdef";

class RtfWriter
{
public:
    explicit RtfWriter(const RichDocument &document) : m_document(document) {}

    QByteArray write();

private:
    // Numbers start at 0 in order of first use. The default format's font is collected first, so
    // it gets 0, which is the font "\deff0" names.
    int fontNumber(const QString &name)
    {
        auto it = m_fontNumbers.constFind(name);
        if (it == m_fontNumbers.cend()) {
            it = m_fontNumbers.insert(name, int(m_fonts.size()));
            m_fonts.append(name);
        }
        return *it;
    }
    // The colour table opens with an empty entry meaning automatic, so the first colour seen gets
    // 1.
    int colorNumber(ColorValue color)
    {
        auto it = m_colorNumbers.constFind(color);
        if (it == m_colorNumbers.cend()) {
            it = m_colorNumbers.insert(color, int(m_colors.size()) + 1); // 0 is "automatic"
            m_colors.append(color);
        }
        return *it;
    }
    void collectTables();
    void writeFormat(const RichCharFormat &format);
    void writeText(QStringView text);
    void writeParagraph(const RichParagraph &paragraph);

    const RichDocument &m_document;
    QByteArray m_out;
    QStringList m_fonts;
    QHash<QString, int> m_fontNumbers;
    QList<ColorValue> m_colors;
    QHash<ColorValue, int> m_colorNumbers;
    int m_symbolFont = -1;
};

// This must run before write emits the tables. Symbol's number follows every text font: three text
// fonts make it 3.
void RtfWriter::collectTables()
{
    fontNumber(m_document.defaultFormat.fontName);
    bool bullets = false;
    for (const RichParagraph &paragraph : m_document.paragraphs) {
        for (const RichRun &run : paragraph.runs) {
            fontNumber(run.format.fontName);
            colorNumber(run.format.color);
        }
        fontNumber(paragraph.markFormat.fontName);
        colorNumber(paragraph.markFormat.color);
        bullets = bullets || paragraph.bullet;
    }
    if (bullets)
        m_symbolFont = int(m_fonts.size()); // a font of its own, so that no text font changes
}

void RtfWriter::writeFormat(const RichCharFormat &format)
{
    // "\plain" resets character formatting so only the flags set below apply. Size is in half
    // points: 10.5 points gives "\fs21".
    m_out += "\\plain\\f" + QByteArray::number(fontNumber(format.fontName));
    m_out += "\\fs" + QByteArray::number(std::lround(format.fontSize * 2));
    m_out += "\\cf" + QByteArray::number(colorNumber(format.color));
    if (format.bold)
        m_out += "\\b";
    if (format.italic)
        m_out += "\\i";
    if (format.underline)
        m_out += "\\ul";
    if (format.strike)
        m_out += "\\strike";
    m_out += ' ';
}

void RtfWriter::writeText(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': m_out += "\\\\"; continue;
        case u'{': m_out += "\\{"; continue;
        case u'}': m_out += "\\}"; continue;
        case u'\t': m_out += "\\tab "; continue;
        case u'\n': m_out += "\\line "; continue;
        default: break;
        }
        if (u >= 0x20 && u < 0x7F) {
            m_out += char(u);
            continue;
        }
        bool ansi = false;
        const QByteArray byte = encodeCp1252(QStringView(&c, 1), &ansi);
        if (ansi) {
            const auto b = static_cast<unsigned char>(byte[0]);
            m_out += "\\'";
            m_out += Hex[b >> 4];
            m_out += Hex[b & 0xF];
        } else {
            m_out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

void RtfWriter::writeParagraph(const RichParagraph &paragraph)
{
    static const char *const alignments[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
    m_out += "\\pard";
    // Masking with 3 keeps the index within the four entries.
    m_out += alignments[int(paragraph.alignment) & 3];
    // "\pntext" holds the visible bullet and Tab. "\pn" describes the same bullet, character 0xb7
    // in the Symbol font, with a 360-twip hanging indent.
    if (paragraph.bullet) {
        const QByteArray symbol = QByteArray::number(m_symbolFont);
        m_out += "\\fi-360\\li360{\\pntext\\f" + symbol + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + symbol
                 + "\\pnindent360{\\pntxtb\\'b7}}";
    }
    // Written outside the run groups, this format is still in force at "\par", so the paragraph
    // mark takes it.
    writeFormat(paragraph.markFormat);
    for (const RichRun &run : paragraph.runs) {
        // Each run sits in its own group, so its format ends at the closing brace.
        m_out += '{';
        writeFormat(run.format);
        writeText(run.text);
        m_out += '}';
    }
    m_out += "\\par\r\n";
}

QByteArray RtfWriter::write()
{
    collectTables();
    m_out.reserve(1024 + qsizetype(m_document.paragraphs.size()) * 160);
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        // A ";" ends a font table entry, so it goes out escaped.
        const QStringList parts = m_fonts[i].split(u';');
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (k > 0)
                m_out += "\\'3b"; // a plain ";" would end the name
            writeText(parts[k]);
        }
        m_out += ";}";
    }
    if (m_symbolFont >= 0)
        m_out += "{\\f" + QByteArray::number(m_symbolFont) + "\\ftech\\fcharset2 Symbol;}";
    m_out += "}\r\n{\\colortbl;";
    for (const ColorValue color : std::as_const(m_colors)) {
        // A ColorValue holds red in its low byte, then green, then blue: 0x0080FF gives red 255,
        // green 128, blue 0.
        m_out += "\\red" + QByteArray::number(color & 0xFF) + "\\green" + QByteArray::number((color >> 8) & 0xFF)
                 + "\\blue" + QByteArray::number((color >> 16) & 0xFF) + ';';
    }
    m_out += "}\r\n";
    for (const RichParagraph &paragraph : m_document.paragraphs)
        writeParagraph(paragraph);
    m_out += "}\r\n";
    return m_out;
}

} // namespace

QByteArray writeRtf(const RichDocument &document)
{
    return RtfWriter(document).write();
}
