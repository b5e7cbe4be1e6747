/*
 * Turns RTF bytes into a RichDocument in a single pass: run dispatches on '{', '}', '\\' and plain
 * text, and each group's State is pushed on open and restored on close. Control words are looked
 * up in a hashed WordTable chosen by the current destination, so the same word can mean different
 * things in the body, the font table or the list tables. Text bytes wait in m_bytes until their
 * code page decodes them, and characters wait in m_text until a change of format or destination
 * turns them into a run of m_paragraph. Paragraphs move to m_document at "\par" or at the end of
 * the outermost group. The font, colour and list tables read earlier fill the hashes that
 * formatOf, codePageOf and isBullet consult.
 */
#include "rtfreader.h"

#include "codepages.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <initializer_list>
#include <optional>
#include <span>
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
    // ListTable holds List groups, which hold ListLevel groups; ListOverrideTable holds
    // ListOverride groups. The list handlers check the current destination and accept a word only
    // at its own level.
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
};

// Only Bullet makes a paragraph a bullet in isBullet; Numbered and None behave alike there.
enum class Numbering : quint8 { None, Bullet, Numbered };

// 24 half points are 12 points, the same as RichCharFormat's default size.
constexpr int DefaultHalfPoints = 24;
// "\fsN" values above this are clamped to it; e.g. "\fs5000" gives 1638 points.
constexpr int MaxHalfPoints = 2 * 1638;
// Compared with the format stored for a list level in isBullet.
constexpr int BulletFormat = 23; // "\levelnfc23": a bullet, not a number

// Paragraph properties carried in the group state. "\pard" resets them all, and endParagraph reads
// them when the paragraph ends, so the last value before "\par" wins.
struct ParagraphState
{
    RichAlignment alignment = RichAlignment::Left;
    Numbering pn = Numbering::None;
    int listOverride = 0;
    int listLevel = 0;
};

// Everything a group can change: openGroup pushes a copy and closeGroup restores it, so a format
// set inside braces ends with them.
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

// One font table entry: formatOf takes its name, and codePageOf takes its code page.
struct Font
{
    QString name;
    // -1 when no "\fcharset" came; it is handed to CodePages::forCharset together with the
    // document code page.
    int charset = -1;
    int codePage = 0; // "\cpgN"; 0: from the character set
};

// The list being read from the list table; closeGroup stores levelFormats under id when the group
// that opened it closes.
struct ListRecord
{
    int id = 0;
    // One entry per "\listlevel", which stays 0 until that level's "\levelnfc" sets it.
    std::vector<int> levelFormats;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a non-hex character, which controlWord turns into an error for a "\'" escape.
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
constexpr QByteArrayView SkippedDestinations[] = {
    "annotation", "atnauthor", "atnid", "atnref", "atntime", "author", "bkmkend", "bkmkstart", "buptim",
    "category", "colorschememapping", "comment", "company", "creatim", "datastore", "do", "doccomm",
    "docvar", "fchars", "filetbl", "fldinst", "footer", "footerf", "footerl", "footerr", "footnote",
    "generator", "header", "headerf", "headerl", "headerr", "hlinkbase", "info", "keywords",
    "latentstyles", "lchars", "manager", "nonshppict", "object", "objdata", "operator", "pict",
    "printim", "private", "revtbl", "revtim", "rsidtbl", "rxe", "shp", "shpinst", "sp", "stylesheet",
    "subject", "tc", "template", "themedata", "title", "txe", "userprops", "xe", "xmlnstbl",
};

// A control word's parameter as its handler gets it.
struct ControlWord
{
    // 0 when the word had no digits.
    int parameter = 0;
    bool on = true; // no parameter, or one other than 0
};

// The parser views the bytes rather than copying them (m_data is a plain pointer), so they must
// outlive it; readRtf keeps them alive for the whole run.
class RtfParser
{
public:
    explicit RtfParser(QByteArrayView bytes) : m_data(bytes.data()), m_size(bytes.size()) {}

    RtfReadResult run();

private:
    // Keeps only the first error and its offset, and returns false so callers can write return
    // fail(...); run's loop stops once m_error is set.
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
    void word(QByteArrayView name, bool hasParameter, int parameter);
    void passOverOptional();

