#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <Qt>

#include <optional>

// The fields of the image dialog, both tabs.
struct GraphicsFields
{
    QString mediaType = QStringLiteral("src"); // the source attribute's name
    QString url;
    QString height, width, hspace, vspace, border, align, alt, transparency;
    Qt::CheckState imageMap = Qt::Unchecked;
    QString mapName;
    QString filter;                               // one of graphicsFilterNames(), or ""
    QString filterColor = QStringLiteral("#000000"); // as the swatch shows it
    QString strength;
};

// The img element of the fields, attributes in their fixed order.
QString graphicsMarkup(const GraphicsFields &fields);

// The names the filter box offers, in alphabetical order.
const QStringList &graphicsFilterNames();

// The style attribute's value for a filter name; nothing for a name that is no filter.
std::optional<QString> graphicsFilterStyle(const QString &filter, const QString &color, const QString &strength);

// Only GIF, JPEG and bitmap pictures are measured, known by the last three letters of the name.
bool isMeasuredPictureName(const QString &name);

// The size in pixels of the picture in a file; nothing when it cannot be read as one.
std::optional<QSize> pictureSize(const QString &path);
