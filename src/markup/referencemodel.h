#pragma once

#include "formats/dtdreader.h"
#include "formats/entityreader.h"

#include <QList>
#include <QString>
#include <QStringView>

// A DTD root of the reference tree: what completion, the tag rewrite and the tree's own
// commands look up, without walking the tree's nodes.
struct ReferenceDtd
{
    QString title;
    QString path;
    DtdContent content; // empty when the file could not be read

    // The first element of that name, in the tree's order.
    const DtdElement *element(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // Whether the DTD declares the element, written exactly so, EMPTY.
    bool declaresEmpty(QStringView name) const;
};

struct EntitySet
{
    QString title;
    QList<CharacterEntity> entities;
};

// Everything the reference tree was built from, in the order of its roots: the DTDs chosen
// in the settings, then the character entity sets. The active DTD is the one whose root is
// bold; none when the bold root is not a DTD root.
class ReferenceModel
{
public:
    void clear();
    void appendDtd(ReferenceDtd dtd);
    void appendEntitySet(EntitySet set);
    void setActiveDtd(int index); // -1, or an index into dtds()

    const QList<ReferenceDtd> &dtds() const { return m_dtds; }
    int activeDtdIndex() const { return m_active; }
    const ReferenceDtd *activeDtd() const;
    const ReferenceDtd *dtd(QStringView title) const;

    const QList<EntitySet> &entitySets() const { return m_entitySets; }
    // Every entity of every set, in the tree's order.
    QList<CharacterEntity> entities() const;

private:
    QList<ReferenceDtd> m_dtds;
    QList<EntitySet> m_entitySets;
    int m_active = -1;
};
