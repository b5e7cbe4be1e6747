#include "rtfreader.h"

#include "codepages.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Where the text of a group goes.
enum class Destination : quint8 {
    Body,              // the document
    Skip,              // nowhere: unknown or unwanted destinations
    FontTable,
    ColorTable,
    ListText,          // the shown bullet or number of a list paragraph
    Pn,                // old-style paragraph numbering
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
};

enum class Numbering : quint8 { None, Bullet, Numbered };

constexpr int DefaultHalfPoints = 24;
constexpr int MaxHalfPoints = 2 * 1638;
constexpr int BulletFormat = 23; // "\levelnfc23": a bullet, not a number

struct ParagraphState
{
    RichAlignment alignment = RichAlignment::Left;
    Numbering pn = Numbering::None;
    int listOverride = 0;
    int listLevel = 0;
};

struct State
{
    int font = -1; // -1: the document's default font
    int halfPoints = DefaultHalfPoints;
    int colorIndex = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int unicodeSkip = 1;
    ParagraphState paragraph;
    Destination destination = Destination::Body;
    bool ownsDestination = false; // this group named its destination (not inherited)
};

struct Font
{
    QString name;
    int charset = -1;
    int codePage = 0; // "\cpgN"; 0: from the character set
};

struct ListRecord
{
    int id = 0;
    std::vector<int> levelFormats;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Destinations whose text is not part of the document.
bool isSkippedDestination(QByteArrayView word)
{
    static const QByteArrayView words[] = {
        "annotation", "atnauthor", "atnid", "atnref", "atntime", "author", "bkmkend", "bkmkstart", "buptim",
        "category", "colorschememapping", "comment", "company", "creatim", "datastore", "do", "doccomm",
        "docvar", "fchars", "filetbl", "fldinst", "footer", "footerf", "footerl", "footerr", "footnote",
        "generator", "header", "headerf", "headerl", "headerr", "hlinkbase", "info", "keywords",
        "latentstyles", "lchars", "manager", "nonshppict", "object", "objdata", "operator", "pict",
        "printim", "private", "revtbl", "revtim", "rsidtbl", "rxe", "shp", "shpinst", "sp", "stylesheet",
        "subject", "tc", "template", "themedata", "title", "txe", "userprops", "xe", "xmlnstbl",
    };
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Control words that stand for one character.
std::optional<char16_t> characterWord(QByteArrayView word)
{
    static const struct { QByteArrayView word; char16_t character; } words[] = {
        {"tab", u'\t'}, {"cell", u'\t'}, {"nestcell", u'\t'}, {"line", u'\n'}, {"bullet", 0x2022},
        {"emdash", 0x2014}, {"endash", 0x2013}, {"lquote", 0x2018}, {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"enspace", 0x2002}, {"emspace", 0x2003},
        {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C}, {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    for (const auto &entry : words) {
        if (entry.word == word)
            return entry.character;
    }
    return std::nullopt;
}

bool isUnderlineWord(QByteArrayView word)
{
    static const QByteArrayView words[] = {
        "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
        "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
    };
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

class RtfParser
{
public:
    explicit RtfParser(QByteArrayView bytes) : m_data(bytes.data()), m_size(bytes.size()) {}

    RtfReadResult run();

private:
    bool fail(const QString &message, qsizetype at)
    {
        if (m_error.isEmpty()) {
            m_error = message;
            m_errorAt = at;
        }
        return false;
    }

    bool openGroup();
    void closeGroup();
    bool controlWord();
    void word(QByteArrayView word, bool hasParameter, int parameter);
    void symbol(char c);
    void textBytes();

    // Text
    void addByte(unsigned char byte);
    void flushBytes();
    void emitText(QStringView text);
    void emitCharacter(char16_t c)
    {
        flushBytes();
        emitText(QStringView(&c, 1));
    }
    void refreshFormat();
    void flushText();
    RichCharFormat formatOf(const State &state) const;
    int codePageOf(const State &state) const;
    void endParagraph();
    bool isBullet(const ParagraphState &paragraph) const;

    // Tables
    void appendFontName(QStringView text)
    {
        if (!m_fontOpen)
            return;
        for (const QChar c : text) {
            if (c.unicode() >= 0x20)
                m_font.name += c;
        }
    }
    void commitFont();
    void commitColor();
    void setDestination(Destination destination)
    {
        m_state.destination = destination;
        m_state.ownsDestination = true;
        m_formatDirty = true;
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QString m_error;
    qsizetype m_errorAt = -1;

    State m_state;
    std::vector<State> m_stack;
    bool m_starred = false;  // "\*" seen: the next word names an optional destination
    int m_skipCount = 0;     // fallback characters still to skip after "\uN"

    int m_documentCodePage = CodePages::Windows1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;

    // Text in the making: bytes wait for their code page, characters for their run.
    QByteArray m_bytes;
    int m_bytesCodePage = CodePages::Windows1252;
    bool m_needTrailByte = false;
    QString m_text;
    RichCharFormat m_textFormat;
    Destination m_textDestination = Destination::Skip;
    int m_textCodePage = CodePages::Windows1252;
    bool m_formatDirty = true;

    RichDocument m_document;
    RichParagraph m_paragraph;
    RichParagraph m_listText;
    bool m_paragraphHasText = false;

    // Font table entry in the making
    int m_fontNumber = 0;
    Font m_font;
    bool m_fontOpen = false;

    // Colour table
    std::vector<std::optional<ColorValue>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    // List tables
    QHash<int, std::vector<int>> m_lists;  // list id -> number format of each level
    QHash<int, int> m_overrides;           // "\lsN" -> list id
    ListRecord m_list;
    int m_overrideList = 0;
    int m_overrideNumber = 0;
    Numbering m_pn = Numbering::None;
};

RtfReadResult RtfParser::run()
{
    RtfReadResult result;
    if (!looksLikeRtf(QByteArrayView(m_data, m_size))) {
        result.error = QStringLiteral("it is not an RTF file");
        result.errorOffset = 0;
        return result;
    }
    while (m_pos < m_size && m_data[m_pos] != '{')
        ++m_pos;

    bool closed = false;
    while (m_pos < m_size && m_error.isEmpty()) {
        switch (m_data[m_pos]) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            ++m_pos;
            closed = m_stack.empty();
            break;
        case '\\':
            controlWord();
            break;
        case '\r':
        case '\n':
        case '\0':
            ++m_pos;
            break;
        default:
            textBytes();
            break;
        }
        if (closed)
            break; // whatever follows the document's group is not part of it
    }
    if (m_error.isEmpty() && !closed)
        fail(QStringLiteral("it ends before all its groups are closed; it may have been cut short"), m_size);
    if (!m_error.isEmpty()) {
        result.error = m_error;
        result.errorOffset = m_errorAt;
        return result;
    }
    State initial;
    m_document.defaultFormat = formatOf(initial);
    result.document = std::move(m_document);
    return result;
}

bool RtfParser::openGroup()
{
    if (int(m_stack.size()) >= RtfMaxGroupDepth)
        return fail(QStringLiteral("its groups are nested more than %1 deep").arg(RtfMaxGroupDepth), m_pos);
    flushBytes();
    m_stack.push_back(m_state);
    m_state.ownsDestination = false;
    m_skipCount = 0;
    m_starred = false;
    ++m_pos;
    return true;
}

void RtfParser::closeGroup()
{
    flushBytes();
    m_skipCount = 0;
    m_starred = false;
    if (m_stack.size() == 1 && m_paragraphHasText)
        endParagraph(); // the last paragraph needs no "\par"

    const State closing = m_state;
    if (!m_stack.empty()) {
        m_state = m_stack.back();
        m_stack.pop_back();
    }
    m_formatDirty = true;

    switch (closing.destination) {
    case Destination::FontTable:
        if (m_fontOpen)
            commitFont(); // an entry without its ";"
        break;
    case Destination::List:
        if (closing.ownsDestination) {
            m_lists.insert(m_list.id, std::move(m_list.levelFormats));
            m_list = {};
        }
        break;
    case Destination::ListOverride:
        if (closing.ownsDestination && m_overrideNumber > 0)
            m_overrides.insert(m_overrideNumber, m_overrideList);
        break;
    case Destination::Pn:
        if (closing.ownsDestination && m_state.destination == Destination::Body)
            m_state.paragraph.pn = m_pn;
        break;
    default:
        break;
    }
}

bool RtfParser::controlWord()
{
    const qsizetype start = m_pos;
    ++m_pos;
    if (m_pos >= m_size)
        return fail(QStringLiteral("it ends in the middle of a control word"), start);
    const char c = m_data[m_pos];
    if (c == '\'') {
        const int high = m_pos + 1 < m_size ? hexValue(m_data[m_pos + 1]) : -1;
        const int low = m_pos + 2 < m_size ? hexValue(m_data[m_pos + 2]) : -1;
        if (high < 0 || low < 0)
            return fail(QStringLiteral("the \\' escape at byte %1 is not followed by two hexadecimal digits").arg(start), start);
        m_pos += 3;
        m_starred = false;
        if (m_skipCount > 0)
            --m_skipCount;
        else
            addByte(static_cast<unsigned char>(high * 16 + low));
        return true;
    }
    if (!isLetter(c)) {
        ++m_pos;
        symbol(c);
        return true;
    }

    const qsizetype wordStart = m_pos;
    while (m_pos < m_size && isLetter(m_data[m_pos])) {
        if (m_pos - wordStart >= RtfMaxWordLetters)
            return fail(QStringLiteral("the control word at byte %1 is longer than %2 letters").arg(start).arg(RtfMaxWordLetters), start);
        ++m_pos;
    }
    const QByteArrayView name(m_data + wordStart, m_pos - wordStart);

    bool hasParameter = false;
    qint64 value = 0;
    bool negative = false;
    if (m_pos < m_size && m_data[m_pos] == '-' && m_pos + 1 < m_size && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    const qsizetype digitsStart = m_pos;
    while (m_pos < m_size && isDigit(m_data[m_pos])) {
        if (m_pos - digitsStart >= RtfMaxNumberDigits)
            return fail(QStringLiteral("the number at byte %1 has more than %2 digits").arg(digitsStart).arg(RtfMaxNumberDigits), digitsStart);
        value = value * 10 + (m_data[m_pos] - '0');
        hasParameter = true;
        ++m_pos;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return fail(QStringLiteral("the number at byte %1 is too large").arg(digitsStart), digitsStart);
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos; // the delimiter belongs to the word

    if (name == "bin") {
        // Binary data is never text: step over it, whatever the destination.
        if (value < 0 || value > m_size - m_pos)
            return fail(QStringLiteral("the binary data at byte %1 runs past the end of the file").arg(start), start);
        m_pos += value;
        if (m_skipCount > 0)
            --m_skipCount;
        m_starred = false;
        return true;
    }
    if (m_skipCount > 0) {
        --m_skipCount; // a word stands for one fallback character
        m_starred = false;
        return true;
    }
    flushBytes(); // the bytes before the word keep the format they came in
    word(name, hasParameter, int(value));
    m_starred = false;
    return true;
}

void RtfParser::symbol(char c)
{
    m_starred = c == '*';
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        flushBytes();
        emitCharacter(char16_t(c));
        return;
    case '~':
        emitCharacter(0x00A0);
        return;
    case '_':
        emitCharacter(0x2011);
        return;
    case '\r':
    case '\n':
        if (m_state.destination == Destination::Body)
            endParagraph();
        return;
    case '\t':
        emitCharacter(u'\t');
        return;
    default:
        return; // "\-" (optional hyphen), "\:", "\|", "\*" and unknown symbols show nothing
    }
}

void RtfParser::word(QByteArrayView name, bool hasParameter, int parameter)
{
    const bool on = !hasParameter || parameter != 0;
    State &s = m_state;
    const Destination d = s.destination;

    if (d == Destination::Skip)
        return;

    // Unicode characters, wherever they stand (font names too).
    if (name == "u") {
        const int code = parameter < 0 ? parameter + 0x10000 : parameter;
        if (code != u'\r' && code != u'\n')
            emitCharacter(code >= 0 && code <= 0xFFFF ? char16_t(code) : char16_t(0xFFFD));
        m_skipCount = s.unicodeSkip;
        return;
    }
    if (name == "uc") {
        s.unicodeSkip = std::clamp(parameter, 0, 255);
        return;
    }
    // Words of the tables first: there they mean something else.
    switch (d) {
    case Destination::FontTable:
        if (name == "f") {
            if (m_fontOpen)
                commitFont();
            m_fontNumber = parameter;
            m_font = {};
            m_fontOpen = true;
        } else if (name == "fcharset") {
            m_font.charset = parameter;
        } else if (name == "cpg") {
            m_font.codePage = parameter;
        } else if (m_starred || isSkippedDestination(name)) {
            setDestination(Destination::Skip);
        }
        return;
    case Destination::ColorTable:
        if (int *component = name == "red" ? &m_red : name == "green" ? &m_green : name == "blue" ? &m_blue : nullptr) {
            *component = std::clamp(parameter, 0, 255);
            m_colorGiven = true;
        } else if (m_starred) {
            setDestination(Destination::Skip);
        }
        return;
    case Destination::ListTable:
    case Destination::List:
    case Destination::ListLevel:
        if (name == "list" && d == Destination::ListTable) {
            setDestination(Destination::List);
            m_list = {};
        } else if (name == "listlevel" && d == Destination::List) {
            setDestination(Destination::ListLevel);
            m_list.levelFormats.push_back(0);
        } else if (name == "listid" && d == Destination::List) {
            m_list.id = parameter;
        } else if ((name == "levelnfc" || name == "levelnfcn") && d == Destination::ListLevel
                   && !m_list.levelFormats.empty()) {
            m_list.levelFormats.back() = parameter;
        } else if (m_starred || name == "listname" || name == "leveltext" || name == "levelnumbers") {
            setDestination(Destination::Skip);
        }
        return;
    case Destination::ListOverrideTable:
    case Destination::ListOverride:
        if (name == "listoverride" && d == Destination::ListOverrideTable) {
            setDestination(Destination::ListOverride);
            m_overrideList = 0;
            m_overrideNumber = 0;
        } else if (name == "listid" && d == Destination::ListOverride) {
            m_overrideList = parameter;
        } else if (name == "ls" && d == Destination::ListOverride) {
            m_overrideNumber = parameter;
        } else if (m_starred || name == "lfolevel") {
            setDestination(Destination::Skip);
        }
        return;
    case Destination::Pn:
        if (name == "pnlvlblt")
            m_pn = Numbering::Bullet;
        else if (name == "pnlvlbody" || name == "pnlvlcont" || name == "pnlvl")
            m_pn = Numbering::Numbered;
        return;
    default:
        break;
    }

    // Destinations
    if (name == "fonttbl") {
        setDestination(Destination::FontTable);
        m_fontOpen = false;
        return;
    }
    if (name == "colortbl") {
        setDestination(Destination::ColorTable);
        return;
    }
    if (name == "listtable") {
        setDestination(Destination::ListTable);
        return;
    }
    if (name == "listoverridetable") {
        setDestination(Destination::ListOverrideTable);
        return;
    }
    if (name == "pn") {
        setDestination(Destination::Pn);
        m_pn = Numbering::None;
        return;
    }
    if (name == "listtext" || name == "pntext") {
        if (d == Destination::Body) {
            setDestination(Destination::ListText);
            m_listText = {};
        }
        return;
    }
    if (name == "fldrslt" || name == "field")
        return; // a field shows its result
    if (isSkippedDestination(name)) {
        setDestination(Destination::Skip);
        return;
    }

    // Characters
    if (const std::optional<char16_t> c = characterWord(name)) {
        emitCharacter(*c);
        return;
    }
    if (name == "par" || name == "sect" || name == "row" || name == "nestrow") {
        if (d == Destination::Body)
            endParagraph();
        return;
    }

    // Character formatting
    bool format = true;
    if (name == "b")
        s.bold = on;
    else if (name == "i")
        s.italic = on;
    else if (isUnderlineWord(name))
        s.underline = on;
    else if (name == "ulnone")
        s.underline = false;
    else if (name == "strike" || name == "striked")
        s.strike = on;
    else if (name == "f")
        s.font = parameter;
    else if (name == "fs")
        s.halfPoints = parameter > 0 ? std::min(parameter, MaxHalfPoints) : DefaultHalfPoints;
    else if (name == "cf")
        s.colorIndex = parameter;
    else if (name == "plain") {
        s.bold = s.italic = s.underline = s.strike = false;
        s.font = -1;
        s.halfPoints = DefaultHalfPoints;
        s.colorIndex = 0;
    } else {
        format = false;
    }
    if (format) {
        m_formatDirty = true;
        return;
    }

    // Paragraph formatting
    if (name == "pard")
        s.paragraph = {};
    else if (name == "ql")
        s.paragraph.alignment = RichAlignment::Left;
    else if (name == "qr")
        s.paragraph.alignment = RichAlignment::Right;
    else if (name == "qc")
        s.paragraph.alignment = RichAlignment::Center;
    else if (name == "qj" || name == "qd")
        s.paragraph.alignment = RichAlignment::Justify;
    else if (name == "ls")
        s.paragraph.listOverride = parameter;
    else if (name == "ilvl")
        s.paragraph.listLevel = std::clamp(parameter, 0, 8);

    // Document: the code page and the default font, which the text after them depends on
    else if (name == "ansi" || name == "mac" || name == "pc" || name == "pca" || name == "ansicpg") {
        m_documentCodePage = name == "mac"       ? 10000
                             : name == "pc"      ? 437
                             : name == "pca"     ? 850
                             : name == "ansicpg" ? (parameter > 0 ? parameter : CodePages::Windows1252)
                                                 : CodePages::Windows1252;
        m_formatDirty = true;
    } else if (name == "deff") {
        m_defaultFont = parameter;
        m_formatDirty = true;
    } else if (m_starred) {
        setDestination(Destination::Skip); // an optional destination this reader does not know
    }
}

void RtfParser::textBytes()
{
    m_starred = false;
    // The common case, plain ASCII text, goes in one piece.
    const qsizetype start = m_pos;
    while (m_pos < m_size) {
        const auto c = static_cast<unsigned char>(m_data[m_pos]);
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0' || c == '\t' || c >= 0x80)
            break;
        if (m_skipCount > 0 || m_needTrailByte)
            break;
        ++m_pos;
    }
    if (m_pos > start) {
        flushBytes();
        emitText(QString::fromLatin1(m_data + start, m_pos - start));
        return;
    }
    const auto c = static_cast<unsigned char>(m_data[m_pos]);
    ++m_pos;
    if (m_skipCount > 0) {
        --m_skipCount;
        return;
    }
    if (c == '\t') {
        flushBytes();
        emitCharacter(u'\t');
    } else if (c >= 0x80 || m_needTrailByte) {
        addByte(c);
    } else {
        flushBytes();
        emitCharacter(c);
    }
}

void RtfParser::addByte(unsigned char byte)
{
    if (m_formatDirty || m_state.destination != m_textDestination)
        refreshFormat();
    const int codePage = m_state.destination == Destination::FontTable && m_fontOpen
                             ? (m_font.codePage > 0 ? m_font.codePage : CodePages::forCharset(m_font.charset, m_documentCodePage))
                             : m_textCodePage;
    if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = codePage;
    m_bytes.append(char(byte));
    if (m_needTrailByte)
        m_needTrailByte = false;
    else
        m_needTrailByte = CodePages::isLeadByte(codePage, byte);
}

void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    QString text = CodePages::decode(m_bytesCodePage, m_bytes);
    m_bytes.clear();
    m_needTrailByte = false;
    // Only "\line" breaks a line: escaped CR and LF bytes are layout, as raw ones are.
    text.remove(u'\r');
    text.remove(u'\n');
    if (m_state.destination == Destination::FontTable)
        appendFontName(text); // an escaped ";" is part of the name, not its end
    else
        emitText(text);
}

void RtfParser::emitText(QStringView text)
{
    switch (m_state.destination) {
    case Destination::Body:
    case Destination::ListText:
        if (m_formatDirty || m_state.destination != m_textDestination)
            refreshFormat();
        m_text += text;
        if (m_state.destination == Destination::Body)
            m_paragraphHasText = true;
        return;
    case Destination::FontTable:
        for (const QChar c : text) {
            if (c == u';') {
                if (m_fontOpen)
                    commitFont();
            } else {
                appendFontName(QStringView(&c, 1));
            }
        }
        return;
    case Destination::ColorTable:
        for (const QChar c : text) {
            if (c == u';')
                commitColor();
        }
        return;
    default:
        return;
    }
}

void RtfParser::refreshFormat()
{
    const RichCharFormat format = formatOf(m_state);
    if (m_state.destination != m_textDestination || !(format == m_textFormat)) {
        flushText();
        m_textFormat = format;
        m_textDestination = m_state.destination;
    }
    m_textCodePage = codePageOf(m_state);
    m_formatDirty = false;
}

void RtfParser::flushText()
{
    if (m_text.isEmpty())
        return;
    if (m_textDestination == Destination::Body)
        appendRun(m_paragraph, m_text, m_textFormat);
    else if (m_textDestination == Destination::ListText)
        appendRun(m_listText, m_text, m_textFormat);
    m_text.clear();
}

RichCharFormat RtfParser::formatOf(const State &state) const
{
    RichCharFormat format;
    const int fontNumber = state.font >= 0 ? state.font : m_defaultFont;
    auto font = m_fonts.constFind(fontNumber);
    if (font == m_fonts.cend())
        font = m_fonts.constFind(m_defaultFont);
    if (font != m_fonts.cend())
        format.fontName = font->name;
    format.fontSize = state.halfPoints / 2.0;
    if (state.colorIndex > 0 && std::size_t(state.colorIndex) < m_colors.size() && m_colors[state.colorIndex])
        format.color = *m_colors[state.colorIndex];
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    format.strike = state.strike;
    return format;
}

int RtfParser::codePageOf(const State &state) const
{
    const int fontNumber = state.font >= 0 ? state.font : m_defaultFont;
    const auto font = m_fonts.constFind(fontNumber);
    if (font == m_fonts.cend())
        return m_documentCodePage;
    if (font->codePage > 0)
        return font->codePage;
    return CodePages::forCharset(font->charset, m_documentCodePage);
}

bool RtfParser::isBullet(const ParagraphState &paragraph) const
{
    if (paragraph.listOverride > 0) {
        const auto list = m_lists.constFind(m_overrides.value(paragraph.listOverride, -1));
        if (list != m_lists.cend()) {
            const std::vector<int> &levels = *list;
            return std::size_t(paragraph.listLevel) < levels.size() && levels[paragraph.listLevel] == BulletFormat;
        }
    }
    return paragraph.pn == Numbering::Bullet;
}

void RtfParser::endParagraph()
{
    flushBytes();
    flushText();
    m_paragraph.markFormat = formatOf(m_state);
    m_paragraph.alignment = m_state.paragraph.alignment;
    m_paragraph.bullet = isBullet(m_state.paragraph);
    if (!m_paragraph.bullet && !m_listText.isEmpty()) {
        // A numbered item keeps its number, as the writer showed it.
        RichParagraph numbered = m_listText;
        for (const RichRun &run : std::as_const(m_paragraph.runs))
            appendRun(numbered, run.text, run.format);
        m_paragraph.runs = std::move(numbered.runs);
    }
    m_document.paragraphs.append(std::move(m_paragraph));
    m_paragraph = {};
    m_listText = {};
    m_paragraphHasText = false;
}

void RtfParser::commitFont()
{
    m_font.name = m_font.name.trimmed();
    m_fonts.insert(m_fontNumber, m_font);
    m_font = {};
    m_fontOpen = false;
    m_formatDirty = true;
}

void RtfParser::commitColor()
{
    if (m_colorGiven)
        m_colors.push_back(ColorValue(m_red) | ColorValue(m_green) << 8 | ColorValue(m_blue) << 16);
    else
        m_colors.push_back(std::nullopt); // "automatic"
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
    m_formatDirty = true;
}

} // namespace

bool looksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

RtfReadResult readRtf(QByteArrayView bytes)
{
    return RtfParser(bytes).run();
}
