#pragma once

#include "textengine/charformat.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of the list builder: an item, or a term with its definition. Each text keeps its
// own colour, black unless one was picked for it.
struct ListItem
{
    QString text, definition;
    ColorValue textColor = 0, definitionColor = 0;
};

// The fields of the list builder.
struct ListFields
{
    enum Kind { Definition, Ordered, Unordered, Menu, Directory };
    // The numbering types of ordered lists, in the order the builder lists them.
    enum Numbering { LargeLetters, SmallLetters, LargeRoman, SmallRoman, RegularNumbers };

    Kind kind = Ordered;
    QString start = QStringLiteral("1");
    int numbering = RegularNumbers;
    // Once a colour has been picked every item is wrapped in a span of its colour.
    bool useItemColors = false;
    QList<ListItem> items{ListItem{}};
};

// The names of the numbering types, in Numbering order.
const QStringList &listNumberingNames();

// The list between its begin and end comments.
QString listMarkup(const ListFields &fields);
