#pragma once

#include "textengine/charformat.h"

#include <QList>
#include <QString>

// A formatted document as plain data: paragraphs made of runs of text, each run in one
// character format. The RTF reader fills it, the RTF writer saves it and RichToXhtml turns
// it into markup, so none of them needs a widget.

// How a run of characters looks.
struct RichCharFormat
{
    QString fontName;
    double fontSize = 12;  // points; RTF keeps half points, so 10.5 is a real size
    ColorValue color = 0;  // 24 bits, red in the low byte; "automatic" reads as black
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;   // kept in RTF; markup made of the document does not show it

    friend bool operator==(const RichCharFormat &, const RichCharFormat &) = default;
};

struct RichRun
{
    // The run's characters. A Tab stands for itself and an LF ('\n') is a line break that
    // stays inside the paragraph; no run holds a CR.
    QString text;
    RichCharFormat format;

    friend bool operator==(const RichRun &, const RichRun &) = default;
};

enum class RichAlignment { Left = 0, Right = 1, Center = 2, Justify = 3 };

struct RichParagraph
{
    QList<RichRun> runs;
    // The format of the paragraph's end mark: what an empty paragraph looks like, and what
    // its line break characters carry.
    RichCharFormat markFormat;
    RichAlignment alignment = RichAlignment::Left;
    bool bullet = false;

    bool isEmpty() const { return runs.isEmpty(); }
    friend bool operator==(const RichParagraph &, const RichParagraph &) = default;
};

struct RichDocument
{
    QList<RichParagraph> paragraphs;
    // The format text starts in; an empty document (no paragraph) looks like this.
    RichCharFormat defaultFormat;

    // The characters: paragraphs joined by CR LF, line breaks inside a paragraph as CR LF.
    QString plainText() const;
    friend bool operator==(const RichDocument &, const RichDocument &) = default;
};

// Appends text in format to paragraph, joining it to the last run when that run has the
// same format, so that a paragraph never holds two neighbouring runs alike nor an empty one.
void appendRun(RichParagraph &paragraph, const QString &text, const RichCharFormat &format);
