#pragma once

#include "formats/richdocument.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// The paragraph builder's formatted text, between the editor's document and the program's
// own model that RTF files and markup are made from.

// The editor's text as paragraphs of runs: alignment, bullets, and per character font,
// size, colour, bold, italic, underline and strike-through. Characters without a format
// of their own take the document's default font, in black. Line breaks inside a paragraph
// become LF; embedded objects are left out.
RichDocument richDocumentFrom(const QTextDocument &document);
// Replaces the whole of document with rich, every character in its own format; consecutive
// bulleted paragraphs form one list. Not undoable: the undo history starts afresh. The
// document is laid out once, when all of it is in.
void setRichDocument(QTextDocument &document, const RichDocument &rich);

// Whether text has a word (a stretch without a place to break a line) longer than
// LongestWrappedWord characters. The toolkit breaks a line at a word boundary only after
// measuring the whole word the line's end falls in, from the line's start: a word of
// thousands of characters, in as many format runs, takes a time that grows with its square.
// Lines of such a text are broken anywhere instead.
constexpr qsizetype LongestWrappedWord = 200;
bool holdsOverlongWord(QStringView text);
// The format a run of the model stands for, and the model's format of an editor's one.
QTextCharFormat textCharFormat(const RichCharFormat &format);
RichCharFormat richCharFormat(const QTextCharFormat &format, const QTextDocument &document);

// The character formats a cursor's selection covers, or the format text typed at the
// cursor takes when nothing is selected.
QList<QTextCharFormat> selectionFormats(const QTextCursor &cursor);
// True when every one of formats has the property, false when none has, nothing when they
// differ.
template <class Has>
std::optional<bool> sharedState(const QList<QTextCharFormat> &formats, Has has)
{
    bool any = false;
    bool all = true;
    for (const QTextCharFormat &format : formats) {
        const bool h = has(format);
        any = any || h;
        all = all && h;
    }
    if (all)
        return true;
    if (any)
        return std::nullopt;
    return false;
}
// What a toggle button sets: off when all of the selection has it, on otherwise.
inline bool toggled(std::optional<bool> state)
{
    return !(state && *state);
}

// The block OK inserts: the converted text in a commented paragraph.
QString paragraphMarkup(const RichDocument &document);
