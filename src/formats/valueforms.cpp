/*
 * Reads numbers and truth values out of text, with "." as the decimal point whatever the locale.
 * scanNumber splits off the sign, integer digits and fraction digits as views into the text.
 * numberOf rebuilds them as plain ASCII and parses that with std::from_chars, so locale settings
 * never reach the parse. The leading readers stop at the first character that is not part of the
 * number. The whole-text readers go through wholeNumberText, which rejects any text where the scan
 * stops before the end.
 */
#include "valueforms.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool hasNonZeroDigit(QStringView digits)
{
    return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
}

// The views point into the scanned text, so a NumberText is usable only while that text lives.
struct NumberText
{
    bool negative = false;
    QStringView integer;  // digits before the point
    QStringView fraction; // digits after it
    qsizetype end = 0;    // just past the last character taken

    // A sign or point with no digits, such as "-" or ".", is not a number.
    bool found() const { return !integer.isEmpty() || !fraction.isEmpty(); }
};

NumberText scanNumber(QStringView text)
{
    NumberText n;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        n.negative = text[i++] == u'-';
    const qsizetype integerStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    n.integer = text.sliced(integerStart, i - integerStart);
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        n.fraction = text.sliced(fractionStart, i - fractionStart);
    }
    n.end = i;
    return n;
}

// The exponent at the start of text: "E" or "D" in either case, an optional sign and at least
// one digit. Held within +-99999, far past what a double holds either way.
std::optional<int> scanExponent(QStringView text)
{
    if (text.isEmpty() || QStringView(u"eEdD").indexOf(text.front()) < 0)
        return std::nullopt;
    qsizetype i = 1;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i >= text.size() || !isDigit(text[i]))
        return std::nullopt;
    int value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), 99999);
    return negative ? -value : value;
}

// The power of ten just above the number's magnitude: 1 for 5, 0 for 0.5, -1 for 0.05.
qsizetype decimalMagnitude(const NumberText &n, int exponent)
{
    // The result only decides which way an out-of-range parse went. "0.05" with exponent 0 strips
    // the integer "0" to empty, finds one leading zero in "05" and gives -1.
    QStringView integer = n.integer;
    while (!integer.isEmpty() && integer.front() == u'0')
        integer = integer.sliced(1);
    if (!integer.isEmpty())
        return exponent + integer.size();
    qsizetype zeros = 0;
    while (zeros < n.fraction.size() && n.fraction[zeros] == u'0')
        ++zeros;
    return exponent - zeros;
}

double numberOf(const NumberText &n, int exponent)
{
    // An empty integer part becomes "0", so ".5" is parsed as "0.5".
    QByteArray digits = n.integer.isEmpty() ? QByteArray("0") : n.integer.toLatin1();
    if (!n.fraction.isEmpty())
        digits += '.' + n.fraction.toLatin1();
    if (exponent != 0)
        digits += 'e' + QByteArray::number(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.constBegin(), digits.constEnd(), value,
                                              std::chars_format::general);
    Q_UNUSED(end)
    if (error == std::errc::result_out_of_range)
        value = decimalMagnitude(n, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return n.negative ? -value : value;
}

// The whole of text (blanks around it aside) must be the number.
std::optional<NumberText> wholeNumberText(QStringView text)
{
    // " 3 " is accepted, while "3x" fails because the scan ends before the text does.
    text = trimmedBlanks(text);
    const NumberText n = scanNumber(text);
    if (!n.found() || n.end != text.size())
        return std::nullopt;
    return n;
}

} // namespace

std::optional<double> leadingNumber(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    const NumberText n = scanNumber(text);
    if (!n.found())
        return std::nullopt;
    return numberOf(n, 0);
}

double numericValue(QStringView text)
{
    return leadingNumber(text).value_or(0.0);
}

std::optional<double> leadingNumberWithExponent(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    const NumberText n = scanNumber(text);
    if (!n.found())
        return std::nullopt;
    // The exponent is read only right after the number. For "3em", scanExponent sees "e" followed
    // by "m", gives nothing, and the result stays 3.
    return numberOf(n, scanExponent(text.sliced(n.end)).value_or(0));
}

double numericValueWithExponent(QStringView text)
{
    return leadingNumberWithExponent(text).value_or(0.0);
}

std::optional<int> wholeNumber(QStringView text)
{
    const std::optional<NumberText> n = wholeNumberText(text);
    if (!n)
        return std::nullopt;

    // Decimal digits are rounded exactly: going through a double would misjudge ties such
    // as 2.50000000000000001.
    constexpr qint64 Largest = qint64(INT_MAX) + 1;
    // The loop returns as soon as magnitude passes INT_MAX + 1, so qint64 never overflows. INT_MAX
    // + 1 is still allowed so that "-2147483648" fits.
    qint64 magnitude = 0;
    for (QChar c : n->integer) {
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > Largest)
            return std::nullopt;
    }
    if (!n->fraction.isEmpty()) {
        const int first = n->fraction.front().unicode() - u'0';
        const bool aboveHalf = hasNonZeroDigit(n->fraction.sliced(1));
        // Only the magnitude is rounded; the sign comes after. "2.5" stays 2, "3.5" becomes 4,
        // "2.51" becomes 3, and "-2.5" becomes -2.
        if (first > 5 || (first == 5 && (aboveHalf || magnitude % 2 == 1)))
            ++magnitude;
    }
    const qint64 value = n->negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return int(value);
}

std::optional<double> numberValue(QStringView text)
{
    // The text is checked whole first, then its trimmed form is parsed, so "1e2" and "3x" give
    // nothing.
    if (!wholeNumberText(text))
        return std::nullopt;
    return leadingNumber(trimmedBlanks(text));
}

std::optional<bool> truthValue(QStringView text)
{
    const QStringView word = trimmedBlanks(text);
    if (word.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<NumberText> n = wholeNumberText(word);
    if (!n)
        return std::nullopt;
    // Decided on the digits, not on a double: "0.00" and "-0" are false, "0.001" is true.
    return hasNonZeroDigit(n->integer) || hasNonZeroDigit(n->fraction);
}

QString truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool isChecked(QStringView state)
{
    // " 1abc" and "1.0" read as 1 and count as checked. "1e0" is not checked, because the exponent
    // is not read here.
    return numericValue(state) == 1.0;
}

int roundHalfToEven(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value); // the default rounding mode takes halves to even
    // Infinities fall into these bounds too: +inf gives INT_MAX and -inf gives INT_MIN.
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    if (rounded <= double(INT_MIN))
        return INT_MIN;
    return int(rounded);
}


QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}
