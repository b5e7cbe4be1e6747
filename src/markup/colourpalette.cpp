/*
 * Builds the colour bar's 77-swatch palette and maps between swatch indices, bar pixels and
 * presses in twips. pickAt turns a press into a pixel by floor division, swatchAtPixel finds the
 * swatch under that pixel, and swatchColour reads the colour from a table built once on first use.
 * Indices outside 0 to 76 give colour 0.
 */
#include "colourpalette.h"

#include "formats/valueforms.h"
#include "textengine/twips.h"

#include <array>
#include <cmath>

namespace ColourPalette {

namespace {

struct Rgb
{
    int red, green, blue;
};

Rgb bandColour(int band, int c)
{
    switch (band) {
    case 0: return {c, 0, 0};
    case 1: return {255, c, c};
    case 2: return {0, c, 0};
    case 3: return {c, 255, c};
    case 4: return {0, 0, c};
    case 5: return {c, c, 255};
    case 6: return {c, c, 0};
    case 7: return {255, 255, c};
    // Band 8's green is half of c, rounded half to even: c = 45 gives 22.5, which rounds to 22,
    // and c = 135 gives 67.5, which rounds to 68.
    case 8: return {c, roundHalfToEven(c * 0.5), 0};
    case 9: return {255, roundHalfToEven(c * 0.5 + 125), c};
    case 10: return {c, 0, c};
    case 11: return {255, c, 255};
    case 12: return {0, c, c};
    case 13: return {c, 255, 255};
    default: return {c, c, c};
    }
}

std::array<ColorValue, SwatchCount> makePalette()
{
    std::array<ColorValue, SwatchCount> palette{};
    int index = 0;
    const auto put = [&](Rgb rgb) {
        // The red value goes in the low byte and the blue value in the third byte.
        palette[index++] = ColorValue(rgb.red) | (ColorValue(rgb.green) << 8) | (ColorValue(rgb.blue) << 16);
    };
    // There are 14 bands of 5 shades (45 to 225) for 70 swatches, then 6 greys from 0 and white,
    // for 77 in all, which is SwatchCount.
    for (int band = 0; band < 14; ++band) {
        for (int c = 45; c <= 225; c += 45)
            put(bandColour(band, c));
    }
    for (int c = 0; c <= 225; c += 45)
        put(bandColour(14, c));
    put({255, 255, 255});
    return palette;
}

constexpr int SwatchWidth = SwatchWidthTwips / TwipsPerPixel;
constexpr int FirstLeft = 2 * SwatchWidth;
constexpr int Top = TopTwips / TwipsPerPixel;
constexpr int Bottom = BottomTwips / TwipsPerPixel;

} // namespace

ColorValue swatchColour(int index)
{
    static const std::array<ColorValue, SwatchCount> palette = makePalette();
    return index >= 0 && index < SwatchCount ? palette[index] : 0;
}

QRect swatchPixels(int index)
{
    return QRect(QPoint(FirstLeft + index * SwatchWidth, Top), QPoint(FirstLeft + (index + 1) * SwatchWidth, Bottom));
}

std::optional<int> swatchAtPixel(int x, int y)
{
    const int lastRight = FirstLeft + SwatchCount * SwatchWidth;
    // Both edges count, so x equal to lastRight is accepted: (lastRight - FirstLeft) / SwatchWidth
    // is 77, and the min brings it back to the last swatch, 76.
    if (y < Top || y > Bottom || x < FirstLeft || x > lastRight)
        return std::nullopt;
    return std::min((x - FirstLeft) / SwatchWidth, SwatchCount - 1);
}

std::optional<ColorValue> pickAt(double xTwips, double yTwips, ColorValue background)
{
    // A press past the limit gives nullopt, not the background, so the caller can tell "nothing"
    // apart from "background picked".
    if (xTwips > ClickLimitTwips)
        return std::nullopt;
    // The pixel that holds the point, as the bar's point-colour query reads it.
    const int x = int(std::floor(xTwips / TwipsPerPixel));
    const int y = int(std::floor(yTwips / TwipsPerPixel));
    const std::optional<int> swatch = swatchAtPixel(x, y);
    return swatch ? swatchColour(*swatch) : background;
}

} // namespace ColourPalette
