#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One element of a DTD as the reference tree lists it.
struct DtdElement
{
    QString name;
    bool empty = false;     // its own declaration says EMPTY
    QStringList attributes; // names, in ascending order without regard to case
};

// What the reference tree takes from a DTD. Reading ends at the first declaration that
// cannot be read; what was taken up to there stays and complete is false.
struct DtdContent
{
    QString doctype;            // "!DOCTYPE" and the identifiers; empty when the text names none
    QList<DtdElement> elements; // in ascending order of name without regard to case
    QString rootElement;        // the first element declared: the document's root element
    bool complete = true;
    // Reading was stopped by one of the bounds below rather than by a declaration it could
    // not read: the text holds more than was taken, and the user is to be told so.
    bool cutShort = false;
    // What the reading cost, in the units of DtdBounds::WorkBudget.
    qint64 work = 0;
};

// Bounds that hold on any text, so parameter entities that refer to themselves or nest
// without end, or a huge text, can neither hang nor exhaust the program. They lie far
// beyond what real DTDs of several megabytes take. Reaching one stops the reading there.
namespace DtdBounds {
// Parameter-entity references replaced in one declaration, nested ones included.
inline constexpr int MaxReferences = 1 << 16;
// Length of one declaration after its parameter entities are replaced.
inline constexpr qsizetype MaxDeclarationLength = 1 << 20;
// Characters searched and copied, and references replaced, over the whole text (each
// reference counts as ReferenceCost characters). Reading stops once it is spent; the last
// steps before the check may go past it by what they handle, a few times the text's length
// or one declaration's.
inline constexpr qint64 WorkBudget = qint64(1) << 28;
inline constexpr qint64 ReferenceCost = 64;
} // namespace DtdBounds

// Finds the declarations by plain, case-sensitive substring search: it is not a validating
// parser, and keeps to what a DTD written one attribute definition per line says. Line
// breaks may be CR LF, LF or CR. The work grows in step with the text: every declaration
// is found through indexes built in one pass, never by searching the text from its start.
DtdContent readDtd(QStringView text);
