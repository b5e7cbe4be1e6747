/*
 * Turns the special effects dialog's fields into HTML for one of four effects, or into a message
 * saying what to fix. effectMarkup picks a builder by the fields' panel. Each builder checks its
 * own inputs first and returns a refusal with empty text before it builds anything. Text is split
 * into whole characters, so markup made per character keeps surrogate pairs together, and
 * colorRamp and slopedSizes supply the colour or size for each character or cell.
 */
#include "effectsmarkup.h"

#include "formats/htmlcolor.h"
#include "formats/valueforms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Markup lines are joined with CRLF whatever the platform's own line ending is.
const QString CrLf = QStringLiteral("\r\n");

// The characters of text one by one, a surrogate pair kept whole.
QStringList characters(const QString &text)
{
    QStringList list;
    list.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate takes its low partner only when one follows it; a lone surrogate
        // becomes a one-unit entry. Example: "a" followed by one emoji is three UTF-16 units but
        // two entries.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        list << text.mid(i, length);
        // Steps over the low surrogate just taken, so the loop's own increment lands on the next
        // character.
        i += length - 1;
    }
    return list;
}

QString twoDigitHex(int value)
{
    // Pads to two digits and uppercases them: 10 gives "0A", 255 gives "FF".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

EffectMarkup refused(const char *message)
{
    // The message is not empty, so ok() is false and the empty text is never used.
    return {QString(), QString::fromLatin1(message)};
}

EffectMarkup text3D(const EffectsFields &f)
{
    if (f.font.isEmpty() || f.fontSize.isEmpty())
        return refused("All Textboxes must be filled");
    // The size must read as a leading number, with an exponent allowed, and be finite; NaN and
    // infinities are refused.
    const std::optional<double> size = leadingNumberWithExponent(f.fontSize);
    if (!size || !std::isfinite(*size))
        return refused("The font size must be a number");
    const QString s = decimalText(*size);
    // Pulls the front copy up over the back one by about one and a half times the size. For size
    // 30 the margin is -45 - 3 = -48px; for size 20 it is -30 - 3 + 1 = -32px.
    const double margin = -(1.5 * *size) - 3 + (*size <= 20 ? 1 : 0);
    // Builds one div of the text. It is called twice, back copy first, so the front copy, shifted
    // 2px right and pulled up, is drawn over it.
    const auto copy = [&](const QString &position, ColorValue color) {
        return QStringLiteral("<div style=\"") + position + QStringLiteral("font-family: ") + f.font +
               QStringLiteral("; font-size: ") + s + QStringLiteral("pt; fontsize: ") + s +
               QStringLiteral("pt; font-weight: medium; font-style: normal; color: ") + HtmlColor(color) +
               QStringLiteral(";\">") + CrLf + f.text3D + CrLf + QStringLiteral("</div>") + CrLf;
    };
    return {QStringLiteral("<!-- Begin 3D Text -->") + CrLf +
                copy(QStringLiteral("margin-left: 0px; margin-top: 0px; "), f.backColor) +
                copy(QStringLiteral("margin-left: 2px; margin-top: ") + decimalText(margin) + QStringLiteral("px ; "),
                     f.frontColor) +
                QStringLiteral("<!-- End 3D Text -->"),
            {}};
}

EffectMarkup slopedText(const EffectsFields &f)
{
    const std::optional<int> smallest = wholeNumber(f.smallest);
    const std::optional<int> largest = wholeNumber(f.largest);
    // Both sizes must be whole numbers before their order is compared.
    if (!smallest || !largest)
        return refused("The font sizes must be whole numbers");
    if (*largest < *smallest)
        return refused("Small Font is larger Than Large Font");
    const QStringList letters = characters(f.slopedText);
    // Gives one size per character, so sizes[i] below is always in range.
    const QList<int> sizes = slopedSizes(*smallest, *largest, int(letters.size()));
    QString out;
    for (qsizetype i = 0; i < letters.size(); ++i)
        out += QStringLiteral("<font size=\"") + QString::number(sizes[i]) + QStringLiteral("\">") + letters[i] +
               QStringLiteral("</font>");
    return {out, {}};
}

EffectMarkup gradientDivider(const EffectsFields &f)
{
    if (f.dividerHeight.isEmpty() || f.dividerSteps.isEmpty())
        return refused("All textboxes must be filled with a value");
    // Steps are rounded half to even before the range check: "2.5" gives 2, and "0.4" gives 0,
    // which is refused.
    const int n = roundHalfToEven(numericValueWithExponent(f.dividerSteps));
    if (n < 1 || n > MaxDividerSteps)
        return refused("Steps must be a number from 1 to 32767");
    // The height goes into the style exactly as typed. No unit is added and nothing is checked but
    // that it is not empty.
    const QString &h = f.dividerHeight;
    QString out = QStringLiteral("<!-- Begin Gradient Divider -->") + CrLf + QStringLiteral("<table style=\"font-size: ") +
                  h + QStringLiteral("; fontsize: ") + h +
                  QStringLiteral("\" cellspacing=\"0\" border=\"0\" width=\"100%\">") + CrLf + QStringLiteral("<tr>") + CrLf;
    // Each cell takes an equal share of the width: 3 steps give 33.3333333333333% per cell.
    const QString width = decimalText(100.0 / n);
    for (const QString &color : colorRamp(f.dividerColor1, f.dividerColor2, n))
        out += QStringLiteral("<td width=\"") + width + QStringLiteral("%\" bgcolor=\"") + color +
               QStringLiteral("\">&nbsp;</td>") + CrLf;
    out += QStringLiteral("</tr>") + CrLf + QStringLiteral("</table>") + CrLf + QStringLiteral("<!-- End Gradient Divider-->");
    return {out, {}};
}

EffectMarkup gradientText(const EffectsFields &f)
{
    if (f.gradientText.isEmpty())
        return refused("A string of text must be specified");
    const QStringList letters = characters(f.gradientText);
    QString out = QStringLiteral("<!-- Begin Gradient Text -->") + CrLf;
    // An empty size leaves out the outer span. A size without "pt", in any letter case, gets "pt"
    // added: "14" becomes "14pt", while "14PT" stays as it is.
    QString size = f.gradientFontSize;
    const bool sized = !size.isEmpty();
    if (sized) {
        if (!size.contains(QLatin1String("pt"), Qt::CaseInsensitive))
            size += QLatin1String("pt");
        out += QStringLiteral("<span style=\"font-size: ") + size + QStringLiteral("\">") + CrLf;
    }
    // Gives one colour per character, so colors[i] stays in range; empty text was already refused.
    const QStringList colors = colorRamp(f.gradientColor1, f.gradientColor2, int(letters.size()));
    for (qsizetype i = 0; i < letters.size(); ++i)
        out += QStringLiteral("<span style=\"color: ") + colors[i] + QStringLiteral("\">") + letters[i] +
               QStringLiteral("</span>");
    if (sized)
        out += QStringLiteral("</span>") + CrLf;
    out += QStringLiteral("<!-- End Gradient Text -->");
    return {out, {}};
}

} // namespace

