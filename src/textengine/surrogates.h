#pragma once

#include <QString>
#include <QStringView>

// Half of a surrogate pair without its other half is no character: no encoding but UTF-16
// can write it (UTF-8 writers put "?" in its place), and nothing shows it as what it was.
// Text the user or the program puts into a document, and text written out as UTF-8, has
// each such half as U+FFFD, the character that stands for one that cannot be shown, so that
// what the user sees is what a save writes.

// Where the first such half stands at or after from; -1 when there is none.
inline qsizetype loneSurrogateFrom(QStringView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            return i;
    }
    return -1;
}

inline bool hasLoneSurrogate(QStringView text)
{
    return loneSurrogateFrom(text, 0) >= 0;
}

inline QString withoutLoneSurrogates(QStringView text)
{
    QString out = text.toString();
    for (qsizetype at = loneSurrogateFrom(out, 0); at >= 0; at = loneSurrogateFrom(out, at + 1))
        out[at] = QChar::ReplacementCharacter;
    return out;
}
