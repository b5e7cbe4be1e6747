#pragma once

#include "files/textfilecodec.h"

#include <QByteArray>
#include <QString>

// Registry export files of the two forms the object tag builder reads.

// text in the old ANSI form of export files.
inline QByteArray ansi(const QString &text)
{
    bool ok = false;
    const QByteArray bytes = encodeCp1252(text, &ok);
    if (!ok)
        qWarning("text beyond the ANSI code page");
    return bytes;
}

// An export file of body in the old ANSI form or the UTF-16 one.
inline QByteArray exportFile(const QString &body, bool unicode)
{
    if (!unicode)
        return ansi(QStringLiteral("REGEDIT4\r\n\r\n") + body);
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n") + body;
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}
