#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The style properties the style sheet editor offers, in the order every rule writes them.
inline constexpr int StylePropertyCount = 62;
using PropertyValues = std::array<QString, StylePropertyCount>; // "" : not set

const QStringList &styleProperties();
// The six categories the properties are grouped in, and the category of each property.
const QStringList &styleCategories();
int styleCategory(int property);
// The values a property's combo offers (the font family's come from the installed fonts).
QStringList offeredStyleValues(int property);

// One rule of a full style sheet: an element (any selector, as typed) and its values.
struct StyleRule
{
    QString element;
    PropertyValues values;
};

// The rules of a full style sheet, in the order the user added them; as many as the user
// wants.
class StyleSheetModel
{
public:
    int count() const { return int(m_rules.size()); }
    const StyleRule &rule(int index) const { return m_rules[index]; }
    const QList<StyleRule> &rules() const { return m_rules; }

    // Appends a rule with no values set; an empty element adds nothing.
    bool append(const QString &element);
    // Later rules move up one place, keeping their values.
    void remove(int index);
    void setValue(int index, int property, const QString &value);
    void clear() { m_rules.clear(); }

private:
    QList<StyleRule> m_rules;
};
