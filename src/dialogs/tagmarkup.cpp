/*
 * Implements TagBuilder, which appends attributes and raw pieces to the opening text it was given.
 * It also holds the shared check box test and the colour name list.
 */
#include "tagmarkup.h"

TagBuilder &TagBuilder::mandatory(const QString &name, const QString &value)
{
    // Each attribute starts with a blank, so name "src" and value "a.wav" add ' src="a.wav"'.
    m_text += u' ' + name + QStringLiteral("=\"") + value + u'"';
    return *this;
}

TagBuilder &TagBuilder::optional(const QString &name, const QString &value)
{
    if (!value.isEmpty())
        mandatory(name, value);
    return *this;
}

TagBuilder &TagBuilder::piece(const QString &text)
{
    m_text += text;
    return *this;
}

TagBuilder &TagBuilder::pieceIf(Qt::CheckState box, const QString &text)
{
    if (isTicked(box))
        m_text += text;
    return *this;
}

bool isTicked(Qt::CheckState box)
{
    return box == Qt::Checked;
}

const QStringList &htmlColorNames()
{
    static const QStringList names = {"AQUA", "BLACK", "BLUE", "FUCHSIA", "GRAY", "GREEN", "LIME", "MAROON",
                                      "NAVY", "OLIVE", "PURPLE", "RED", "SILVER", "TEAL", "WHITE", "YELLOW"};
    return names;
}
