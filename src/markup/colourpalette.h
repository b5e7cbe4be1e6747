#pragma once

#include "textengine/charformat.h"

#include <QRect>

#include <optional>

// The colour bar's palette: 77 swatches in sixteen bands of colour, side by side, each
// 105 twips (7 pixels) wide, the first starting 210 twips from the bar's left edge.
namespace ColourPalette {

inline constexpr int SwatchCount = 77;
inline constexpr int SwatchWidthTwips = 105;
inline constexpr int TopTwips = 30;
inline constexpr int BottomTwips = 240;
// A press further right than this does nothing; between it and the last swatch it picks
// the bar's background, as a press left of the first swatch does.
inline constexpr int ClickLimitTwips = 8370;

// The colour of swatch index (0 to 76), red in the low byte.
ColorValue swatchColour(int index);

// Where swatch index is painted, in pixels of the bar, both edges included: a swatch
// shares its right column with the left column of the next, which paints over it.
QRect swatchPixels(int index);

// The swatch painted at a pixel of the bar, or nullopt for the bar's background.
std::optional<int> swatchAtPixel(int x, int y);

// What a press at (x, y) in twips picks: a swatch's colour, the background colour given,
// or nothing at all past the click limit.
std::optional<ColorValue> pickAt(double xTwips, double yTwips, ColorValue background);

} // namespace ColourPalette
