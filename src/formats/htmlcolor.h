#pragma once

#include "textengine/charformat.h"

#include <QString>

#include <array>

// The markup text of a colour: "#" and six upper-case hexadecimal digits in the order red,
// green, blue (255 gives "#FF0000"). A negative number arrives as its 32-bit two's
// complement; values above 24 bits are not masked (-1 gives "#FFFFFF", 0x80000005 "#000080").
QString HtmlColor(ColorValue color);
// Red, green and blue (0 to 255 each) as HtmlColor writes them, so that a colour reads the
// same in every form the program writes it in.
std::array<int, 3> htmlColorChannels(ColorValue color);
