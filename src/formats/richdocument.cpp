/*
 * Flattens a document to CR LF text, and builds paragraphs run by run, merging new text into a
 * last run of equal format.
 */
#include "richdocument.h"

QString RichDocument::plainText() const
{
    QString text;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        if (p > 0)
            text += QStringLiteral("\r\n");
        for (const RichRun &run : paragraphs[p].runs) {
            QString part = run.text;
            // part is a copy, so replace leaves the run itself untouched; each LF becomes CR LF.
            text += part.replace(u'\n', QStringLiteral("\r\n"));
        }
    }
    return text;
}

void appendRun(RichParagraph &paragraph, const QString &text, const RichCharFormat &format)
{
    if (text.isEmpty())
        return;
    if (!paragraph.runs.isEmpty() && paragraph.runs.last().format == format)
        paragraph.runs.last().text += text;
    else
        paragraph.runs.append(RichRun{text, format});
}
