#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A character entity with the character the reference tree shows beside it.
struct CharacterEntity
{
    QString name;
    QString shown; // the character, or the replacement text when it has no single character

    QString reference() const { return u'&' + name + u';'; }
    // The reference, blanks up to the twelfth column, then the character.
    QString nodeText() const;
};

struct EntityContent
{
    QList<CharacterEntity> entities; // in file order
    bool complete = true;            // false when a declaration could not be read
};

// The general entities whose value is a character reference (it begins with "&"); other
// declarations, such as parameter entities, are passed over. Reading ends at a declaration
// without a name or without its closing ">". Linear in the length of the text.
EntityContent readEntities(QStringView text);
