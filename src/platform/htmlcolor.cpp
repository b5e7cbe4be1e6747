#include "htmlcolor.h"

QString HtmlColor(ColorValue color)
{
    // The value's hexadecimal text, six digits, read back to front by pairs.
    const QString hex = QStringLiteral("%1").arg(color & CharFormat::ColorMask, 6, 16, QLatin1Char('0')).toUpper();
    return u'#' + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}
