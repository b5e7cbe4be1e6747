#pragma once

#include <QString>
#include <QStringList>

// The slides of the slide show wizard: sources[i] is shown with captions[i].
struct SlideShowFields
{
    QStringList sources, captions;
};

// A show needs at least this many slides.
constexpr int MinimumSlides = 2;

// The whole slide show page: the first slide in a table, an Advance button, and a script
// holding every source and caption that steps through them and back to the first. Lines
// joined by CR LF, none after "</html>". Sources and captions go in as typed, unescaped.
QString slideShowMarkup(const SlideShowFields &fields);
