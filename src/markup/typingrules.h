#pragma once

#include "caretcontext.h"
#include "textengine/charformat.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class MarkupChars;

// What typing a key does to a document besides inserting its character: the indentation
// aids, and the format a character takes beside markup. Each rule reads the document and
// its selection and answers with the edit to make; the editing pane applies it. Offsets
// are 0-based, a line break is CR LF.
namespace TypingRules {

// [pos, pos + removed) gives way to text, at offsets of the document as the replacements
// before it left it.
struct Replacement
{
    QString text;
    int pos = 0;
    int removed = 0;
    friend bool operator==(const Replacement &, const Replacement &) = default;
};

// Lines rewritten: the replacements in order, then the selection.
struct LineEdit
{
    std::vector<Replacement> replacements;
    int selStart = 0;
    int selLength = 0;
};

// Tab over a selection that holds a line break: a Tab at the start of the caret's line and
// after every line break before the selection's end, and the block selected from its first
// line's start. So a selection ending just after a line break indents the next line too.
// Nothing when the selection holds no line break: the Tab is typed over it.
std::optional<LineEdit> indentBlock(const MarkupChars &doc, int selStart, int selLength);

// Shift+Tab: the Tab that starts the caret's line goes, and when the selection holds a line
// break followed by a Tab, so does the Tab after every line break before its end. The rest
// is selected from the first line's start.
LineEdit outdentBlock(const MarkupChars &doc, int selStart, int selLength);

// Enter: the text typed in its place, a line break and as many Tabs as lead the caret's
// line before the caret. Nothing at the very start, where Enter types a plain break.
std::optional<QString> newLineIndent(const MarkupChars &doc, int caret);

// The colours of markup as the user set them.
struct TypingColours
{
    ColorValue plain = 0;
    // 1 tables, 2 frames, 3 links, 4 comments, 5 other tags, 6 server blocks: index - 1.
    std::array<ColorValue, 6> tags{};
    bool coding = true;     // colour coding on
    bool serverBold = true; // server blocks in bold

    ColorValue tag(int index) const { return tags[std::size_t(index - 1)]; }
};

// A change of format: [pos, pos + length) takes the colour and the boldness given, and a
// character then typed at the caret follows the one before it. With length 0 it is the
// format of the character about to be typed (over the selection, if any).
struct FormatEdit
{
    std::optional<ColorValue> color;
    std::optional<bool> bold;
    int pos = 0;
    int length = 0;
};

// The format a character typed at an empty selection takes from the construct it lands in;
// current is the format it would take otherwise, opening the format of the construct's
// first character. In a tag that is the colour of the tag's "<" unless the character
// already has a tag colour.
FormatEdit typedFormat(const CaretContext &context, quint32 current, quint32 opening, const TypingColours &colours);

// What a character that opens a construct does at the caret: "-" after "<!-" gives those
// characters the comment colour (outside scripts and server blocks), "%" after "<" gives
// the "<" the server-block format, "<" in plain text starts in the other-tag colour.
std::optional<FormatEdit> openingFormat(const MarkupChars &doc, char32_t typed, int caret, CaretContext::Code code,
                                        const TypingColours &colours);

} // namespace TypingRules
