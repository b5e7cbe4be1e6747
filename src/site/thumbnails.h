#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What the thumbnail browser shows, apart from any widget. Sizes in twips, 15 to a pixel.

// A thumbnail fits a square of this side.
inline constexpr int ThumbnailLimitTwips = 2000;

struct ThumbnailScale
{
    QSizeF twips;      // the drawn size
    int divisions = 0; // how many times the natural size was divided by 1.1
};

// Shrinks a picture's natural size by steps of 1.1 until both sides fit the limit, so the
// thumbnail keeps the picture's proportions; a picture that fits already keeps its size.
ThumbnailScale thumbnailScale(const QSizeF &naturalTwips);

// The thumbnail's size in whole pixels for a picture of naturalPixels.
QSize thumbnailPixelSize(const QSize &naturalPixels);

// "N bytes" over "W by H pixels".
QString thumbnailSizeText(qint64 bytes, const QSize &pixels);

// Bitmaps, GIFs and JPEGs, known by the extension anywhere in the name, in any case.
bool isThumbnailPictureName(const QString &name);

// The pictures of folder in the order its file list shows them.
QStringList thumbnailPictureNames(const QString &folder);

struct ThumbnailPicture
{
    bool loaded = false; // false: the file is no picture, by what its header says
    QImage image;        // the thumbnail; null for a picture that cannot be drawn
    QSize pixels;        // the picture's natural size, from its header
    qint64 bytes = 0;
};

// Reads the picture at path straight into its thumbnail size, so a picture of any size
// costs about as much as a small one; its size comes from its header, so a picture too
// large or too damaged to draw still has one. Safe to call off the UI thread.
ThumbnailPicture loadThumbnail(const QString &path);
