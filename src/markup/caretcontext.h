#pragma once

#include <QString>
#include <QStringView>

class MarkupChars;

// What kind of construct a position of a document lies in.
struct CaretContext
{
    enum Code { PlainText = 0, Tag = 1, Comment = 2, ScriptBody = 3, ServerBlock = 4 };

    Code code = PlainText;
    int start = -1; // 1-based position the construct starts at ("<", or the script tag's ">")
    int end = -1;   // tags only: 1-based position of their ">", or 100000 plus the offset

    // The tab-separated answer: "0\t-1", "1\t<start>\t<end>", "2\t<start>", ...
    QString answer() const;
    friend bool operator==(const CaretContext &, const CaretContext &) = default;
};

// Classifies the 1-based position intPosition (the character just after the caret) of
// mainString. Positions past 12000 only look at the 14000 characters around them.
CaretContext caretContext(QStringView mainString, int intPosition);

// The same for a document read through chars, reading only what the classification needs,
// so that the cost does not grow with the document.
CaretContext caretContext(const MarkupChars &chars, int intPosition);

// The tab-separated answer for a text and position.
QString GetPosInfo(QStringView MainString, int intPosition);

// A script or text document by its caption: ".js", ".txt", ".css" or ".vbs" at the end,
// any letter case, in a caption longer than three characters.
bool isScriptCaption(const QString &caption);
