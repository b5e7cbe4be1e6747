#pragma once

#include "platform/charformat.h"

class RichTextBox;

// The colours that colour coding gives each kind of construct.
struct ColourScheme
{
    ColorValue tables = 8388736;
    ColorValue frames = 192;
    ColorValue links = 8388608;
    ColorValue comments = 8421504; // also script and style bodies
    ColorValue other = 32768;
    ColorValue asp = 6776628;
    ColorValue plain = 0;
    bool codingOff = false; // construct colours switched off; plain colour and ASP bold stay
    bool aspBold = true;
};

// Which part of the document to colour: the whole (textLength 0) or the range just inserted.
struct ColourRequest
{
    int textStart = 0;
    int textLength = 0;
    bool scriptDocument = false; // script and text documents get no construct colours
};

struct ColourOutcome
{
    int caret = 0;      // where the caret goes afterwards
    bool anyTag = true; // the text holds a "<" at all
    int constructs = 0; // constructs the tag pass met
};

// Colours the constructs of the box's markup: tags by kind, comments, script and style
// bodies, server blocks. Whole mode first resets the text to the plain colour. Formats are
// written only where they change.
ColourOutcome colourCode(RichTextBox &box, const ColourScheme &scheme, const ColourRequest &request);
