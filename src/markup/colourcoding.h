#pragma once

#include "textengine/charformat.h"

class RichTextBox;

// The colours constructs are coded in until the user picks others.
namespace DefaultColour {
constexpr ColorValue Tables = 0x800080;       // purple
constexpr ColorValue Frames = 0x0000C0;       // dark red
constexpr ColorValue Links = 0x800000;        // navy
constexpr ColorValue Comments = 0x808080;     // grey, also script and style bodies
constexpr ColorValue OtherTags = 0x008000;    // green
constexpr ColorValue ServerBlocks = 0x676734; // dull teal
} // namespace DefaultColour

// The colours that colour coding gives each kind of construct.
struct ColourScheme
{
    ColorValue tables = DefaultColour::Tables;
    ColorValue frames = DefaultColour::Frames;
    ColorValue links = DefaultColour::Links;
    ColorValue comments = DefaultColour::Comments;
    ColorValue other = DefaultColour::OtherTags;
    ColorValue asp = DefaultColour::ServerBlocks;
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
