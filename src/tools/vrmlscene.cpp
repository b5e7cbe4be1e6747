#include "vrmlscene.h"

#include "formats/htmlcolor.h"

#include <QStringList>

#include <cmath>

namespace {

QString sixDecimals(double value)
{
    QString text = QString::number(value, 'f', 6);
    // A coordinate a hair below zero reads as zero, not "-0.000000".
    if (text == QLatin1String("-0.000000"))
        text.remove(0, 1);
    return text;
}

QString quoted(const QString &text)
{
    return u'"' + vrmlStringText(text) + u'"';
}

} // namespace

QString vrmlStringText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    return out;
}

QString VRMLColor(ColorValue Color)
{
    // As the page's markup gives the colour.
    QStringList parts;
    for (const int channel : htmlColorChannels(Color))
        parts << sixDecimals(channel / 255.0);
    return parts.join(u' ');
}

QString vrmlScene(const OrbiterScene &scene)
{
    const qsizetype n = scene.planets.size();
    if (n == 0)
        return {};

    const QString planetColor = VRMLColor(scene.planetColor);
    const QString sunColor = VRMLColor(scene.sunColor);
    const QString textColor = VRMLColor(scene.textColor);

    QStringList lines;
    const auto add = [&lines](std::initializer_list<QString> more) { lines.append(more); };

    add({"#VRML V2.0 utf8",
         "DEF StartingPoint Viewpoint {", "position 0 0 6", "}",
         // The key list keeps its empty place between the commas; viewers read the three keys.
         "DEF ROT OrientationInterpolator {", "key [ 0, ,0.5, 1 ]",
         "keyValue [ 0 1 0 0, 0 1 0 3.14, 0 1 0 6.27 ]", "}",
         // The system turns once every three seconds per planet.
         "DEF TS TimeSensor {", "cycleInterval " + QString::number(n * 3), "stopTime -1", "loop TRUE", "}"});

    // The sun and the text hovering over it.
    add({"Transform {", "translation 0 0 0", "children [", "Shape {", "geometry Sphere { radius 0.7 }",
         "appearance Appearance {", "material Material {", "diffuseColor " + sunColor,
         "emissiveColor " + sunColor, "}", "}", "}", "]", "}"});
    add({"Transform {", "translation 0 1 0", "children [", "Billboard {", "children [", "Shape {",
         "geometry Text {", "string " + quoted(scene.centralText), R"(fontStyle FontStyle { justify "MIDDLE" })",
         "}", "appearance Appearance {", "material Material { diffuseColor " + textColor + " }", "}", "}",
         "]", "}", "]", "}"});

    add({"DEF T Transform {", "children ["});
    // The angle step is built from 3.14, in single precision, as the planets have always
    // been placed; the planets therefore sit a hair off the exact circle points.
    const float step = 6.28f / float(n);
    for (qsizetype i = 0; i < n; ++i) {
        const OrbiterScene::Planet &planet = scene.planets.at(i);
        const float a = float(i) * step;
        const QString x = sixDecimals(std::cos(double(a)) * 3);
        const QString z = sixDecimals(std::sin(double(a)) * 3);
        const bool linked = !planet.url.isEmpty();
        if (linked)
            add({"Anchor {", "url [ " + quoted(planet.url) + " ]",
                 "parameter [ " + quoted("target=" + scene.target) + " ]", "children ["});
        add({"Transform {", "translation " + x + " 0 " + z, "children [", "Shape {",
             "geometry Sphere { radius 0.3 }", "appearance Appearance {",
             "material Material { diffuseColor " + planetColor + " }", "}", "}", "]", "}"});
        add({"Transform {", "translation " + x + " 0.4 " + z, "children [", "Billboard {", "children [",
             "Shape {", "geometry Text {", "string " + quoted(planet.caption + u' '), "fontStyle FontStyle {",
             R"(justify "MIDDLE")", "size 0.2", "}", "}", "appearance Appearance {",
             "material Material { diffuseColor " + textColor + " }", "}", "}", "]", "}", "]", "}"});
        if (linked)
            add({"]", "}"});
    }
    add({"]", "}",
         "ROUTE TS.fraction_changed TO ROT.set_fraction", "ROUTE ROT.value_changed TO T.set_rotation"});

    const QString lineEnd = QStringLiteral("\r\n");
    return lines.join(lineEnd) + lineEnd;
}
