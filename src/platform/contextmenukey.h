#pragma once

// Shift+F10 asks the widget with the keyboard focus for its context menu, as the menu key
// does, in every window of the program: most laptop keyboards have no menu key, and the
// desktop gives Shift+F10 no meaning of its own. A widget then opens from the keyboard the
// same menu its right button opens. Installing it more than once installs it once.
void installContextMenuKey();
