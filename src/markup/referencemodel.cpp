/*
 * Holds the DTD and entity-set data the reference tree was built from. It looks up elements and
 * DTDs by a linear search in list order, so the first match wins.
 */
#include "referencemodel.h"

#include "formats/asciicase.h"

const DtdElement *ReferenceDtd::element(QStringView name, Qt::CaseSensitivity cs) const
{
    for (const DtdElement &e : content.elements) {
        // The case-insensitive comparison folds ASCII letters only, through AsciiCase.
        if (cs == Qt::CaseSensitive ? QStringView(e.name) == name : AsciiCase::equal(e.name, name))
            return &e;
    }
    return nullptr;
}

bool ReferenceDtd::declaresEmpty(QStringView name) const
{
    const DtdElement *e = element(name);
    return e && e->empty;
}

void ReferenceModel::clear()
{
    m_dtds.clear();
    m_entitySets.clear();
    m_active = -1;
}

void ReferenceModel::appendDtd(ReferenceDtd dtd)
{
    m_dtds.append(std::move(dtd));
}

void ReferenceModel::appendEntitySet(EntitySet set)
{
    m_entitySets.append(std::move(set));
}

void ReferenceModel::setActiveDtd(int index)
{
    // An index out of range leaves no active DTD rather than one that points past the list.
    m_active = index >= 0 && index < m_dtds.size() ? index : -1;
}

const ReferenceDtd *ReferenceModel::activeDtd() const
{
    // The pointer points into m_dtds, so it holds only until that list changes.
    return m_active >= 0 ? &m_dtds[m_active] : nullptr;
}

const ReferenceDtd *ReferenceModel::dtd(QStringView title) const
{
    for (const ReferenceDtd &d : m_dtds) {
        if (d.title == title)
            return &d;
    }
    return nullptr;
}

QList<CharacterEntity> ReferenceModel::entities() const
{
    QList<CharacterEntity> all;
    for (const EntitySet &set : m_entitySets)
        all += set.entities;
    return all;
}
