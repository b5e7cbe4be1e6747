#pragma once

#include <QString>
#include <QStringList>

#include <Qt>

// Assembles one element the way every tag dialog does: mandatory attributes always, optional
// ones only when their field is not empty (a field holding blanks counts as filled), and
// every value exactly as typed: nothing trimmed, nothing escaped.
class TagBuilder
{
public:
    explicit TagBuilder(const QString &opening) : m_text(opening) {}

    TagBuilder &mandatory(const QString &name, const QString &value);
    TagBuilder &optional(const QString &name, const QString &value);
    TagBuilder &piece(const QString &text);
    // A check box adds its piece only when ticked; a greyed box counts as clear.
    TagBuilder &pieceIf(Qt::CheckState box, const QString &text);

    QString text() const { return m_text; }

private:
    QString m_text;
};

bool isTicked(Qt::CheckState box);

// The sixteen colour names the colour combos offer, in their order.
const QStringList &htmlColorNames();
