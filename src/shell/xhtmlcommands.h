#pragma once

class MDIform1;

// Binds the XHTML menu: each item wraps the active document's selection in a pair of tags,
// or puts an empty element in its place.
void bindXhtmlCommands(MDIform1 &window);
