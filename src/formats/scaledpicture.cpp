#include "scaledpicture.h"

#include "picturedecoders.h"
#include "picturesampler.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

// Decoded pixels are taken on a grid up to four times as fine as the size shown, so that
// the smooth scaling down to it has several pixels to average, in no more than this many.
constexpr qint64 MaxGridPixels = qint64(1) << 23;

QSize samplingGrid(const QSize &natural, const QSize &shown)
{
    const double room = std::sqrt(double(MaxGridPixels) / (double(shown.width()) * shown.height()));
    const double factor = std::clamp(room, 1.0, 4.0);
    return QSize(int(std::min<double>(natural.width(), std::floor(shown.width() * factor))),
                 int(std::min<double>(natural.height(), std::floor(shown.height() * factor))));
}

} // namespace

QImage readScaledPicture(const QString &path, const PictureHeader &header, const QSize &size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readScaledPicture(file, header, size);
}

QImage readScaledPicture(QIODevice &device, const PictureHeader &header, const QSize &size)
{
    if (!header.isValid() || size.isEmpty() || !device.seek(0))
        return {};
    const QSize shown = size.boundedTo(header.size);
    if (header.format == PictureFormat::Gif || header.format == PictureFormat::Bmp) {
        if (qint64(header.size.width()) * header.size.height() > MaxDrawnPicturePixels)
            return {};
        PictureSampler sampler(header.size, samplingGrid(header.size, shown));
        const bool decoded =
            header.format == PictureFormat::Gif ? decodeGif(device, sampler) : decodeBmp(device, sampler);
        if (!decoded)
            return {};
        QImage image = sampler.take();
        return image.size() == shown ? image : image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImageReader reader(&device);
    if (shown != header.size)
        reader.setScaledSize(shown);
    return reader.read();
}
