#pragma once

#include <QString>

#include <Qt>

// The fields of the background sound dialog; panel says which of its three tabs is showing.
struct SoundFields
{
    enum Panel { Background = 0, Embed = 1, Audioscope = 2 };

    int panel = Background;
    QString source, loop = QStringLiteral("INFINITE");                   // background sound
    QString embedSource;                                                 // embedded player
    Qt::CheckState startOnLoad = Qt::Unchecked, controlsHidden = Qt::Unchecked;
    QString align, border, width, height, leftColor, rightColor;         // sound level display
};

// The element the showing panel describes.
QString soundMarkup(const SoundFields &fields);

// What the Find buttons offer.
extern const QString SoundFileFilter;