    // What each control word does, by destination: the words a destination knows, and
    // whether one it does not know passes over an optional destination ("\*").
    using WordHandler = void (*)(RtfParser &parser, const ControlWord &word);
    struct WordEntry
    {
        QByteArrayView name;
        WordHandler handler;
    };
    class WordTable
    {
    public:
        // unknownStarredSkips decides whether an unknown word after "\*" turns the group into
        // Skip; only the Pn table passes false.
        WordTable(bool unknownStarredSkips, std::initializer_list<WordEntry> entries);
        void add(const WordEntry &entry);
        void skip(std::span<const QByteArrayView> names); // words that open a destination passed over
        // The handler of the word, or null when the destination does not know it.
        WordHandler find(QByteArrayView name) const;

        bool unknownStarredSkips;

    private:
        // Every control word of a file is looked up, so a lookup is kept to a short hash of
        // its letters and one comparison, in a few kilobytes: the names sit in open
        // addressing by that hash, in a table more than twice as large as the most words
        // a destination knows.
        static constexpr std::size_t Slots = 512;
        static std::size_t slotOf(QByteArrayView name);
        std::vector<WordEntry> m_entries;
        std::array<quint16, Slots> m_slots{}; // 1 + an entry's index, 0 when free
    };
    // Each table is built once, on first use, and is then shared by every parser.
    static const WordTable &wordsOf(Destination destination);
    static WordTable fontTableWords();
    static WordTable colorTableWords();
    static WordTable listWords();
    static WordTable listOverrideWords();
    static WordTable pnWords();
    static WordTable bodyWords();

    // Handlers shared by several words
    static void skipGroup(RtfParser &p, const ControlWord &) { p.setDestination(Destination::Skip); }
    // For a word that changes nothing: because find still returns it, word never calls
    // passOverOptional for it, and the group's text stays in place even when the word is starred.
    static void ignore(RtfParser &, const ControlWord &) {}
    template<char16_t c>
    static void character(RtfParser &p, const ControlWord &) { p.emitCharacter(c); }
    static void underline(RtfParser &p, const ControlWord &w) { p.setFormat(p.m_state.underline, w.on); }
    template<RichAlignment alignment>
    static void align(RtfParser &p, const ControlWord &) { p.m_state.paragraph.alignment = alignment; }
    template<int codePage>
    static void documentCodePage(RtfParser &p, const ControlWord &) { p.setDocumentCodePage(codePage); }
    static void levelFormat(RtfParser &p, const ControlWord &w);
    static void listText(RtfParser &p, const ControlWord &);
    // Paragraph ends inside list text or a table are ignored; only the document's own paragraphs
    // end.
    static void endBodyParagraph(RtfParser &p, const ControlWord &)
    {
        if (p.m_state.destination == Destination::Body)
            p.endParagraph();
    }
    // Every format change marks m_formatDirty. The next text then calls refreshFormat, which
    // starts a new run only if the format really differs.
    void setFormat(bool &flag, bool on)
    {
        flag = on;
        m_formatDirty = true;
    }
    // Clamps the value to 0..255, so "\red300" stores 255. m_colorGiven tells commitColor that the
    // entry is not automatic.
    void setColorComponent(int &component, int value)
    {
        component = std::clamp(value, 0, 255);
        m_colorGiven = true;
    }
    void setDocumentCodePage(int codePage)
    {
        m_documentCodePage = codePage;
        m_formatDirty = true;
    }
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
        // Text outside an open entry (after its ";") is dropped, and characters below U+0020 never
        // become part of a name.
        if (!m_fontOpen)
            return;
        for (const QChar c : text) {
            if (c.unicode() >= 0x20)
                m_font.name += c;
        }
    }
    void commitFont();
    void commitColor();
    // Marks the destination as this group's own, so closeGroup acts on List, ListOverride and Pn
    // only for the group that opened them. Nested groups inherit the destination without owning
    // it.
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
    // One saved State per open group, so its size is the nesting depth; a size of 1 means the
    // outermost group is the one open.
    std::vector<State> m_stack;
    bool m_starred = false;  // "\*" seen: the next word names an optional destination
    int m_skipCount = 0;     // fallback characters still to skip after "\uN"

    int m_documentCodePage = CodePages::Windows1252;
    // Set by "\deffN"; it is used when a State's font is -1 or names no entry in the table.
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;

    // Text in the making: bytes wait for their code page, characters for their run.
    QByteArray m_bytes;
    // The code page the bytes in m_bytes were added under; a byte in another code page flushes
    // them first.
    int m_bytesCodePage = CodePages::Windows1252;
    // Set after a lead byte of a double-byte code page, so the next byte joins it as a trail byte
    // even when it is ASCII.
    bool m_needTrailByte = false;
    QString m_text;
    RichCharFormat m_textFormat;
    // Starts as Skip, so the first body text always counts as a change and gets its format set.
    Destination m_textDestination = Destination::Skip;
    int m_textCodePage = CodePages::Windows1252;
    bool m_formatDirty = true;

