#pragma once

#include "richdocument.h"

#include <QString>

#include <optional>

// Plain text as XHTML body text: "<", ">" and the double quote become entities, every pair
// of blanks a non-breaking space (so three blanks give "&nbsp; "), and every CR LF line
// break "<br />" followed by CR LF. An ampersand stays as it is, as do lone CR and lone LF.
QString TextToXhtml(const QString &text);
// The same, or nullopt without building anything when the markup would be longer than
// maxLength characters.
std::optional<QString> TextToXhtml(const QString &text, qsizetype maxLength);

// A formatted document as XHTML: inside one outer span, one div per line whose style gives
// the line's alignment and the look of its first character, and a span change wherever a
// character's bold, italic, underline, font, size or colour differs from the characters
// before it on that line. A bulleted line is wrapped in "<li>"; lines are joined by CR LF.
//
// Escaping, like TextToXhtml's except: a pair of blanks becomes "&nbsp; " (with a blank, so
// that text can still wrap), and a Tab a run of "&nbsp;" as wide as the Tab's font size
// suggests (sixteen up to 10 points, down to four up to 36 points; larger, it stays a Tab).
// An ampersand stays as it is.
//
// Sizes: a span states a size as it is (10.5pt), a div as whole points (10pt); the whole
// points are what later characters are compared with, so each character of a run whose size
// has a fraction repeats its size in a span change of its own.
QString RichToXhtml(const RichDocument &document);
// The same, given up as soon as the markup grows past maxLength characters: nullopt then,
// and no more than that much was ever held. A few characters of a document can become a
// great deal of markup (a Tab in a size with a fraction is 96 spans), so an import stops
// here rather than after the whole page was built.
std::optional<QString> RichToXhtml(const RichDocument &document, qsizetype maxLength);
