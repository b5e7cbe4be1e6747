/*
 * Small helpers for the properties view: attribute bits taken from a file's permissions, name and
 * kind, the words for those bits, name tests for pictures and playable media, the preview size and
 * the byte count text.
 */
#include "fileproperties.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

int fileAttributeBits(const QFileInfo &file)
{
    int bits = 0;
    if (!(file.permissions() & QFileDevice::WriteOwner))
        bits |= ReadOnlyAttribute;
    if (file.fileName().startsWith(u'.'))
        bits |= HiddenAttribute;
    // A missing file is neither file nor folder, so the exists test keeps it from counting as a
    // system file.
    if (file.exists() && !file.isFile() && !file.isDir())
        bits |= SystemAttribute;
    return bits;
}

QString attributeLine(int bits)
{
    QString line;
    if (bits == 0)
        line += QStringLiteral(", Normal ");
    if (bits & ArchiveAttribute)
        line += QStringLiteral(", Archive ");
    if (bits & HiddenAttribute)
        line += QStringLiteral(", Hidden ");
    if (bits & SystemAttribute)
        line += QStringLiteral(", System File ");
    // Each word is written with a leading ", ", and mid(2) drops the first one.
    return line.mid(2);
}

bool isWebPictureName(const QString &name)
{
    for (const char *type : {".jpg", ".bmp", ".gif"}) {
        if (name.contains(QLatin1String(type), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QSize previewPixelSize(const QSize &natural)
{
    const double pixels = double(natural.width()) * natural.height();
    if (pixels <= double(PreviewLimitPixels))
        return natural;
    // The square root scales both sides alike, so the aspect holds. For example, 4096 by 4096 is
    // 16777216 pixels, twice the limit, so the factor is about 0.707 and the preview is 2896 by
    // 2896.
    const double factor = std::sqrt(double(PreviewLimitPixels) / pixels);
    // A sliver of a picture still shows as one pixel.
    return QSize(std::max(1, int(std::floor(natural.width() * factor))),
                 std::max(1, int(std::floor(natural.height() * factor))));
}

bool isPlayableMediaPath(const QString &path)
{
    const QString ending = path.right(4).toUpper();
    return ending == QLatin1String(".MID") || ending == QLatin1String(".WAV") || ending == QLatin1String(".AVI");
}

QString byteCountText(qint64 bytes)
{
    return QString::number(bytes) + QStringLiteral(" Bytes");
}
