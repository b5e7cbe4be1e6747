#pragma once

#include <QSize>
#include <QString>

class QFileInfo;

// The attribute bits the properties view reports, with their classic values.
enum FileAttribute : int {
    ReadOnlyAttribute = 1, // no write permission for the owner
    HiddenAttribute = 2,   // a name starting with "."
    SystemAttribute = 4,   // not a regular file (device, pipe, socket)
    ArchiveAttribute = 32, // no counterpart here; kept for the line's full set of words
};

int fileAttributeBits(const QFileInfo &file);

// "Normal " for no bits, else the words of the bits set, each followed by a blank, joined by
// ", " (archive and hidden: "Archive , Hidden "); "" when only the read-only bit is set.
QString attributeLine(int bits);

// Pictures the view previews: ".jpg", ".bmp" or ".gif" anywhere in the name, any case.
bool isWebPictureName(const QString &name);

// The preview shows a picture of up to this many pixels at its own size, and a larger one
// scaled down to as many, so that a camera's picture is not held whole.
inline constexpr qint64 PreviewLimitPixels = qint64(1) << 23;
QSize previewPixelSize(const QSize &natural);

// Files the view offers to play: a path ending in ".mid", ".wav" or ".avi", any case.
bool isPlayableMediaPath(const QString &path);

// "123 Bytes"
QString byteCountText(qint64 bytes);
