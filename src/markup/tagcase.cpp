#include "tagcase.h"

#include "formats/asciicase.h"

namespace {

char16_t upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

} // namespace

QString ChangeTagCase(const QString &Moder, const QString &Maintext)
{
    const bool toLower = Moder == QLatin1String("LCase");
    if (!toLower && Moder != QLatin1String("UCase"))
        return Maintext;

    QString text = Maintext;
    const qsizetype n = text.size();
    QChar *chars = text.data();
    bool inTag = false;
    bool inComment = false;
    bool convert = false;

    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i].unicode();
        if (c == u'<') {
            if (i + 1 < n && chars[i + 1] == u'%') {
                // A server block keeps its case, and the text after it is treated as the
                // text before it was: names in a tag go on being converted, plain text
                // after a block outside tags is left alone.
                const qsizetype close = text.indexOf(QLatin1String("%>"), i + 2);
                i = close < 0 ? n : close + 1;
                continue;
            }
            inTag = true;
            if (QStringView(text).mid(i, 4) == QLatin1String("<!--")) {
                inComment = true;
                convert = false;
            }
            if (!inComment)
                convert = true;
        } else if (c == u'"') {
            convert = !convert && inTag && !inComment;
        } else if (c == u'>') {
            convert = false;
            inTag = false;
            if (i >= 2 && QStringView(text).mid(i - 2, 3) == QLatin1String("-->"))
                inComment = false;
        }
        if (convert)
            chars[i] = QChar(toLower ? AsciiCase::lower(c) : upper(c));
    }
    return text;
}