    RichDocument m_document;
    RichParagraph m_paragraph;
    // Runs of the "\listtext" or "\pntext" group. endParagraph puts them in front of the
    // paragraph's runs unless the paragraph is a bullet.
    RichParagraph m_listText;
    // Only body text sets it; closeGroup uses it to end a last paragraph that has no "\par".
    bool m_paragraphHasText = false;

    // Font table entry in the making
    int m_fontNumber = 0;
    Font m_font;
    // True between "\fN" and the ";" or the group end that commits the entry.
    bool m_fontOpen = false;

    // Colour table
    std::vector<std::optional<ColorValue>> m_colors;
    // Components of the colour entry being read; commitColor resets them.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    // List tables
    QHash<int, std::vector<int>> m_lists;  // list id -> number format of each level
    QHash<int, int> m_overrides;           // "\lsN" -> list id
    ListRecord m_list;
    // The "\listoverride" being read: its list id and its "\ls" number. closeGroup stores them
    // only when the number is positive.
    int m_overrideList = 0;
    int m_overrideNumber = 0;
    Numbering m_pn = Numbering::None;
};

RtfReadResult RtfParser::run()
{
    RtfReadResult result;
    // Only spaces, tabs and line breaks may come before "{\rtf"; anything else fails at offset 0.
    if (!looksLikeRtf(QByteArrayView(m_data, m_size))) {
        result.error = QStringLiteral("it is not an RTF file");
        result.errorOffset = 0;
        return result;
    }
    while (m_pos < m_size && m_data[m_pos] != '{')
        ++m_pos;

    bool closed = false;
    // Each branch moves m_pos forward at least one byte unless it failed, and a failure ends the
    // loop, so the loop always finishes.
    while (m_pos < m_size && m_error.isEmpty()) {
        switch (m_data[m_pos]) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            ++m_pos;
            // Becomes true when the '}' of the outermost group pops the last saved State.
            closed = m_stack.empty();
            break;
        case '\\':
            controlWord();
            break;
        // Raw line breaks and NUL bytes are layout, not text; a paragraph ends only at "\par" or
        // at an escaped line break.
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
    // The format of a group with no format words, resolved against the font table and "\deff" as
    // they were read.
    State initial;
    m_document.defaultFormat = formatOf(initial);
    result.document = std::move(m_document);
    return result;
}

bool RtfParser::openGroup()
{
    // RtfMaxGroupDepth bounds m_stack, so nesting deeper than that fails at the offending '{'.
    if (int(m_stack.size()) >= RtfMaxGroupDepth)
        return fail(QStringLiteral("its groups are nested more than %1 deep").arg(RtfMaxGroupDepth), m_pos);
    // Pending bytes are decoded under the outer group's code page before the inner group can
    // change it.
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
    // Closing the outermost group ends a last paragraph that has text but no "\par"; a trailing
    // empty paragraph is not added.
    if (m_stack.size() == 1 && m_paragraphHasText)
        endParagraph(); // the last paragraph needs no "\par"

    // A copy of the closing State, kept so the switch below acts on the destination that is ending
    // after the outer state is back.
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
        // Only the group that opened "\list" stores it; subgroups that inherited List close
        // without storing. A later list with the same id replaces the earlier one.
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
        // The numbering read by "\pn" is given to the paragraph only when the group sits directly
        // in the body. It is written into the restored outer state, so it lasts beyond the "\pn"
        // group.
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
    // A non-letter after the backslash is a control symbol such as "\{" or "\~", and it takes no
    // parameter.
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
    // A '-' is a sign only when a digit follows; e.g. in "\li-x" the word has no parameter and the
    // '-' stays as text.
    if (m_pos < m_size && m_data[m_pos] == '-' && m_pos + 1 < m_size && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    const qsizetype digitsStart = m_pos;
    // Digits are capped at RtfMaxNumberDigits and added up in 64 bits, so the 32-bit range check
    // below runs before the int cast.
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
        // As a fallback, the whole "\binN" block counts as one skipped character.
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
    // The parameter reaches word already range-checked; a word with no digits gets 0.
    word(name, hasParameter, int(value));
    m_starred = false;
    return true;
}

void RtfParser::symbol(char c)
{
    // Only "\*" sets m_starred, and any following item clears it, so "\*" must come directly
    // before the word it marks.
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
    // "\~" is a non-breaking space (U+00A0) and "\_" a non-breaking hyphen (U+2011).
    case '~':
        emitCharacter(0x00A0);
        return;
    case '_':
        emitCharacter(0x2011);
        return;
    // A backslash followed by a raw CR or LF is an escaped line break, and it ends a body
    // paragraph just as "\par" does.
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
    const Destination destination = m_state.destination;
    if (destination == Destination::Skip)
        return;
    const WordTable &words = wordsOf(destination);
    if (const WordHandler handler = words.find(name))
        handler(*this, {parameter, !hasParameter || parameter != 0});
    else if (words.unknownStarredSkips)
        passOverOptional();
}

void RtfParser::passOverOptional()
{
    // "\*" before a word names an optional destination: one this reader does not know
    // there is passed over.
    if (m_starred)
        setDestination(Destination::Skip);
}

const RtfParser::WordTable &RtfParser::wordsOf(Destination destination)
{
    static const WordTable fontTable = fontTableWords();
    static const WordTable colorTable = colorTableWords();
    static const WordTable lists = listWords();
    static const WordTable listOverrides = listOverrideWords();
    static const WordTable pn = pnWords();
    static const WordTable body = bodyWords();
    switch (destination) {
    case Destination::FontTable: return fontTable;
    case Destination::ColorTable: return colorTable;
    case Destination::ListTable:
    case Destination::List:
    case Destination::ListLevel: return lists;
    case Destination::ListOverrideTable:
    case Destination::ListOverride: return listOverrides;
    case Destination::Pn: return pn;
    default: return body; // the document and the shown text of list paragraphs
    }
}

RtfParser::WordTable::WordTable(bool unknownStarredSkips, std::initializer_list<WordEntry> entries)
    : unknownStarredSkips(unknownStarredSkips)
{
    // Unicode characters, wherever they stand (font names too).
    add({"u", [](RtfParser &p, const ControlWord &w) {
        const int code = w.parameter < 0 ? w.parameter + 0x10000 : w.parameter;
        // CR and LF code points are dropped, as raw line breaks are, and values outside 0..0xFFFF
        // become U+FFFD.
        if (code != u'\r' && code != u'\n')
            p.emitCharacter(code >= 0 && code <= 0xFFFF ? char16_t(code) : char16_t(0xFFFD));
        // The fallback count is set even when the character was dropped, so the substitute
        // characters that follow are still skipped.
        p.m_skipCount = p.m_state.unicodeSkip;
    }});
    add({"uc", [](RtfParser &p, const ControlWord &w) { p.m_state.unicodeSkip = std::clamp(w.parameter, 0, 255); }});
    for (const WordEntry &entry : entries)
        add(entry);
}

void RtfParser::WordTable::add(const WordEntry &entry)
{
    // Debug builds reject a name added twice, since find would only ever reach the first one.
    Q_ASSERT(!find(entry.name));
    // At least half the slots stay free, so probing in find always reaches an empty slot.
    Q_ASSERT(2 * (m_entries.size() + 1) < Slots);
    m_entries.push_back(entry);
    std::size_t slot = slotOf(entry.name);
    while (m_slots[slot] != 0)
        slot = (slot + 1) % Slots;
    // Stores index + 1, so that 0 can mark a free slot.
    m_slots[slot] = quint16(m_entries.size());
}

RtfParser::WordHandler RtfParser::WordTable::find(QByteArrayView name) const
{
    for (std::size_t slot = slotOf(name);; slot = (slot + 1) % Slots) {
        const quint16 index = m_slots[slot];
        // Nothing is ever removed, so probe chains have no gaps, and reaching a free slot means
        // the name is absent.
        if (index == 0)
            return nullptr;
        const WordEntry &entry = m_entries[index - 1];
        if (entry.name.size() == name.size() && std::memcmp(entry.name.data(), name.data(), std::size_t(name.size())) == 0)
            return entry.handler;
    }
}

std::size_t RtfParser::WordTable::slotOf(QByteArrayView name)
{
    // 32-bit FNV-1a over the name's bytes, taken modulo Slots.
    quint32 hash = 2166136261u; // FNV-1a
    for (const char c : name)
        hash = (hash ^ quint8(c)) * 16777619u;
    return hash % Slots;
}

void RtfParser::WordTable::skip(std::span<const QByteArrayView> names)
{
    // Each listed name makes the current group a Skip destination, whether it is starred or not.
    for (const QByteArrayView name : names)
        add({name, skipGroup});
}

// The font table: each entry's number, character set and code page; its name is its text.
RtfParser::WordTable RtfParser::fontTableWords()
{
    // A new "\fN" commits any entry still open that lacked its ";".
    WordTable words(true, {
        {"f", [](RtfParser &p, const ControlWord &w) {
            if (p.m_fontOpen)
                p.commitFont();
            p.m_fontNumber = w.parameter;
            p.m_font = {};
            p.m_fontOpen = true;
        }},
        {"fcharset", [](RtfParser &p, const ControlWord &w) { p.m_font.charset = w.parameter; }},
        {"cpg", [](RtfParser &p, const ControlWord &w) { p.m_font.codePage = w.parameter; }},
    });
    // The skipped destinations are known here too, so their text never joins a font name.
    words.skip(SkippedDestinations);
    return words;
}

RtfParser::WordTable RtfParser::colorTableWords()
{
    // Each ";" ends one entry. An entry with no component word, such as a leading ";", is
    // automatic.
    return WordTable(true, {
        {"red", [](RtfParser &p, const ControlWord &w) { p.setColorComponent(p.m_red, w.parameter); }},
        {"green", [](RtfParser &p, const ControlWord &w) { p.setColorComponent(p.m_green, w.parameter); }},
        {"blue", [](RtfParser &p, const ControlWord &w) { p.setColorComponent(p.m_blue, w.parameter); }},
    });
}

// The list table: each list's id and the number format of each of its levels. A word met
// at a level of the table where it means nothing counts as unknown there.
RtfParser::WordTable RtfParser::listWords()
{
    return WordTable(true, {
        {"list", [](RtfParser &p, const ControlWord &) {
            // "\list" counts only directly in the list table; anywhere else it is treated like an
            // unknown word.
            if (p.m_state.destination == Destination::ListTable) {
                p.setDestination(Destination::List);
                p.m_list = {};
            } else {
                p.passOverOptional();
            }
        }},
        {"listlevel", [](RtfParser &p, const ControlWord &) {
            if (p.m_state.destination == Destination::List) {
                p.setDestination(Destination::ListLevel);
                // Each level gets its slot as soon as its group opens, so level numbers follow the
                // order of the "\listlevel" groups.
                p.m_list.levelFormats.push_back(0);
            } else {
                p.passOverOptional();
            }
        }},
        {"listid", [](RtfParser &p, const ControlWord &w) {
            if (p.m_state.destination == Destination::List) {
                p.m_list.id = w.parameter;
            } else {
                p.passOverOptional();
            }
        }},
        {"levelnfc", levelFormat},
        {"levelnfcn", levelFormat},
        {"listname", skipGroup},
        {"leveltext", skipGroup},
        {"levelnumbers", skipGroup},
    });
}

void RtfParser::levelFormat(RtfParser &p, const ControlWord &w)
{
    // Writes the format of the latest level; outside a level the word counts as unknown. E.g.
    // "\levelnfc23" marks that level as a bullet.
    if (p.m_state.destination == Destination::ListLevel && !p.m_list.levelFormats.empty()) {
        p.m_list.levelFormats.back() = w.parameter;
    } else {
        p.passOverOptional();
    }
}

// The list override table: which list each "\lsN" of a paragraph stands for.
RtfParser::WordTable RtfParser::listOverrideWords()
{
    return WordTable(true, {
        {"listoverride", [](RtfParser &p, const ControlWord &) {
            if (p.m_state.destination == Destination::ListOverrideTable) {
                p.setDestination(Destination::ListOverride);
                // Both values are reset, so a "\listoverride" without "\ls" stores nothing.
                p.m_overrideList = 0;
                p.m_overrideNumber = 0;
            } else {
                p.passOverOptional();
            }
        }},
        {"listid", [](RtfParser &p, const ControlWord &w) {
            if (p.m_state.destination == Destination::ListOverride) {
                p.m_overrideList = w.parameter;
            } else {
                p.passOverOptional();
            }
        }},
        {"ls", [](RtfParser &p, const ControlWord &w) {
            if (p.m_state.destination == Destination::ListOverride) {
                p.m_overrideNumber = w.parameter;
            } else {
                p.passOverOptional();
            }
        }},
        {"lfolevel", skipGroup},
    });
}

// Old-style paragraph numbering: bullets or numbers.
RtfParser::WordTable RtfParser::pnWords()
{
    const WordHandler numbered = [](RtfParser &p, const ControlWord &) { p.m_pn = Numbering::Numbered; };
    // false: unknown starred words inside "\pn" do not turn it into Skip, so the numbering words
    // around them still count.
    return WordTable(false, {
        {"pnlvlblt", [](RtfParser &p, const ControlWord &) { p.m_pn = Numbering::Bullet; }},
        {"pnlvlbody", numbered},
        {"pnlvlcont", numbered},
        {"pnlvl", numbered},
    });
}

// The document: destinations, characters, character and paragraph formatting, and the
// code page and default font that the text after them depends on.
RtfParser::WordTable RtfParser::bodyWords()
{
    WordTable words(true, {
        // Destinations
        {"fonttbl", [](RtfParser &p, const ControlWord &) {
            p.setDestination(Destination::FontTable);
            // Clears any entry left open, so text before the first "\fN" never becomes a name.
            p.m_fontOpen = false;
        }},
        {"colortbl", [](RtfParser &p, const ControlWord &) { p.setDestination(Destination::ColorTable); }},
        {"listtable", [](RtfParser &p, const ControlWord &) { p.setDestination(Destination::ListTable); }},
        {"listoverridetable", [](RtfParser &p, const ControlWord &) { p.setDestination(Destination::ListOverrideTable); }},
        {"pn", [](RtfParser &p, const ControlWord &) {
            p.setDestination(Destination::Pn);
            // Numbering starts again as None; closeGroup passes the result on to the paragraph.
            p.m_pn = Numbering::None;
        }},
        {"listtext", listText},
        {"pntext", listText},
        {"fldrslt", ignore}, // a field shows its result
        {"field", ignore},

        // Characters
        {"tab", character<u'\t'>},
        {"cell", character<u'\t'>},
        {"nestcell", character<u'\t'>},
        {"line", character<u'\n'>},
        {"bullet", character<0x2022>},
        {"emdash", character<0x2014>},
        {"endash", character<0x2013>},
        {"lquote", character<0x2018>},
        {"rquote", character<0x2019>},
        {"ldblquote", character<0x201C>},
        {"rdblquote", character<0x201D>},
        {"enspace", character<0x2002>},
        {"emspace", character<0x2003>},
        {"qmspace", character<0x2005>},
        {"zwj", character<0x200D>},
        {"zwnj", character<0x200C>},
        {"ltrmark", character<0x200E>},
        {"rtlmark", character<0x200F>},
        {"par", endBodyParagraph},
        {"sect", endBodyParagraph},
        {"row", endBodyParagraph},
        {"nestrow", endBodyParagraph},

        // Character formatting
        {"b", [](RtfParser &p, const ControlWord &w) { p.setFormat(p.m_state.bold, w.on); }},
        {"i", [](RtfParser &p, const ControlWord &w) { p.setFormat(p.m_state.italic, w.on); }},
        {"ul", underline}, {"uld", underline}, {"uldash", underline}, {"uldashd", underline},
        {"uldashdd", underline}, {"uldb", underline}, {"ulhwave", underline}, {"ulldash", underline},
        {"ulth", underline}, {"ulthd", underline}, {"ulthdash", underline}, {"ulthdashd", underline},
        {"ulthdashdd", underline}, {"ulthldash", underline}, {"ululdbwave", underline}, {"ulw", underline},
        {"ulwave", underline},
        {"ulnone", [](RtfParser &p, const ControlWord &) { p.setFormat(p.m_state.underline, false); }},
        {"strike", [](RtfParser &p, const ControlWord &w) { p.setFormat(p.m_state.strike, w.on); }},
        {"striked", [](RtfParser &p, const ControlWord &w) { p.setFormat(p.m_state.strike, w.on); }},
        {"f", [](RtfParser &p, const ControlWord &w) {
            p.m_state.font = w.parameter;
            p.m_formatDirty = true;
        }},
        {"fs", [](RtfParser &p, const ControlWord &w) {
            // Half points: "\fs21" is 10.5 points. 0 or a negative value restores 12 points, and
            // larger values are clamped to MaxHalfPoints.
            p.m_state.halfPoints = w.parameter > 0 ? std::min(w.parameter, MaxHalfPoints) : DefaultHalfPoints;
            p.m_formatDirty = true;
        }},
        {"cf", [](RtfParser &p, const ControlWord &w) {
            // An index beyond the colour table, or one naming an automatic entry, leaves the
            // colour at 0 in formatOf.
            p.m_state.colorIndex = w.parameter;
            p.m_formatDirty = true;
        }},
        {"plain", [](RtfParser &p, const ControlWord &) {
            State &s = p.m_state;
            s.bold = s.italic = s.underline = s.strike = false;
            s.font = -1;
            s.halfPoints = DefaultHalfPoints;
            s.colorIndex = 0;
            p.m_formatDirty = true;
        }},

        // Paragraph formatting
        {"pard", [](RtfParser &p, const ControlWord &) { p.m_state.paragraph = {}; }},
        {"ql", align<RichAlignment::Left>},
        {"qr", align<RichAlignment::Right>},
        {"qc", align<RichAlignment::Center>},
        {"qj", align<RichAlignment::Justify>},
        {"qd", align<RichAlignment::Justify>},
        {"ls", [](RtfParser &p, const ControlWord &w) { p.m_state.paragraph.listOverride = w.parameter; }},
        {"ilvl", [](RtfParser &p, const ControlWord &w) { p.m_state.paragraph.listLevel = std::clamp(w.parameter, 0, 8); }},

        // The document
        {"ansi", documentCodePage<CodePages::Windows1252>},
        {"mac", documentCodePage<10000>},
        {"pc", documentCodePage<437>},
        {"pca", documentCodePage<850>},
        {"ansicpg", [](RtfParser &p, const ControlWord &w) {
            p.setDocumentCodePage(w.parameter > 0 ? w.parameter : CodePages::Windows1252);
        }},
        {"deff", [](RtfParser &p, const ControlWord &w) {
            // From here on this changes the font of every group whose font is -1.
            p.m_defaultFont = w.parameter;
            p.m_formatDirty = true;
        }},
    });
    words.skip(SkippedDestinations);
    return words;
}

void RtfParser::listText(RtfParser &p, const ControlWord &)
{
    // Only a listtext group directly in the body collects text. m_listText restarts, so only the
    // last such group before the paragraph ends is kept.
    if (p.m_state.destination == Destination::Body) {
        p.setDestination(Destination::ListText);
        p.m_listText = {};
    }
}

void RtfParser::textBytes()
{
    m_starred = false;
    // The common case, plain ASCII text, goes in one piece.
    const qsizetype start = m_pos;
    while (m_pos < m_size) {
        const auto c = static_cast<unsigned char>(m_data[m_pos]);
        // The scan stops at anything that needs care: markup bytes, tabs, bytes of 0x80 and above,
        // or a pending fallback skip or trail byte.
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0' || c == '\t' || c >= 0x80)
            break;
        if (m_skipCount > 0 || m_needTrailByte)
            break;
        ++m_pos;
    }
    // E.g. "Hello\par" emits "Hello" as one piece; for these bytes Latin-1 and ASCII agree.
    if (m_pos > start) {
        flushBytes();
        emitText(QString::fromLatin1(m_data + start, m_pos - start));
        return;
    }
    // Otherwise exactly one byte is taken, so a fallback count is used up byte by byte.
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
    // The code page depends on the current font, so an outdated format is refreshed first.
    if (m_formatDirty || m_state.destination != m_textDestination)
        refreshFormat();
    // In the font table, a name's bytes decode with the entry's own code page or character set,
    // not the current font's.
    const int codePage = m_state.destination == Destination::FontTable && m_fontOpen
                             ? (m_font.codePage > 0 ? m_font.codePage : CodePages::forCharset(m_font.charset, m_documentCodePage))
                             : m_textCodePage;
    // A change of code page decodes the bytes gathered so far, so each batch decodes under a
    // single code page.
    if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = codePage;
    m_bytes.append(char(byte));
    // After a lead byte, the next byte is its trail whatever its value, and that byte is never
    // taken as a lead itself.
    if (m_needTrailByte)
        m_needTrailByte = false;
    else
        m_needTrailByte = CodePages::isLeadByte(codePage, byte);
}

void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // Multi-byte characters decode only as whole sequences, which is why bytes wait here until
    // something other than a byte arrives.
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
        // Body and list text share m_text; switching between them turns what was gathered into a
        // run first.
        if (m_formatDirty || m_state.destination != m_textDestination)
            refreshFormat();
        m_text += text;
        if (m_state.destination == Destination::Body)
            m_paragraphHasText = true;
        return;
    case Destination::FontTable:
        for (const QChar c : text) {
            // A ";" ends the open entry, and later text up to the next "\fN" is dropped by
            // appendFontName.
            if (c == u';') {
                if (m_fontOpen)
                    commitFont();
            } else {
                appendFontName(QStringView(&c, 1));
            }
        }
        return;
    case Destination::ColorTable:
        // Colour table text matters only through its ";" separators.
        for (const QChar c : text) {
            if (c == u';')
                commitColor();
        }
        return;
    // Skip and the list and pn destinations drop their text.
    default:
        return;
    }
}

