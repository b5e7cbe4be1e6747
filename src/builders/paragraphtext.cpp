/*
 * Converts between the editor's QTextDocument and the RichDocument model in both directions.
 * richDocumentFrom walks blocks and their fragments into paragraphs of runs, and setRichDocument
 * rebuilds blocks, bullet lists and runs from the model. richCharFormat and textCharFormat map a
 * single format each way, and the alignment helpers do the same for alignment. selectionFormats
 * feeds the toggle buttons, holdsOverlongWord picks how lines wrap, and paragraphMarkup wraps the
 * XHTML that OK inserts.
 */
#include "paragraphtext.h"

#include "formats/textconverters.h"
#include "textengine/qcolorvalue.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// Used when the resolved font has no point size, since pointSizeF is not positive for a font sized
// in pixels.
constexpr double FallbackPointSize = 12;

// Centre is tested first, then justify, then right, so flags that combine several take the first
// one that matches. Everything else becomes Left.
RichAlignment richAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return RichAlignment::Center;
    if (alignment & Qt::AlignJustify)
        return RichAlignment::Justify;
    if (alignment & Qt::AlignRight)
        return RichAlignment::Right;
    return RichAlignment::Left;
}

Qt::Alignment qtAlignment(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Right: return Qt::AlignRight;
    case RichAlignment::Center: return Qt::AlignHCenter;
    case RichAlignment::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

// The characters of a fragment as the model keeps them.
QString runText(QString text)
{
    // Inside a block the document keeps a soft line break as U+2028, and the model uses LF instead
    // (setRichDocument turns it back). Embedded objects appear as U+FFFC and are dropped, as is
    // any CR.
    text.replace(QChar::LineSeparator, u'\n');
    text.remove(QChar::ObjectReplacementCharacter);
    text.remove(u'\r');
    return text;
}

} // namespace

RichCharFormat richCharFormat(const QTextCharFormat &format, const QTextDocument &document)
{
    // resolve fills in whatever the format leaves unset from the document's default font. This is
    // how an unformatted character still gets a family and a size.
    const QFont font = format.font().resolve(document.defaultFont());
    RichCharFormat rich;
    rich.fontName = font.families().value(0, font.family());
    rich.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : FallbackPointSize;
    // The colour is set only when the format carries a real brush. Otherwise rich.color keeps
    // RichCharFormat's own default.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        rich.color = fromQColor(format.foreground().color());
    rich.bold = font.bold();
    rich.italic = font.italic();
    rich.underline = format.fontUnderline();
    rich.strike = format.fontStrikeOut();
    return rich;
}

QTextCharFormat textCharFormat(const RichCharFormat &rich)
{
    QTextCharFormat format;
    // An empty font name or a size of zero or less is left unset, so the document's default font
    // fills it in. The colour and the four style flags are always set.
    if (!rich.fontName.isEmpty())
        format.setFontFamilies(QStringList{rich.fontName});
    if (rich.fontSize > 0)
        format.setFontPointSize(rich.fontSize);
    format.setForeground(toQColor(rich.color));
    format.setFontWeight(rich.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(rich.italic);
    format.setFontUnderline(rich.underline);
    format.setFontStrikeOut(rich.strike);
    return format;
}

RichDocument richDocumentFrom(const QTextDocument &document)
{
    RichDocument rich;
    // An empty format resolved against the document yields the document's default font, which
    // becomes the model's default format.
    rich.defaultFormat = richCharFormat(QTextCharFormat(), document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RichParagraph paragraph;
        paragraph.alignment = richAlignment(block.blockFormat().alignment());
        paragraph.bullet = block.textList() != nullptr;
        // The block's own char format is the format of its paragraph mark. It is kept apart from
        // the formats of the runs.
        paragraph.markFormat = richCharFormat(block.charFormat(), document);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                appendRun(paragraph, runText(fragment.text()), richCharFormat(fragment.charFormat(), document));
        }
        rich.paragraphs.append(paragraph);
    }
    return rich;
}

bool holdsOverlongWord(QStringView text)
{
    // A text no longer than the limit cannot hold a longer word, so the boundary scan is skipped.
    if (text.size() <= LongestWrappedWord)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype previous = 0;
    // A place to break follows the blanks after a word: they are no part of it.
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        qsizetype end = at;
        // Spaces before a break point are trimmed. For "abc   def", the first boundary is at 6;
        // trimming gives the span 0..3, a word of length 3.
        while (end > previous && text[end - 1].isSpace())
            --end;
        if (end - previous > LongestWrappedWord)
            return true;
        previous = at;
    }
    return false;
}

void setRichDocument(QTextDocument &document, const RichDocument &rich)
{
    // With undo off, neither the clear nor the inserts go into the history, and the history is
    // emptied. Undo is turned back on at the end, so editing starts from a fresh history.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    // One change for the whole text: laid out run by run, a paragraph of many runs would be
    // laid out again for each.
    cursor.beginEditBlock();
    // After clear the document has exactly one block. The default format goes on it before any
    // paragraph is written.
    cursor.setBlockCharFormat(textCharFormat(rich.defaultFormat));
    QTextList *list = nullptr;
    for (qsizetype p = 0; p < rich.paragraphs.size(); ++p) {
        const RichParagraph &paragraph = rich.paragraphs[p];
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(qtAlignment(paragraph.alignment));
        const QTextCharFormat mark = textCharFormat(paragraph.markFormat);
        // The first paragraph reuses the block that is already there; each later paragraph inserts
        // a new block with its format and mark.
        if (p == 0) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(blockFormat, mark);
        }
        // list lives across consecutive bulleted paragraphs, and a plain paragraph resets it.
        // Bulleted, bulleted, plain, bulleted therefore gives two lists: one of two items and one
        // of one.
        if (paragraph.bullet) {
            if (list)
                list->add(cursor.block());
            else
                list = cursor.createList(QTextListFormat::ListDisc);
        } else {
            list = nullptr;
        }
        for (const RichRun &run : paragraph.runs) {
            QString text = run.text;
            // LF must become U+2028 again, because inserting LF would start a new block rather
            // than break the line.
            text.replace(u'\n', QChar::LineSeparator);
            cursor.insertText(text, textCharFormat(run.format));
        }
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
}

QList<QTextCharFormat> selectionFormats(const QTextCursor &cursor)
{
    QList<QTextCharFormat> formats;
    const QTextDocument *document = cursor.document();
    if (cursor.hasSelection() && document) {
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        // The walk starts at the block holding the selection start and stops at the first block
        // that begins at or after the selection end.
        for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // A fragment counts when its span overlaps the selection. With start 5 and end 10,
                // a fragment at 8 of length 4 counts; one at 10 does not, and neither does one at
                // 2 of length 3.
                if (fragment.position() < end && fragment.position() + fragment.length() > start)
                    formats.append(fragment.charFormat());
            }
        }
    }
    // With no selection, or a selection that touches no fragment, the result is the cursor's own
    // format alone. The list is therefore never empty.
    if (formats.isEmpty())
        formats.append(cursor.charFormat());
    return formats;
}

QString paragraphMarkup(const RichDocument &document)
{
    const QString crLf = QStringLiteral("\r\n");
    // The XHTML from RichToXhtml sits on its own lines between the p tags, inside the begin and
    // end comments, with every line ending in CR LF.
    return QStringLiteral("<!-- Begin Paragraph -->") + crLf + QStringLiteral("<p>") + crLf + RichToXhtml(document) +
           crLf + QStringLiteral("</p>") + crLf + QStringLiteral("<!-- End Paragraph -->");
}
