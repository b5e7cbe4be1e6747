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

std::array<int, 3> htmlColorChannels(ColorValue color)
{
    const QString markup = HtmlColor(color);
    return {markup.mid(1, 2).toInt(nullptr, 16), markup.mid(3, 2).toInt(nullptr, 16), markup.mid(5, 2).toInt(nullptr, 16)};
}