void RtfParser::refreshFormat()
{
    const RichCharFormat format = formatOf(m_state);
    // A run ends only when the format or the destination really changes; e.g. "\b \b0" with no
    // text between them leaves a single run.
    if (m_state.destination != m_textDestination || !(format == m_textFormat)) {
        flushText();
        m_textFormat = format;
        m_textDestination = m_state.destination;
    }
    // The code page is refreshed every time, because a font table entry or "\ansicpg" can change
    // it while the format stays the same.
    m_textCodePage = codePageOf(m_state);
    m_formatDirty = false;
}

void RtfParser::flushText()
{
    if (m_text.isEmpty())
        return;
    // Text gathered in any other destination is discarded.
    if (m_textDestination == Destination::Body)
        appendRun(m_paragraph, m_text, m_textFormat);
    else if (m_textDestination == Destination::ListText)
        appendRun(m_listText, m_text, m_textFormat);
    m_text.clear();
}

RichCharFormat RtfParser::formatOf(const State &state) const
{
    RichCharFormat format;
    // A font number missing from the table falls back to the default font, and to an empty name if
    // that one is missing too.
    const int fontNumber = state.font >= 0 ? state.font : m_defaultFont;
    auto font = m_fonts.constFind(fontNumber);
    if (font == m_fonts.cend())
        font = m_fonts.constFind(m_defaultFont);
    if (font != m_fonts.cend())
        format.fontName = font->name;
    // E.g. 24 half points give 12.0 points.
    format.fontSize = state.halfPoints / 2.0;
    // Index 0, and missing or automatic entries, keep colour 0.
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
    // An explicit "\cpg" wins over the character set; the character set is resolved with the
    // document code page as its fallback.
    if (font->codePage > 0)
        return font->codePage;
    return CodePages::forCharset(font->charset, m_documentCodePage);
}

