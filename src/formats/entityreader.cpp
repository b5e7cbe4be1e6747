#include "entityreader.h"

#include "files/textfilecodec.h"
#include "textengine/linebreaks.h"

#include <QByteArray>

#include <algorithm>
#include <limits>

namespace {

const QString EntityOpen = QStringLiteral("<!ENTITY ");
constexpr qsizetype ShownColumn = 9; // the name's room before the shown character

// The character code at the start of a character reference's number: decimal digits, or
// "x" and hexadecimal digits. 0 when there is none; large numbers stop growing.
char32_t referencedCode(QStringView number)
{
    int base = 10;
    if (number.startsWith(u'x') || number.startsWith(u'X')) {
        base = 16;
        number = number.sliced(1);
    }
    char32_t code = 0;
    for (const QChar c : number) {
        const int digit = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - u'0'
                          : base == 16 && c.unicode() >= u'a' && c.unicode() <= u'f' ? c.unicode() - u'a' + 10
                          : base == 16 && c.unicode() >= u'A' && c.unicode() <= u'F' ? c.unicode() - u'A' + 10
                                                                                       : -1;
        if (digit < 0)
            break;
        code = std::min<char32_t>(code * base + digit, 0x110000);
    }
    return code;
}

// A code below 256 is taken as a byte of the Windows-1252 code page, the single-byte set
// the editor reads documents in; the document decoder holds that table.
QChar singleByteCharacter(char32_t code)
{
    if (code < 0x80)
        return QChar(char16_t(code));
    return decodeTextFile(QByteArray(1, char(code))).text.at(0);
}

QString shownCharacter(QStringView name, QStringView value)
{
    // Its value escapes the "<" twice, so the number in it is that of "&".
    if (name == u"lt")
        return QStringLiteral("<");
    const QStringView number = value.size() >= 3 ? value.sliced(2, value.size() - 3) : QStringView();
    const char32_t code = referencedCode(number);
    if (code > 0 && code < 256) {
        const QChar c = singleByteCharacter(code);
        if (c.category() != QChar::Other_Control)
            return QString(c);
    }
    // A character the single-byte set cannot show, or none at all: the reference itself.
    return value.toString();
}

} // namespace

QString CharacterEntity::nodeText() const
{
    return reference() + QString(std::max<qsizetype>(ShownColumn - name.size(), 0), u' ') + shown;
}

EntityContent readEntities(QStringView text)
{
    const QString s = toCrLf(text);
    EntityContent content;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = s.indexOf(EntityOpen, from);
        if (at < 0)
            break;
        const qsizetype nameStart = at + EntityOpen.size();
        qsizetype nameEnd = nameStart;
        while (nameEnd < s.size() && s[nameEnd] != u' ' && s[nameEnd] != u'\t')
            ++nameEnd;
        const qsizetype end = s.indexOf(u'>', at);
        if (nameEnd == s.size() || end < 0) {
            content.complete = false;
            break;
        }
        // Between the first double quote of the declaration and the last one before its ">".
        const QStringView declaration = QStringView(s).sliced(at, end - at);
        const qsizetype firstQuote = declaration.indexOf(u'"');
        const qsizetype lastQuote = declaration.lastIndexOf(u'"');
        const QStringView value = firstQuote >= 0 && lastQuote > firstQuote
                                      ? declaration.sliced(firstQuote + 1, lastQuote - firstQuote - 1)
                                      : QStringView();
        if (value.startsWith(u'&')) {
            const QStringView name = QStringView(s).sliced(nameStart, nameEnd - nameStart);
            content.entities.append({name.toString(), shownCharacter(name, value)});
        }
        from = end;
    }
    return content;
}
