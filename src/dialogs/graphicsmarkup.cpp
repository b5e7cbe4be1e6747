/*
 * Builds the image element from the dialog's fields through a TagBuilder. The source attribute
 * comes first, then the optional attributes in a fixed order, then usemap when its box is ticked,
 * then a style when the filter name is known. graphicsFilterStyle maps each filter name to a style
 * value, while isMeasuredPictureName and pictureSize decide whether and how a picture is measured.
 */
#include "graphicsmarkup.h"

#include "tagmarkup.h"

#include "formats/pictureheader.h"

QString graphicsMarkup(const GraphicsFields &f)
{
    TagBuilder img(QStringLiteral("<img"));
    // The source attribute's name comes from mediaType, which is src by default, and the URL is
    // its value.
    img.mandatory(f.mediaType, f.url)
        .optional(QStringLiteral("height"), f.height)
        .optional(QStringLiteral("width"), f.width)
        .optional(QStringLiteral("hspace"), f.hspace)
        .optional(QStringLiteral("vspace"), f.vspace)
        .optional(QStringLiteral("border"), f.border)
        .optional(QStringLiteral("align"), f.align)
        .optional(QStringLiteral("alt"), f.alt)
        .optional(QStringLiteral("transparency"), f.transparency);
    // A ticked box writes the map reference even while its name is empty.
    if (isTicked(f.imageMap))
        img.mandatory(QStringLiteral("usemap"), f.mapName);
    // An empty filter skips the lookup, and a name the lookup does not know gives no style
    // attribute.
    if (!f.filter.isEmpty()) {
        if (const std::optional<QString> style = graphicsFilterStyle(f.filter, f.filterColor, f.strength))
            img.mandatory(QStringLiteral("style"), *style);
    }
    // The element closes with " />".
    return img.piece(QStringLiteral(" />")).text();
}

const QStringList &graphicsFilterNames()
{
    // Each name here has a matching branch in graphicsFilterStyle.
    static const QStringList names = {"Alpha Filter",  "Blur Filter",   "Flip Horizontal", "Flip Vertical",
                                      "Glow Filter",   "Grayscale Filter", "Invert Filter", "Mask Filter",
                                      "Shadow Filter", "Wave Filter",   "XRay Filter"};
    return names;
}

// The colour and strength are inserted as given, with no checking. For example, "Glow Filter" with
// "#FF0000" and "5" gives filter:Glow(color=#FF0000, strength=5), and an empty strength leaves the
// parentheses empty after Opacity=. The flip, invert, grayscale, xray and wave filters ignore both
// arguments, and the shadow and mask filters use only the colour.
std::optional<QString> graphicsFilterStyle(const QString &filter, const QString &color, const QString &strength)
{
    if (filter == QLatin1String("Flip Horizontal"))
        return QStringLiteral("filter:FlipH()");
    if (filter == QLatin1String("Flip Vertical"))
        return QStringLiteral("filter:FlipV()");
    if (filter == QLatin1String("Invert Filter"))
        return QStringLiteral("filter:Invert()");
    if (filter == QLatin1String("Grayscale Filter"))
        return QStringLiteral("filter:Gray()");
    if (filter == QLatin1String("XRay Filter"))
        return QStringLiteral("filter:Xray()");
    if (filter == QLatin1String("Wave Filter"))
        return QStringLiteral("filter:Wave(Add=0, freq=3, light=50, phase=0, strength=25)");
    if (filter == QLatin1String("Shadow Filter"))
        return QStringLiteral("filter:Shadow(color=") + color + QStringLiteral(", Direction=225)");
    if (filter == QLatin1String("Alpha Filter"))
        return QStringLiteral("filter:Alpha(Opacity=") + strength + u')';
    if (filter == QLatin1String("Blur Filter"))
        return QStringLiteral("filter:Blur(add=0, direction=90, strength=") + strength + u')';
    if (filter == QLatin1String("Glow Filter"))
        return QStringLiteral("filter:Glow(color=") + color + QStringLiteral(", strength=") + strength + u')';
    if (filter == QLatin1String("Mask Filter"))
        return QStringLiteral("filter:Mask(color=") + color + u')';
    return std::nullopt;
}

bool isMeasuredPictureName(const QString &name)
{
    // Only the last three letters count, in any case. For example, "photo.jpg" gives "JPG" and is
    // measured.
    return !name.isEmpty() && QStringLiteral("GIF,JPG,BMP").contains(name.right(3).toUpper());
}

std::optional<QSize> pictureSize(const QString &path)
{
    // The header is enough: the picture itself is never decoded, so its size costs the
    // same for a picture of any size, and a picture too large to draw still has one.
    const PictureHeader header = readPictureHeader(path);
    // A header that cannot be read gives no size, so the caller can tell a file that is not a
    // picture apart from one measured as zero.
    if (!header.isValid())
        return std::nullopt;
    return header.size;
}
