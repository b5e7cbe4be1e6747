#pragma once

#include <QString>

class MarkupChars;
class ReferenceModel;
struct ReferenceDtd;

// Keeping typed markup in XHTML form: quotes after "=" in a tag, and a tag, comment or
// server block rewritten when the ">" that closes it is typed. Positions as in
// completion.h: caret is the number of characters before the caret, constructStart the
// 1-based position of the construct's "<".
namespace TagRewrite {

// "=" typed here gets its two quotes: the tag up to the caret holds an even number of
// double quotes, so the caret is not inside a quoted value.
bool outsideQuotes(const MarkupChars &text, int constructStart, int caret);

// ">" typed here closes the construct and has it rewritten: a tag, a comment after "--" or
// a server block after "%", with at least two characters before the caret. code is the
// caret context's.
bool closesConstruct(const MarkupChars &text, int code, int constructStart, int caret);

// Tags are lower-cased only while the tree's first DTD is the active one.
bool lowerCaseApplies(const ReferenceModel &model);

// The construct (from its "<" to the caret) closed with ">": names in lower case when
// lowerCase is on (never a document type declaration), and " />" in place of ">" when
// emptySlash is on and the active DTD declares the element EMPTY, written as typed.
QString closed(const QString &construct, bool lowerCase, bool emptySlash, const ReferenceDtd *activeDtd);

} // namespace TagRewrite
