/*
 * Serves the markup completion popup. request decides from the caret's place in a tag whether to
 * hide the popup or show the tag list or an element's attribute list, and partialWord and
 * entityStart find what has been typed so far. The entry lists come from a DTD or the reference
 * model, and firstPrefixMatch picks the entry to select. insertion then turns a picked entry, with
 * the selection and popup state in PickState, into the range to replace, the text and the caret
 * placement.
 */
#include "completion.h"

#include "formats/asciicase.h"
#include "referencemodel.h"
#include "referencetree.h"

#include <algorithm>

namespace Completion {

namespace {

bool isWordEnd(QChar c)
{
    return c == u' ' || c == u'>' || c == u'\t' || c == u'\r';
}

bool isWordDelimiter(QChar c)
{
    return c == u' ' || c == u'>' || c == u'<' || c == u'"' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Characters that end a word on either side of the caret.
bool isWordBoundary(QChar c)
{
    return c == u'/' || c == u'>' || c == u'<' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isLineSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// An entity entry is "&", a name of up to a few letters, and ";": a word typed after an
// "&" further back than this can never begin one.
constexpr int EntityReach = 64;

} // namespace

Request request(const MarkupChars &text, int caret, int tagStart)
{
    const int n = text.length();
    if (tagStart < 1 || caret < tagStart || caret > n)
        return {};

    // The element name runs from after the "<" to the first blank, ">", Tab or CR.
    int wordEnd = 0; // 1-based
    // The scan starts at the "<" itself and may run past the caret to the end of the document. The
    // "<" is never a word end, so the first stop is after it.
    for (int i = tagStart - 1; i < n; ++i) {
        if (isWordEnd(text.at(i))) {
            wordEnd = i + 1;
            break;
        }
    }
    // When no delimiter follows the "<" anywhere, the name is taken to end past the text, but only
    // if the caret is at the end; otherwise there is no request.
    if (wordEnd == 0 && caret == n)
        wordEnd = n + 1;
    if (wordEnd == 0)
        return {};

    // The name is empty when the delimiter comes right after the "<". For example, with "<" at 5
    // and a blank at 6, wordEnd is 6.
    const bool nameEmpty = wordEnd <= tagStart + 1;
    // The text is from the "<" up to the caret: with tagStart 3 and caret 5, these are indexes 2
    // to 4.
    const QString typedTag = text.mid(tagStart - 1, caret - tagStart + 1);
    const QChar before = text.at(caret - 1);

    if (caret < n) {
        const QChar after = text.at(caret);
        // A caret inside a word, with no boundary on either side, hides the popup, unless it
        // follows a quote.
        if (!isWordBoundary(after) && !isWordBoundary(before) && before != u'"')
            return {Request::Hide, {}};
    }
    // An odd number of quotes means the caret is inside an attribute value.
    if (typedTag.count(u'"') % 2 == 1 || (nameEmpty && before != u'<'))
        return {Request::Hide, {}};
    if (before == u'<' && nameEmpty && typedTag.size() == 1)
        return {Request::TagList, {}};
    // Until a blank, Tab, LF or CR has been typed, the element name is still being written, so no
    // attribute list is offered.
    if (!std::any_of(typedTag.cbegin(), typedTag.cend(), isLineSpace))
        return {Request::Hide, {}};
    // For "<td x" at tagStart 1, wordEnd is 4 and the name is mid(1, 2), which is "td".
    return {Request::AttributeList, text.mid(tagStart, wordEnd - 1 - tagStart)};
}

QString partialWord(const MarkupChars &text, int caret, int tagStart)
{
    caret = std::clamp(caret, 0, text.length());
    // The "<" at tagStart - 1 is itself a delimiter, so the search normally ends there at the
    // latest.
    const int lowest = std::max(tagStart, 1) - 1;
    for (int i = caret - 1; i >= lowest; --i) {
        if (isWordDelimiter(text.at(i)))
            return text.mid(i + 1, caret - i - 1);
    }
    return QString();
}

QStringList tagEntries(const ReferenceDtd &dtd)
{
    const DtdContent &content = dtd.content;
    QStringList entries;
    entries.reserve(1 + 2 * content.elements.size() + 1);
    entries << CommentEntry;
    if (!content.doctype.isEmpty())
        entries << content.doctype;
    for (const DtdElement &element : content.elements)
        entries << element.name;
    for (const DtdElement &element : content.elements) {
        // Only elements that are not EMPTY get a closing "/name" entry.
        if (!element.empty)
            entries << u'/' + element.name;
    }
    return entries;
}

bool hasEntries(const ReferenceDtd &dtd)
{
    return !dtd.content.doctype.isEmpty() || !dtd.content.elements.isEmpty();
}

const DtdElement *element(const ReferenceDtd &dtd, QStringView typedName)
{
    if (typedName.isEmpty())
        return nullptr;
    return dtd.element(typedName, Qt::CaseInsensitive);
}

QStringList attributeEntries(const DtdElement &element)
{
    QStringList entries;
    entries.reserve(element.attributes.size());
    for (const QString &name : element.attributes)
        entries << attributeNodeText(name);
    return entries;
}

QStringList entityEntries(const ReferenceModel &model)
{
    QStringList entries;
    for (const EntitySet &set : model.entitySets()) {
        for (const CharacterEntity &entity : set.entities)
            entries << entity.nodeText();
    }
    return entries;
}

// The entries are searched in list order, so the first that matches wins. An empty word matches
// entry 0.
int firstPrefixMatch(const QStringList &entries, QStringView word, Qt::CaseSensitivity cs)
{
    for (int i = 0; i < entries.size(); ++i) {
        const QStringView entry = entries[i];
        if (entry.size() < word.size())
            continue;
        const QStringView head = entry.left(word.size());
        if (cs == Qt::CaseSensitive ? head == word : AsciiCase::equal(head, word))
            return i;
    }
    return -1;
}

int entityStart(const MarkupChars &text, int caret)
{
    caret = std::clamp(caret, 0, text.length());
    // The nearest "&" within EntityReach characters before the caret is taken.
    for (int i = caret - 1; i >= std::max(caret - EntityReach, 0); --i) {
        if (text.at(i) == u'&')
            return i;
    }
    return -1;
}

Insertion insertion(const MarkupChars &text, const PickState &state, const QString &entry)
{
    const int n = text.length();
    Insertion out;
    out.start = std::clamp(state.selStart, 0, n);
    out.length = std::clamp(state.selLength, 0, n - out.start);
    // While the popup shows a partial word, the range becomes the strAtt.size() characters before
    // selStart, and the selection length is dropped.
    if (!state.strAtt.isEmpty() && state.popupShown) {
        // The pick replaces the partial word before the caret.
        const int end = out.start;
        out.start = std::max(end - int(state.strAtt.size()), 0);
        out.length = end - out.start;
    }

    // At the start of the document, the character before counts as a blank, so no leading blank is
    // added.
    const QChar before = out.start > 0 ? text.at(out.start - 1) : QChar(u' ');
    const bool spaced = before == u' ' || before == u'\t' || before == u'\n';
    out.text = (spaced || state.tagMode ? QString() : QStringLiteral(" ")) + entry;

    const int end = out.start + out.length;
    const QChar after = end < n ? text.at(end) : QChar(u' ');
    if (!state.tagMode) {
        // An attribute with its empty value: the caret goes between the quotes.
        if (after == u' ' || after == u'\t' || after == u'\r' || after == u'>') {
            out.caretBack = 1;
        } else {
            out.text += u' ';
            // The extra trailing blank puts the quotes one character further back, so caretBack
            // grows from 1 to 2.
            out.caretBack = 2;
        }
        return out;
    }

    // This blank is what chopped(1) takes off for closing tags: "/p" becomes "/p " and then
    // "</p>".
    out.text += u' ';
    out.asMarkup = true;
    const bool closing = out.text.startsWith(u'/');
    const bool comment = out.text.startsWith(CommentEntry);
    // A tag entry carries no leading blank, so the "/" or "!--" test on out.text sees the entry's
    // own first character.
    if ((closing || comment) && out.start > 0 && text.at(out.start - 1) == u'<') {
        // The "<" typed before the word becomes part of what the entry writes.
        --out.start;
        ++out.length;
    }
    if (closing) {
        out.text = u'<' + out.text.chopped(1) + u'>';
    } else if (comment) {
        out.text = QStringLiteral("<!--    -->");
        // "<!--    -->" is 11 characters; 5 back from the end is position 6, between the second
        // and third of the four blanks.
        out.caretBack = 5;
        out.closesPopup = false;
    }
    return out;
}

} // namespace Completion
