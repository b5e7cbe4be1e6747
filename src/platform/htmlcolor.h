#pragma once

#include "charformat.h"

#include <QString>

// The markup text of a colour: "#" and six upper-case hexadecimal digits in the order red,
// green, blue (255 gives "#FF0000"). A negative number arrives as its 32-bit two's
// complement; values above 24 bits are not masked (-1 gives "#FFFFFF", 0x80000005 "#000080").
QString HtmlColor(ColorValue color);
