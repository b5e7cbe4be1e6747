#include "textconverters.h"

QString TextToXhtml(const QString &text)
{
    // The order matters: the entities brought in must not be escaped again.
    QString out = text;
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    out.replace(QStringLiteral("  "), QStringLiteral("&nbsp;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br />\r\n"));
    return out;
}
