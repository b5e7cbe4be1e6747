#pragma once

class MDIform1;

// The main window's frame as it is resized: the site pane along the bottom never grows with
// the window, but shrinks so that the documents keep 3000 twips of the window's height,
// never below 100 twips. The bars along the top and the status bar follow the layout.
struct FrameSizes
{
    bool minimised = false;
    int windowHeight = 0;   // twips
    bool sitePaneShown = true;
    int sitePaneHeight = 0; // twips
};

// The site pane's height after a resize to sizes.
int sitePaneHeightAfterResize(const FrameSizes &sizes);

// Fits the running window's site pane to its present size.
void fitFrame(MDIform1 &window);