bool RtfParser::isBullet(const ParagraphState &paragraph) const
{
    // A "\lsN" list whose override resolves to a known list decides on its own; e.g. with
    // "\ls1\ilvl0" the paragraph is a bullet when override 1 names a list whose level 0 has format
    // 23. Otherwise the "\pn" numbering decides.
    if (paragraph.listOverride > 0) {
        const auto list = m_lists.constFind(m_overrides.value(paragraph.listOverride, -1));
        if (list != m_lists.cend()) {
            const std::vector<int> &levels = *list;
            // A level beyond the list's levels is not a bullet.
            return std::size_t(paragraph.listLevel) < levels.size() && levels[paragraph.listLevel] == BulletFormat;
        }
    }
    return paragraph.pn == Numbering::Bullet;
}

void RtfParser::endParagraph()
{
    // Pending bytes and text go into the paragraph before it is closed.
    flushBytes();
    flushText();
    // The format in force at "\par" becomes the format of the paragraph mark.
    m_paragraph.markFormat = formatOf(m_state);
    m_paragraph.alignment = m_state.paragraph.alignment;
    m_paragraph.bullet = isBullet(m_state.paragraph);
    // Bullet paragraphs drop their listtext, since the bullet flag stands for it. Numbered ones
    // keep it as leading text, and appendRun merges it with an equal first run.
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
    // Names are trimmed, so "Arial ;" stores "Arial".
    m_font.name = m_font.name.trimmed();
    // A repeated font number replaces the earlier entry.
    m_fonts.insert(m_fontNumber, m_font);
    m_font = {};
    m_fontOpen = false;
    // Formats already computed may name this font, so the next text recomputes its format.
    m_formatDirty = true;
}

void RtfParser::commitColor()
{
    // E.g. "\red255\green128\blue0;" gives 0x0080FF, with red in the low byte.
    if (m_colorGiven)
        m_colors.push_back(ColorValue(m_red) | ColorValue(m_green) << 8 | ColorValue(m_blue) << 16);
    else
        m_colors.push_back(std::nullopt); // "automatic"
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
    m_formatDirty = true;
}

} // namespace

// Only these four whitespace bytes may come before "{\rtf", and the comparison is case sensitive.
bool looksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

RtfReadResult readRtf(QByteArrayView bytes)
{
    // Each call parses with a fresh parser, so the bytes need only live for the duration of the
    // call.
    return RtfParser(bytes).run();
}
