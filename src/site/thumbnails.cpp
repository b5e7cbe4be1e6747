/*
 * Sizes, names and loading for thumbnails. The scale shrinks a picture's size in fixed steps until
 * it fits. The pixel size rounds that result back to pixels. Loading reads the header first, so
 * the natural size and byte count are known even when the picture cannot be drawn.
 */
#include "thumbnails.h"

#include "formats/pictureheader.h"
#include "formats/scaledpicture.h"
#include "textengine/twips.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ShrinkStep = 1.1;

} // namespace

ThumbnailScale thumbnailScale(const QSizeF &naturalTwips)
{
    double w = naturalTwips.width();
    double h = naturalTwips.height();
    ThumbnailScale scale;
    if (!std::isfinite(w) || !std::isfinite(h)) // would never come down to the limit
        return scale;
    // For 3000 by 1500 twips, five divisions by 1.1 give about 1863 by 931, with divisions 5.
    while (!(w <= ThumbnailLimitTwips && h <= ThumbnailLimitTwips)) {
        w /= ShrinkStep;
        h /= ShrinkStep;
        ++scale.divisions;
    }
    scale.twips = QSizeF(w, h);
    return scale;
}

QSize thumbnailPixelSize(const QSize &naturalPixels)
{
    // Pixels go through twips and back. 300 by 150 pixels is 4500 by 2250 twips, shrunk nine times
    // to about 1908 by 954, which rounds to 127 by 64 pixels.
    const QSizeF twips = thumbnailScale(QSizeF(naturalPixels) * TwipsPerPixel).twips;
    // A sliver of a picture still shows as one pixel.
    return {std::max(1, int(std::lround(twips.width() / TwipsPerPixel))),
            std::max(1, int(std::lround(twips.height() / TwipsPerPixel)))};
}

QString thumbnailSizeText(qint64 bytes, const QSize &pixels)
{
    return QStringLiteral("%1 bytes\n%2 by %3 pixels").arg(bytes).arg(pixels.width()).arg(pixels.height());
}

bool isThumbnailPictureName(const QString &name)
{
    static const QStringList types = {".bmp", ".gif", ".jpg", ".jpeg"};
    return std::any_of(types.begin(), types.end(),
                       [&name](const QString &type) { return name.contains(type, Qt::CaseInsensitive); });
}

QStringList thumbnailPictureNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Filtering after the sort keeps the case-insensitive name order.
    names.removeIf([](const QString &name) { return !isThumbnailPictureName(name); });
    return names;
}

ThumbnailPicture loadThumbnail(const QString &path)
{
    ThumbnailPicture picture;
    // The byte count is taken before the header check, so a file that is no picture still reports
    // its size.
    picture.bytes = QFileInfo(path).size();
    const PictureHeader header = readPictureHeader(path);
    if (!header.isValid())
        return picture;
    picture.loaded = true;
    picture.pixels = header.size;
    // The target size is derived from the header's natural size through thumbnailPixelSize.
    picture.image = readScaledPicture(path, header, thumbnailPixelSize(header.size));
    return picture;
}
