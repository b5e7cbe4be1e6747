#pragma once

#include <QString>
#include <QStringView>

// Text coming into a document uses CR LF for every line break: lone CR and lone LF
// become CR LF, existing CR LF pairs stay.
inline QString toCrLf(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Fast path: nothing to change.
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            break;
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n') {
                ++i;
                continue;
            }
            break;
        }
    }
    if (i == n)
        return text.toString();
    QString out;
    out.reserve(n + n / 16 + 2);
    out.append(text.left(i));
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out.append(u"\r\n");
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out.append(u"\r\n");
        } else {
            out.append(c);
        }
    }
    return out;
}
