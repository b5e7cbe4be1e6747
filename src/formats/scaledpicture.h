#pragma once

#include "pictureheader.h"

#include <QImage>
#include <QSize>
#include <QString>

// GIFs and bitmaps of more pixels than this are not drawn (their header still tells their
// size): a decoder passes over every pixel, and this many take a second or two.
inline constexpr qint64 MaxDrawnPicturePixels = qint64(1) << 28;

// The picture at path, whose header is given, drawn at size (on each side no larger than
// its own), or a null image when it cannot be drawn. The memory it takes follows size, not
// the picture's own size: GIFs and bitmaps are sampled while they are decoded, JPEGs are
// scaled by their decoder. The time a GIF or bitmap takes follows the data its file holds,
// so a small file whose header claims a huge picture is quick.
QImage readScaledPicture(const QString &path, const PictureHeader &header, const QSize &size);
// The same for a picture held by a device that can seek.
QImage readScaledPicture(QIODevice &device, const PictureHeader &header, const QSize &size);
