#pragma once

#include "formats/htmlcolor.h"
#include "formats/richdocument.h"

#include <QFile>
#include <QStringList>

// A document as short lines a test can compare: per paragraph its alignment (L, R, C, J),
// "*" when bulleted, then each run as {attributes font size colour}text, where attributes
// are b, i, u and s (struck through), and the colour is left out when black.
inline QString describeFormat(const RichCharFormat &f)
{
    QString s = QStringLiteral("{");
    if (f.bold)
        s += u'b';
    if (f.italic)
        s += u'i';
    if (f.underline)
        s += u'u';
    if (f.strike)
        s += u's';
    if (f.bold || f.italic || f.underline || f.strike)
        s += u' ';
    s += f.fontName + u' ' + QString::number(f.fontSize);
    if (f.color != 0)
        s += u' ' + HtmlColor(f.color);
    return s + u'}';
}

inline QStringList describe(const RichDocument &document)
{
    QStringList lines;
    for (const RichParagraph &p : document.paragraphs) {
        QString line = QChar(u"LRCJ"[int(p.alignment)]) + QString(p.bullet ? "*" : "") + u' ';
        for (const RichRun &run : p.runs)
            line += describeFormat(run.format) + run.text;
        lines << line;
    }
    return lines;
}

inline QByteArray testDataFile(const QString &name)
{
    QFile file(qEnvironmentVariable("QX_TEST_DATA") + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
