#pragma once

class MDIform1;

// The View menu's four bars: the main toolbar, the colour bar, the custom bar and the site
// pane. Each item shows or hides its bar and carries a check mark while the bar shows; the
// bars keep their order along the top whichever of them show.
void bindViewMenu(MDIform1 &window);

// Shows or hides bar index (0 main toolbar, 1 colour bar, 2 custom bar, 3 site pane) and
// sets its item's check mark to match.
void setBarShown(MDIform1 &window, int index, bool shown);
void toggleBar(MDIform1 &window, int index);
