#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// The list entry of a point clicked on the picture, in pixels from its top left corner:
// "x, y, ".
QString coordinateEntry(QPoint pixel);

// The area element of a hotspot from its point entries, in click order; the link and the
// popup title only when they are not empty. Nothing with fewer than three points.
inline constexpr int MinHotspotPoints = 3;
QString hotspotArea(const QStringList &entries, const QString &url, const QString &title);

struct ImageMapFields
{
    QString pictureName; // bare file name
    QString mapName;
    QStringList areas;   // one area element per hotspot
};

// The picture that uses the map, then the map with its areas.
QString imageMapMarkup(const ImageMapFields &fields);
