#pragma once

#include <QString>
#include <QStringList>

// The table-of-contents wizard's heading and pages: titles[i] links to urls[i].
struct TocFields
{
    QString header;
    QStringList titles, urls;
};

// The whole contents page: a heading and a list of links between two rules. Lines joined
// by CR LF, none after "</html>". Every text goes in as typed, unescaped.
QString tocMarkup(const TocFields &fields);
