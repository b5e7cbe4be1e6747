/*
 * Stateless checks and one string builder for typing "=" or ">" in markup, so callers may use them
 * in any order. closed lowers case through ChangeTagCase and asks the active ReferenceDtd whether
 * an element takes " />".
 */
#include "tagrewrite.h"

#include "formats/asciicase.h"
#include "caretcontext.h"
#include "completion.h"
#include "referencemodel.h"
#include "tagcase.h"

namespace TagRewrite {

bool outsideQuotes(const MarkupChars &text, int constructStart, int caret)
{
    // Example: with constructStart 1 and caret 6 over `<a b="`, mid(0, 6) holds one quote, an odd
    // count, so the result is false.
    if (constructStart < 1 || caret < constructStart)
        return true;
    return text.mid(constructStart - 1, caret - constructStart + 1).count(u'"') % 2 == 0;
}

bool closesConstruct(const MarkupChars &text, int code, int constructStart, int caret)
{
    // caret >= 2 keeps the reads at caret - 2 in range. constructStart -1 means the caret is in no
    // construct.
    if (caret < 2 || caret > text.length() || constructStart == -1)
        return false;
    switch (code) {
    case CaretContext::Tag:
        return true;
    case CaretContext::Comment:
        return text.at(caret - 2) == u'-' && text.at(caret - 1) == u'-';
    case CaretContext::ServerBlock:
        return text.at(caret - 1) == u'%';
    default:
        return false;
    }
}

bool lowerCaseApplies(const ReferenceModel &model)
{
    // Without DTD roots the tree's first root is the character sets', which stays bold.
    return model.dtds().isEmpty() || model.activeDtdIndex() == 0;
}

QString closed(const QString &construct, bool lowerCase, bool emptySlash, const ReferenceDtd *activeDtd)
{
    QString w = construct + u'>';
    if (lowerCase && !w.startsWith(QLatin1String("<!DOCTYPE")))
        w = ChangeTagCase(QStringLiteral("LCase"), w);
    // Return early when no slash is wanted, nothing follows the "<", there is no DTD, or the tag
    // already ends in "/>".
    if (!emptySlash || w.size() <= 2 || !activeDtd || w.endsWith(QLatin1String("/>")))
        return w;

    // The element name runs from after the "<" to the first blank, Tab or CR, else to ">".
    qsizetype nameEnd = -1;
    for (QChar delimiter : {u' ', u'\t', u'\r'}) {
        const qsizetype at = w.indexOf(delimiter);
        if (at >= 0 && (nameEnd < 0 || at < nameEnd))
            nameEnd = at;
    }
    if (nameEnd < 0)
        nameEnd = w.indexOf(u'>');
    QString name = w.mid(1, nameEnd - 1);
    // The name is lowered only for the DTD lookup. Example: "<BR" becomes "<BR />" when br is
    // declared EMPTY, because w keeps the case as typed.
    for (QChar &c : name)
        c = QChar(AsciiCase::lower(c.unicode()));
    if (name.isEmpty() || !activeDtd->declaresEmpty(name))
        return w;
    w.chop(1);
    return w + QLatin1String(" />");
}

} // namespace TagRewrite
