#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The encoding a page names for its own bytes, which browsers believe before they guess.
struct CharsetDeclaration
{
    QString name;     // as the page writes it, e.g. "iso-8859-1"
    qsizetype at = 0; // where the name stands in the text
};

// The first declaration in text: the XML declaration's encoding or a style sheet's @charset
// rule at its start, else the charset a meta element gives (<meta charset="..."> or the
// http-equiv form's content). Nothing when it names none.
std::optional<CharsetDeclaration> charsetDeclaration(QStringView text);

// Whether name is a label of UTF-8.
bool namesUtf8(QStringView name);
