#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// Offsets as screen readers on the desktop count them: code points, a surrogate pair being
// one character, worked out apart from the program's own conversion.

// How many code points text holds.
inline int pointsIn(QStringView text)
{
    return int(text.toUcs4().size());
}

// Where each code point of text starts, and its end.
inline std::vector<int> codePointStarts(const QString &text)
{
    std::vector<int> starts;
    for (int i = 0; i < text.size(); ++i) {
        if (!text[i].isLowSurrogate())
            starts.push_back(i);
    }
    starts.push_back(int(text.size()));
    return starts;
}
