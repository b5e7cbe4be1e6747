#pragma once

#include "textengine/charformat.h"

#include <QList>
#include <QString>

// A site map shown as a small solar system: a sun with a text above it and one planet per
// page circling it, each planet labelled and, when it has an address, a link to that page.
struct OrbiterScene
{
    struct Planet
    {
        QString caption;
        QString url; // empty: the planet links nowhere
    };

    QList<Planet> planets;
    QString target = QStringLiteral("_self"); // the frame the planets' links open in
    QString centralText;                      // the sun's text
    ColorValue planetColor = 0xFFFF80;        // red 128, green 255, blue 255
    ColorValue sunColor = 0x00FFFF;           // yellow
    ColorValue textColor = 0xFFFFFF;          // white
};

// A colour as the scene writes it: red, green and blue from 0 to 1, six decimals each, one
// blank between ("0.501961 1.000000 1.000000").
QString VRMLColor(ColorValue Color);

// The world of scene as VRML 2.0 text, lines ended by CR LF. A scene without planets has
// no world: the result is empty.
QString vrmlScene(const OrbiterScene &scene);

// Text as a VRML string's contents: backslash and double quote escaped, so that no caption
// can end its string early or break the file.
QString vrmlStringText(const QString &text);
