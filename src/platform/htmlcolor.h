#pragma once

#include "charformat.h"

#include <QString>

// The markup text of a colour: "#" and six upper-case hexadecimal digits in the order red,
// green, blue (255 gives "#FF0000").
QString HtmlColor(ColorValue color);
