/*
 * Builds object tags for registered controls. objectTag writes one control's element. Its layout,
 * letter case, attribute choice and CodeBase come from ObjectTagOptions. objectTagBlock joins
 * several tags between comment lines. objectTagPreview picks which row the options dialog shows.
 * objectTagDimension turns typed sizes into the qint16 the options hold.
 */
#include "objecttagmarkup.h"

#include "formats/valueforms.h"

#include <algorithm>
#include <limits>

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString ApplyCase(const QString &word, int letterCase)
{
    switch (letterCase) {
    case 0:
        return word.toUpper();
    case 1:
        return word.toLower();
    case 2:
        // The case applies to the whole text piece. For example, case 2 turns "CLASSID=\"ProgID:"
        // into "Classid=\"progid:".
        return word.left(1).toUpper() + word.mid(1).toLower();
    default:
        return QString();
    }
}

QString RemoveBraces(const QString &text)
{
    QString bare = text;
    if (bare.startsWith(QLatin1Char('{')))
        bare.remove(0, 1);
    if (bare.endsWith(QLatin1Char('}')))
        bare.chop(1);
    return bare;
}

QString objectTag(const ControlRow &control, const ObjectTagOptions &options)
{
    // Without line mode there are no line breaks, and each attribute is preceded by a single space
    // instead of a Tab.
    const QString nl = options.lines ? CrLf : QString();
    const QString ind = options.lines ? QStringLiteral("\t") : QStringLiteral(" ");
    // Every fixed word goes through ApplyCase, but the control's id, ProgID and CLSID values are
    // inserted unchanged.
    const auto cased = [&options](const char *piece) { return ApplyCase(QString::fromLatin1(piece), options.tagCase); };
    const QString element = cased(options.obj ? "object" : "insert");

    QString tag = QLatin1Char('<') + element + nl + ind;
    tag += cased("id=\"") + control.displayName + QLatin1Char('"') + nl + ind;
    // A ProgID is written only when the option to name the CLSID is off and the control has a
    // ProgID. Otherwise the CLSID appears without its braces.
    if (!options.tagClassId && !control.progId.isEmpty())
        tag += cased("CLASSID=\"ProgID:") + control.progId;
    else
        tag += cased("CLASSID=\"ClsID:") + RemoveBraces(control.clsid);
    tag += QLatin1Char('"') + nl + ind;
    // Width and height are written as bare numbers, with no quotes.
    tag += cased("width") + QLatin1Char('=') + QString::number(options.width) + nl + ind;
    tag += cased("height") + QLatin1Char('=') + QString::number(options.height);
    // Any nonzero flag adds CodeBase with the code text as stored.
    if (options.inclCode != 0)
        tag += nl + ind + cased("CodeBase=\"") + options.code + QLatin1Char('"');
    // The start tag ends with " >", and the end tag follows on the next line in line mode.
    tag += QStringLiteral(" >") + nl + QStringLiteral("</") + element + QLatin1Char('>');
    return tag;
}

QString objectTagBlock(const QList<ControlRow> &chosen, const ObjectTagOptions &options)
{
    QString tags;
    for (const ControlRow &control : chosen)
        tags += objectTag(control, options) + CrLf;
    return QStringLiteral("<!-- Begin Object Tag -->") + CrLf + tags + QStringLiteral("<!--End Object Tag -->");
}

QString objectTagPreview(const ControlTable &table, int chosenRow, const ObjectTagOptions &options)
{
    // An out-of-range row, including -1 for none, falls back to the table's first row.
    if (chosenRow >= 0 && chosenRow < table.size())
        return objectTag(table.at(chosenRow), options);
    if (!table.isEmpty())
        return objectTag(table.first(), options);
    return QStringLiteral("No controls registered.");
}

qint16 objectTagDimension(QStringView text)
{
    // The value is rounded half to even, then clamped. For example, "40000" gives 32767 and "2.5"
    // gives 2.
    const int whole = roundHalfToEven(numericValue(text));
    return qint16(std::clamp<int>(whole, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}
