/*
 * Decides the encoding a file is saved in when its text holds a character the current encoding
 * cannot write. formatForSaving finds the first such character with firstUnwritable and, only
 * then, asks the user through the Prompter. utf8SaveQuestion builds that question from the
 * encoding's name, the character shown with its code point, its line number, and a note about any
 * non-UTF-8 charset declaration in the page.
 */
#include "saveencoding.h"

#include "files/charsetdeclaration.h"
#include "platform/prompter.h"

namespace {

// Both UTF-16 byte orders, with or without a BOM, are named "UTF-16"; both UTF-8 forms give
// "UTF-8".
QString encodingName(TextFileFormat::Encoding encoding)
{
    using Enc = TextFileFormat::Encoding;
    switch (encoding) {
    case Enc::Windows1252:
        return QStringLiteral("Windows-1252");
    case Enc::Utf16LeBom:
    case Enc::Utf16BeBom:
    case Enc::Utf16Le:
    case Enc::Utf16Be:
        return QStringLiteral("UTF-16");
    case Enc::Utf8:
    case Enc::Utf8Bom:
        break;
    }
    return QStringLiteral("UTF-8");
}

qsizetype lineOf(QStringView crlfText, qsizetype at)
{
    return crlfText.first(at).count(u'\n') + 1;
}

// The character at, a surrogate pair whole, shown with its code point; a character that
// shows nothing (a control, a lone surrogate) by its code point alone.
QString characterShown(QStringView text, qsizetype at)
{
    // A lone surrogate keeps its own value, as does a high surrogate at the end of the text.
    char32_t code = text[at].unicode();
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        code = QChar::surrogateToUcs4(text[at], text[at + 1]);
    // At least four hex digits in upper case: 0xE9 gives "U+00E9" and 0x1F600 gives "U+1F600".
    const QString point = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    // Spaces, controls and non-spacing or enclosing marks would show nothing between quotes, or
    // would merge into the quote, so they get the code point alone.
    const bool visible = QChar::isPrint(code) && !QChar::isSpace(code) && QChar::category(code) != QChar::Mark_NonSpacing
                         && QChar::category(code) != QChar::Mark_Enclosing;
    if (!visible)
        return point;
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&code, 1), point);
}

} // namespace

QString utf8SaveQuestion(const QString &path, QStringView crlfText, qsizetype unwritable,
                         TextFileFormat::Encoding encoding)
{
    QString text = QStringLiteral("%1\n\nThe text has characters that this file's encoding, %2, cannot hold. The first "
                                  "is %3, on line %4.\n\nSaved as UTF-8, the file keeps every character, but all of it "
                                  "changes encoding.")
                       .arg(path, encodingName(encoding), characterShown(crlfText, unwritable),
                            QString::number(lineOf(crlfText, unwritable)));
    // The extra sentence is added only when the page declares a charset and that charset is not
    // UTF-8.
    if (const std::optional<CharsetDeclaration> declared = charsetDeclaration(crlfText);
        declared && !namesUtf8(declared->name)) {
        text += QStringLiteral(" The page declares its encoding as \"%1\", on line %2: that declaration must then say "
                               "UTF-8, or browsers will show its accented letters and symbols wrongly.")
                    .arg(declared->name, QString::number(lineOf(crlfText, declared->at)));
    }
    text += QStringLiteral("\n\nDo you want to save it as UTF-8? No leaves the file as it is.");
    return text;
}

std::optional<TextFileFormat> formatForSaving(const QString &path, QStringView crlfText, TextFileFormat format)
{
    const std::optional<qsizetype> unwritable = firstUnwritable(crlfText, format.encoding);
    if (!unwritable)
        return format;
    // DefaultButton2 makes No the default, so pressing Enter declines.
    const Prompter::Answer answer =
        Prompter::current().message(utf8SaveQuestion(path, crlfText, *unwritable, format.encoding),
                                    Prompter::YesNo | Prompter::Exclamation | Prompter::DefaultButton2,
                                    QStringLiteral("Encoding Change"));
    // Any answer but Yes gives no format at all.
    if (answer != Prompter::Yes)
        return std::nullopt;
    format.encoding = TextFileFormat::Encoding::Utf8;
    format.trailing.clear();
    return format;
}
