/*
 * Writes one self-closing param element per row, with the name and value inserted unchanged and
 * each line ended by CR LF; no rows give "".
 */
#include "parammarkup.h"

QString paramMarkup(const QList<ParamRow> &rows)
{
    QString text;
    for (const ParamRow &row : rows)
        text += QStringLiteral("<param name=\"") + row.name + QStringLiteral("\" value=\"") + row.value +
                QStringLiteral("\" />\r\n");
    return text;
}
