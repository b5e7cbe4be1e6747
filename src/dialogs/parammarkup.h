#pragma once

#include <QList>
#include <QString>

// One parameter of an applet or object.
struct ParamRow
{
    QString name, value;
};

// One param element per row, each line ended by CR LF.
QString paramMarkup(const QList<ParamRow> &rows);
