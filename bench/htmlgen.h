#pragma once

#include <QString>

// A tag-dense HTML page of about targetChars characters, the same for the same seed: tables,
// links, frames, paragraphs, comments, scripts, styles and server blocks, CR LF line breaks.
QString generateHtml(int targetChars, unsigned seed = 1);
