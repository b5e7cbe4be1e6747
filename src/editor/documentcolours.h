#pragma once

#include "markup/colourcoding.h"

class RichTextBox;

struct ColourOutcome
{
    int caret = 0;      // where the caret goes afterwards
    bool anyTag = true; // the text holds a "<" at all
    int constructs = 0; // constructs the tag pass met
};

// Colours the constructs of the box's markup (see colourCode). Formats are written only
// where they change.
ColourOutcome colourDocument(RichTextBox &box, const ColourScheme &scheme, const ColourRequest &request);
