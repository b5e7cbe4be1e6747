#include "dtdcredits.h"

#include "markup/definitionfile.h"

#include <QDir>
#include <QRegularExpression>

namespace {

struct CreditedDtd
{
    const char *title;
    // The files the reference tree reads for it, under the names it gives them.
    QStringList files;
};

// Entries are printed in this order under their titles; an entry with several files yields one
// merged list.
const CreditedDtd Credited[] = {
    {"XHTML 1.0 DTD", {"xhtml1-transitional.dtd", "xhtml1-strict.dtd", "xhtml1-frameset.dtd"}},
    {"OpenEBook Document DTD", {"oebdoc1.dtd"}},
    {"OpenEBook Package DTD", {"oebpkg1.dtd"}},
    {"SMIL 1.0 DTD", {"smil.dtd"}},
    {"SVG 1.0 DTD", {"svg.dtd"}},
    {"WML 1.3", {"wml13.dtd"}},
    {"X3D Compromise 0.79 DTD ", {"x3d-compromise.dtd"}},
};

bool startsWithAt(QStringView text, qsizetype at, QStringView what)
{
    return text.mid(at).startsWith(what);
}

// The comments at the head of the file, before anything else but an XML declaration.
QList<QStringView> headerComments(QStringView text)
{
    QList<QStringView> comments;
    qsizetype at = 0;
    for (;;) {
        // A leading byte order mark (U+FEFF) is skipped along with blanks, so a file saved with
        // one still has its header found.
        while (at < text.size() && (text[at].isSpace() || text[at] == QChar(0xFEFF)))
            ++at;
        // An XML declaration or other processing instruction is passed over. One left unclosed
        // ends the scan, as does anything that is neither one nor a comment, such as the first
        // declaration.
        if (startsWithAt(text, at, u"<?")) {
            const qsizetype end = text.indexOf(u"?>", at + 2);
            if (end < 0)
                break;
            at = end + 2;
        } else if (startsWithAt(text, at, u"<!--")) {
            const qsizetype end = text.indexOf(u"-->", at + 4);
            if (end < 0)
                break;
            // Only the text between the markers is kept: for "<!--ab-->" at 0, end is 6, so mid(4,
            // 2) gives "ab" and the scan resumes at 9.
            comments << text.mid(at + 4, end - at - 4);
            at = end + 3;
        } else {
            break;
        }
    }
    return comments;
}

// A line of only blanks or of rule characters such as "=====" ends a paragraph.
bool endsParagraph(QStringView line)
{
    for (const QChar c : line) {
        if (c.isLetterOrNumber())
            return false;
    }
    return true;
}

} // namespace

QStringList dtdHolderLines(QStringView dtdText)
{
    static const QRegularExpression creditStart(
        QStringLiteral(R"(^(?:copyright(?![\w'])|(?:authors?|editors?|contributors?)\s*:|\(c\)|\x{a9}))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList lines;
    for (const QStringView comment : headerComments(dtdText)) {
        bool inCredit = false;
        for (const QStringView raw : comment.split(u'\n')) {
            const QStringView line = raw.trimmed();
            if (endsParagraph(line)) {
                inCredit = false;
                continue;
            }
            if (!inCredit)
                inCredit = creditStart.match(line).hasMatch();
            if (inCredit)
                lines << line.toString();
        }
    }
    return lines;
}

QString dtdCredits(const QString &dtdFolder)
{
    const QString underscores(40, u'_');
    QStringList out{underscores, QStringLiteral("Credits for the DTDs included with Quorvane X"), underscores};
    const QDir folder(dtdFolder);
    for (const CreditedDtd &dtd : Credited) {
        out << QString() << QString::fromLatin1(dtd.title) << QString(33, u'-');
        QStringList lines;
        bool read = false;
        // The XHTML files share their holders: each line is named once.
        for (const QString &file : dtd.files) {
            const std::optional<QString> text = readDefinitionFile(folder.filePath(file));
            if (!text)
                continue;
            read = true;
            for (const QString &line : dtdHolderLines(*text)) {
                if (!lines.contains(line))
                    lines << line;
            }
        }
        // read separates a DTD none of whose files could be read from one whose files name nobody.
        if (!read)
            lines << QStringLiteral("Not found in %1: %2")
                         .arg(QDir::toNativeSeparators(dtdFolder), dtd.files.join(QStringLiteral(", ")));
        else if (lines.isEmpty())
            lines << QStringLiteral("This DTD names no holder or author.");
        out << lines << QString() << QString();
    }
    return out.join(QStringLiteral("\r\n"));
}
