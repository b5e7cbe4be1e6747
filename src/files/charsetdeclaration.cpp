/*
 * Finds the encoding a page declares for itself by trying an XML declaration, a @charset rule,
 * then a meta element, returning the first match with the name's position; namesUtf8 matches a
 * trimmed label against the two UTF-8 spellings.
 */
#include "charsetdeclaration.h"

#include <QRegularExpression>

namespace {

std::optional<CharsetDeclaration> firstMatch(const QRegularExpression &pattern, QStringView text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return CharsetDeclaration{match.captured(u"name"), match.capturedStart(u"name")};
}

} // namespace

std::optional<CharsetDeclaration> charsetDeclaration(QStringView text)
{
    using Re = QRegularExpression;
    // DontCaptureOption leaves only the named groups capturing, so q and name are the sole
    // captures.
    constexpr auto options = Re::CaseInsensitiveOption | Re::DontCaptureOption;
    // The first two stand at the very start of a file alone (after a byte order mark).
    static const Re xml(QStringLiteral(R"(\A\x{FEFF}?\s*<\?xml\s[^>]*?\bencoding\s*=\s*(?<q>["'])(?<name>[^"']*)\k<q>)"),
                        options);
    static const Re css(QStringLiteral(R"(\A\x{FEFF}?@charset\s*(?<q>["'])(?<name>[^"']*)\k<q>)"), options);
    // Unanchored, and the name stops at white space, a quote, '>', ';' or '/', so
    // content="text/html; charset=x" gives x.
    static const Re meta(QStringLiteral(R"(<meta\s[^>]*?\bcharset\s*=\s*["']?\s*(?<name>[^\s"'>;/]+))"), options);
    for (const Re *pattern : {&xml, &css, &meta}) {
        if (std::optional<CharsetDeclaration> declared = firstMatch(*pattern, text))
            return declared;
    }
    return std::nullopt;
}

bool namesUtf8(QStringView name)
{
    const QStringView label = name.trimmed();
    return label.compare(u"utf-8", Qt::CaseInsensitive) == 0 || label.compare(u"utf8", Qt::CaseInsensitive) == 0;
}
