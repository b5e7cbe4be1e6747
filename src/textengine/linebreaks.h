#pragma once

#include <QString>
#include <QStringView>

#include <utility>

// Where the first line break of text that is not CR LF stands; its size when none is.
inline qsizetype firstLoneBreak(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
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
    return i;
}

// Text coming into a document uses CR LF for every line break: lone CR and lone LF
// become CR LF, existing CR LF pairs stay.
inline QString toCrLf(QStringView text)
{
    qsizetype i = firstLoneBreak(text);
    const qsizetype n = text.size();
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

// The same for a text given up: one whose line breaks are all CR LF comes back uncopied.
inline QString toCrLf(QString &&text)
{
    if (firstLoneBreak(text) == text.size())
        return std::move(text);
    return toCrLf(QStringView(text));
}
