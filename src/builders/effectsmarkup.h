#pragma once

#include "textengine/charformat.h"

#include <QString>
#include <QStringList>

// The fields of the special effects dialog, one group per tab; panel says which tab shows.
struct EffectsFields
{
    enum Panel { Text3D = 0, SlopedText = 1, GradientDivider = 2, GradientText = 3 };

    int panel = Text3D;

    // 3D text: a back copy and a front copy laid over it.
    ColorValue backColor = 0xC0C0C0;
    ColorValue frontColor = 0xC00000;
    QString font = QStringLiteral("Arial");
    QString fontSize = QStringLiteral("30");
    QString text3D;

    // Sloped text: font sizes rising and falling along the text.
    QString smallest = QStringLiteral("1");
    QString largest = QStringLiteral("1");
    QString slopedText;

    // Gradient divider: a one-row table of coloured cells.
    ColorValue dividerColor1 = 0;
    ColorValue dividerColor2 = 0xFFFFFF;
    QString dividerHeight = QStringLiteral("5");
    QString dividerSteps = QStringLiteral("10");

    // Gradient text: every character in its own colour.
    ColorValue gradientColor1 = 0;
    ColorValue gradientColor2 = 0xFFFFFF;
    QString gradientFontSize = QStringLiteral("12pt");
    QString gradientText;
};

// What OK makes of the fields: the markup, or the message that says what to fix.
struct EffectMarkup
{
    QString text;
    QString message;

    bool ok() const { return message.isEmpty(); }
};

// The most steps a gradient divider has.
inline constexpr int MaxDividerSteps = 32767;

EffectMarkup effectMarkup(const EffectsFields &fields);

// The markup colours of a linear ramp over steps steps, from one colour towards the other:
// each channel moves by (to - from) / steps, truncated, so the last colour falls short of to.
QStringList colorRamp(ColorValue from, ColorValue to, int steps);

// The font sizes of sloped text for count characters: a wave from smallest up to at most six
// above it and back down, repeated.
QList<int> slopedSizes(int smallest, int largest, int count);

// A number as decimal text with up to 15 significant digits (33.3333333333333, -24.5, 10).
QString decimalText(double value);
