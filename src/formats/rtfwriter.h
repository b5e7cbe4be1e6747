#pragma once

#include "richdocument.h"

#include <QByteArray>

// Writes a RichDocument as RTF, in seven-bit text any RTF reader takes: characters outside
// ASCII as Windows-1252 escapes or as "\uN" with a "?" fallback, a font table of the fonts
// used (the default format's font first, as the default font), a colour table of the
// colours used, and bulleted paragraphs in the old "\pn" form that every reader knows.
//
// readRtf gives the document back: the same paragraphs, runs, formats and marks, provided
// sizes are in half points (as RTF keeps them) and runs are as appendRun makes them (no
// empty run, no two neighbours alike). The default format comes back at 12 points, the
// size RTF starts text in.
QByteArray writeRtf(const RichDocument &document);
