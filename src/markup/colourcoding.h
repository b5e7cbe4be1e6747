#pragma once

#include "textengine/charformat.h"
#include "textengine/formatrun.h"

#include <functional>
#include <optional>
#include <vector>

class MarkupChars;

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

// The formats colour coding gives a document's constructs: over [from, to) every character
// first takes base when there is one (whole mode resets the text to the plain colour), then
// the tag runs are painted, then the server-block runs.
struct ColourPlan
{
    int from = 0;
    int to = 0;
    std::optional<quint32> base;
    std::vector<FormatRun> tags;
    std::vector<FormatRun> serverBlocks;
    std::optional<int> caret; // range mode: where the caret goes afterwards
    bool anyTag = true;       // the text holds a "<" at all
    int constructs = 0;       // constructs the tag pass met
};

// Takes a long plan part by part, so that a whole document's runs are never all held at
// once: every format in [plan.from, upTo) is final. The runs that end by upTo are dropped
// once it returns, and plan.from moves on to upTo.
using ColourFlush = std::function<void(const ColourPlan &plan, int upTo)>;

// Finds the constructs of a document's markup and the colours they take: tags by kind,
// comments, script and style bodies, server blocks. With flush, the plan given back holds
// what flush has not yet taken.
ColourPlan colourCode(const MarkupChars &text, const ColourScheme &scheme, const ColourRequest &request,
                      const ColourFlush &flush = {});
