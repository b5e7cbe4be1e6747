#pragma once

#include <QSize>
#include <QString>

class QIODevice;

// What a picture file says about itself before its pixels, known by its first bytes rather
// than by its name.
enum class PictureFormat { Unknown, Bmp, Gif, Jpeg, Png };

struct PictureHeader
{
    PictureFormat format = PictureFormat::Unknown;
    QSize size; // in pixels; a GIF's logical screen, or its first image where that is empty

    bool isValid() const { return format != PictureFormat::Unknown && size.isValid() && !size.isEmpty(); }
};

// Reads the header only, never the pixels, so it costs the same for a picture of any size:
// JPEG segments before the frame header and GIF extensions before the first image are
// skipped, never read whole, and no more than MaxPictureHeaderSteps of them are looked at.
inline constexpr int MaxPictureHeaderSteps = 4096;
PictureHeader readPictureHeader(QIODevice &device);
PictureHeader readPictureHeader(const QString &path);
