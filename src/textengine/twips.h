#pragma once

// Positions and sizes in the program's own measure: 15 twips to the pixel.
inline constexpr int TwipsPerPixel = 15;
