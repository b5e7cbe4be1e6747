#pragma once

#include <QString>
#include <QStringView>

// Half of a surrogate pair without its other half is no character: no encoding but UTF-16
// can write it (UTF-8 writers put "?" in its place), and nothing shows it as what it was.
// Text the user or the program puts into a document, and text written out as UTF-8, has
// each such half as U+FFFD, the character that stands for one that cannot be shown, so that
// what the user sees is what a save writes.

inline bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            return true;
    }
    return false;
}

inline QString withoutLoneSurrogates(QStringView text)
{
    QString out = text.toString();
    if (!hasLoneSurrogate(text))
        return out;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (!out[i].isSurrogate())
            continue;
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}
