#pragma once

#include "richdocument.h"

#include <QByteArrayView>
#include <QString>

// Reads Rich Text Format into a RichDocument.
//
// What is kept: the text; bold, italic, underline, font, size and colour of every run;
// each paragraph's alignment and whether it is a bulleted list item (old-style "\pn"
// numbering as well as list tables). Numbered list items keep their number as text.
// Characters arrive as Unicode ("\uN" with its "\ucN" fallback skipped), as bytes in the
// document's code page ("\ansicpgN") or in the code page of their font's character set,
// including two-byte Asian code pages. Table cells become Tabs, rows paragraphs; fields
// keep their shown result.
//
// What is dropped: style sheets, headers and footers, footnotes, document information,
// pictures, embedded objects and any destination the reader does not know. Nothing the
// file points at (linked pictures, included files, hyperlinks) is opened or fetched.
//
// The reader trusts nothing: groups nested deeper than RtfMaxGroupDepth, numbers longer
// than RtfMaxNumberDigits or beyond 32 bits, binary data running past the end, a broken
// "\'" escape and a file that ends before its groups close all refuse the file with a
// message that says why, and nothing of it is returned.
inline constexpr int RtfMaxGroupDepth = 512;
inline constexpr int RtfMaxNumberDigits = 10;
inline constexpr int RtfMaxWordLetters = 32;

struct RtfReadResult
{
    RichDocument document;  // empty when the file was refused
    QString error;          // why the file was refused ("it is not an RTF file"), else empty
    qsizetype errorOffset = -1; // the byte the problem was found at

    bool ok() const { return error.isEmpty(); }
};

// Whether bytes start as an RTF file does ("{\rtf", after blanks or line breaks).
bool looksLikeRtf(QByteArrayView bytes);

RtfReadResult readRtf(QByteArrayView bytes);