EffectMarkup effectMarkup(const EffectsFields &fields)
{
    switch (fields.panel) {
    case EffectsFields::SlopedText: return slopedText(fields);
    case EffectsFields::GradientDivider: return gradientDivider(fields);
    case EffectsFields::GradientText: return gradientText(fields);
    // Text3D and any panel value not listed above both build 3D text.
    default: return text3D(fields);
    }
}

QStringList colorRamp(ColorValue from, ColorValue to, int steps)
{
    QStringList colors;
    // Zero or negative steps give no colours, and the divider loop then adds no cells.
    if (steps < 1)
        return colors;
    const std::array<int, 3> start = htmlColorChannels(from);
    const std::array<int, 3> end = htmlColorChannels(to);
    std::array<int, 3> step{};
    for (int c = 0; c < 3; ++c)
        step[c] = (end[c] - start[c]) / steps; // truncated toward zero
    colors.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        QString color = QStringLiteral("#");
        for (int c = 0; c < 3; ++c)
            color += twoDigitHex(start[c] + i * step[c]);
        colors << color;
    }
    return colors;
}

QList<int> slopedSizes(int smallest, int largest, int count)
{
    // The rise is capped at 6. Example: smallest 2 and largest 10 give the wave 2 to 8 and then 7
    // down to 3, a period of 12. Equal sizes give a wave of one size.
    const int rise = std::min(largest - smallest, 6);
    QList<int> wave;
    for (int k = 0; k <= rise; ++k)
        wave << smallest + k;
    // The way down stops one above smallest, so the low point is not doubled where the wave
    // repeats.
    for (int k = rise - 1; k >= 1; --k)
        wave << smallest + k;
    QList<int> sizes;
    sizes.reserve(count);
    for (int i = 0; i < count; ++i)
        sizes << wave[i % wave.size()];
    return sizes;
}

QString decimalText(double value)
{
    // -0.0 also compares equal to 0, so it prints as "0".
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    // The 'g' form drops trailing zeros and can switch to exponent form for very large or very
    // small values.
    return QString::number(value, 'g', 15);
}
