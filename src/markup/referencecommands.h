#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>

class QDateTime;
class QLocale;
class QTreeWidgetItem;
struct ReferenceDtd;
class ReferenceModel;

// What the reference tree's own commands need to know of a node: its text and where it
// hangs.
struct ReferenceNodeView
{
    QString text;
    bool root = false;
    QString parentText;           // empty for a root
    bool parentIsDtdRoot = false; // an element or the document type node
};

// What a double click on a node puts into the document.
struct TreeInsertion
{
    enum class Kind {
        Nothing,
        Markup,    // inserted as it stands
        Call,      // a script member with its parentheses: the caret goes between them
        Attribute, // an attribute with an empty value, into the tag at the caret
    };
    Kind kind = Kind::Nothing;
    QString text;
    bool expand = false; // an element node opens, so that its attributes show

    bool operator==(const TreeInsertion &) const = default;
};

namespace ReferenceHint {
// The status bar's hint while the pointer moves over the tree.
inline constexpr QLatin1String Tree("Allows access to XHTML language and other references.");
} // namespace ReferenceHint

ReferenceNodeView referenceNodeView(const QTreeWidgetItem &node);

// The insertion for a double click on node. selection is the document's selected text,
// which an element wraps; rootElement is the root element of the node's DTD, which the
// document type declaration names.
TreeInsertion treeInsertion(const ReferenceNodeView &node, QStringView selection, QStringView rootElement);

// The complete declaration for a document type node's text ("!DOCTYPE", the identifiers,
// the empty marker): "<!DOCTYPE", the root element, the identifiers and ">". A text that
// names its root element already keeps it.
QString documentTypeDeclaration(QStringView nodeText, QStringView rootElement);

// The seven date and time texts of the "Date/Time" node, in its order: general date, long,
// medium and short date, long, medium and short time.
QStringList dateTimeTexts(const QDateTime &now, const QLocale &locale);

// Writes dateTimeTexts into the children of the "Date/Time" root; false, changing
// nothing, for any other node.
bool refreshDateTimeNode(QTreeWidgetItem &node, const QDateTime &now, const QLocale &locale);

// The DTD of the root a node hangs under, or nullptr.
const ReferenceDtd *dtdOfNode(const ReferenceModel &model, const QTreeWidgetItem &node);
