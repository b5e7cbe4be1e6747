/*
 * Writes the text of a client-side image map: a point entry per click, one polygon area element
 * per hotspot made from those entries, and the img element followed by the map block. Lines of the
 * block end with CR LF.
 */
#include "imagemapmarkup.h"

namespace {

const QString Separator = QStringLiteral(", ");
const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString coordinateEntry(QPoint pixel)
{
    return QString::number(pixel.x()) + Separator + QString::number(pixel.y()) + Separator;
}

QString hotspotArea(const QStringList &entries, const QString &url, const QString &title)
{
    // Fewer than MinHotspotPoints entries make no area, and the result is an empty string.
    if (entries.size() < MinHotspotPoints)
        return {};
    QString coordinates = entries.join(QString());
    // Every entry ends in ", ", so the joined text ends in one separator too, and it is cut off.
    // For example, "10, 20, " "30, 40, " "50, 60, " becomes "10, 20, 30, 40, 50, 60".
    coordinates.chop(Separator.size());
    QString area = QStringLiteral("<area shape=\"POLY\" coords=\"") + coordinates + u'"';
    if (!url.isEmpty())
        area += QStringLiteral(" href= \"") + url + u'"';
    if (!title.isEmpty())
        area += QStringLiteral(" title=\"") + title + u'"';
    return area + u'>';
}

QString imageMapMarkup(const ImageMapFields &f)
{
    QString out = QStringLiteral("<!-- Begin Image Map -->") + CrLf;
    out += QStringLiteral("<img src=\"") + f.pictureName + QStringLiteral("\" usemap=\"#") + f.mapName +
           QStringLiteral("\" border=\"0\" />") + CrLf;
    out += QStringLiteral("<map name=\"") + f.mapName + QStringLiteral("\">") + CrLf;
    for (const QString &area : f.areas)
        out += area + CrLf;
    out += QStringLiteral("</map>") + CrLf + QStringLiteral("<!-- End Image Map -->");
    return out;
}
