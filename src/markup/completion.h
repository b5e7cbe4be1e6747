#pragma once

#include "markupchars.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class ReferenceModel;
struct DtdElement;
struct ReferenceDtd;

// Below, caret is the number of characters before the caret and tagStart the 1-based
// position of the "<" of the tag holding it.

namespace Completion {

inline constexpr QLatin1String CommentEntry("!--");
inline constexpr QLatin1String EntityListTag("Character Sets");

// What the completion popup should do for the caret's place in a tag.
struct Request
{
    enum Kind {
        Unchanged,     // leave the popup as it is
        Hide,          // close it
        TagList,       // the caret stands right after a "<": offer the element names
        AttributeList, // after an element name and a blank: offer that element's attributes
    };
    Kind kind = Unchanged;
    QString typedName; // the element name typed after the "<"
};
Request request(const MarkupChars &text, int caret, int tagStart);

// The partial word typed before the caret: the text after the last blank, ">", "<", double
// quote, Tab, LF or CR, when that delimiter lies inside the tag; "" otherwise.
QString partialWord(const MarkupChars &text, int caret, int tagStart);

// The tag list of a DTD: "!--", then each element name (and the document type, which comes
// first when the DTD has one), then "/" and the name of each element that is not EMPTY.
QStringList tagEntries(const ReferenceDtd &dtd);
// Whether the DTD gives the tree's root any children to offer.
bool hasEntries(const ReferenceDtd &dtd);
// The element the typed name stands for, ignoring the case of its ASCII letters.
const DtdElement *element(const ReferenceDtd &dtd, QStringView typedName);
// Its attribute list: each attribute name followed by "=".
QStringList attributeEntries(const DtdElement &element);
// The entity list: each character entity's reference, blanks, and the character it shows.
QStringList entityEntries(const ReferenceModel &model);

// Index of the first entry that begins with word, or -1.
int firstPrefixMatch(const QStringList &entries, QStringView word, Qt::CaseSensitivity cs);

// Where the "&" of the entity being typed lies, 0-based, looking back from the caret no
// further than an entity reference could reach; -1 when there is none.
int entityStart(const MarkupChars &text, int caret);

// What picking an entry of the popup writes into the document.
struct Insertion
{
    int start = 0;  // the range replaced
    int length = 0;
    QString text;
    // Tag entries go in as inserted markup (undoable, coloured); attributes are written
    // straight over the range.
    bool asMarkup = false;
    // Where the caret goes: this many characters before where the insertion leaves it.
    int caretBack = 0;
    bool closesPopup = true; // a comment leaves that to the caller
};

struct PickState
{
    int selStart = 0;
    int selLength = 0;
    QString strAtt;          // the partial word the pick replaces
    bool popupShown = false; // the popup box is shown
    bool tagMode = false;    // the tag list is the one shown
};

// Picking entry: an element name, "/" and a name, "!--", or an attribute followed by its
// empty quoted value. The partial word is replaced; an attribute gets a blank before it
// unless one is there, and one after it unless a blank, Tab, CR or ">" follows, and the
// caret lands between its quotes; "/p" becomes the closing tag "</p>", replacing the "<"
// typed before it; "!--" becomes an empty comment with the caret inside it.
Insertion insertion(const MarkupChars &text, const PickState &state, const QString &entry);

} // namespace Completion
