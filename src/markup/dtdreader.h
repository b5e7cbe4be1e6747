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
    bool complete = true;
};

// Bounds that hold on any text, so a parameter entity that refers to itself, a huge text
// or a declaration without its end can neither hang nor exhaust the program. Reaching one
// makes the declaration at hand unreadable.
namespace DtdBounds {
// Parameter-entity references replaced in one declaration.
inline constexpr int MaxExpansions = 1000;
// Length of one declaration after its parameter entities are replaced.
inline constexpr qsizetype MaxDeclarationLength = 1 << 20;
// Characters searched, copied and replaced over the whole text.
inline constexpr qint64 WorkBudget = qint64(1) << 28;
} // namespace DtdBounds

// Finds the declarations by plain, case-sensitive substring search: it is not a validating
// parser, and keeps to what a DTD written one attribute definition per line says. Line
// breaks may be CR LF, LF or CR.
DtdContent readDtd(QStringView text);
