#pragma once

#include <QList>
#include <QString>

#include <Qt>

// One entry of a select list: what the list shows and the value it sends.
struct SelectOption
{
    QString text, value;
};

// The fields of the form input builder. Only the chosen kind's own fields take part; the
// attributes common to every kind come first in every element.
struct InputFields
{
    enum Kind { Button, Checkbox, FileSearch, Hidden, Image, Listbox, Password, Radio, Reset, Submit, Text, Textbox };

    Kind kind = Button;
    // every kind
    QString name, id, styleClass, title, accessKey;
    Qt::CheckState disabled = Qt::Unchecked;
    // check box
    QString checkboxValue;
    Qt::CheckState checked = Qt::Unchecked;
    // hidden field
    QString hiddenValue;
    // image button
    QString align, source;
    // select list
    QString listSize = QStringLiteral("1");
    Qt::CheckState multiple = Qt::Unchecked;
    QList<SelectOption> options{SelectOption{}};
    // radio button
    QString radioText, radioValue;
    // reset, submit and plain buttons
    QString buttonLabel;
    // password, text and file fields
    QString width, maxLength, value;
    // text area
    QString columns, rows, areaText;
};

// The element of the chosen kind.
QString inputMarkup(const InputFields &fields);

// What the access key box keeps of text: its first character, whole even when it takes two
// UTF-16 units (a character outside the basic plane, such as an emoji).
QString firstCharacter(const QString &text);
