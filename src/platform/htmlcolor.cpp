#include "htmlcolor.h"

QString HtmlColor(ColorValue color)
{
    // The value's hexadecimal text, padded to six digits, read back to front by pairs. A
    // value of seven or eight digits (a system colour, or -1) keeps them all and gives the
    // pairs of its first six.
    QString hex = QString::number(color, 16).toUpper();
    if (hex.size() < 6)
        hex = hex.rightJustified(6, u'0');
    return u'#' + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}
