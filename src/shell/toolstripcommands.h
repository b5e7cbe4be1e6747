#pragma once

class MDIform1;

// Binds the tool strip (each category tab pops up its menu of tools and tags), the items
// of those menus, and the custom bar (its first tab opens the settings, the others insert
// the texts stored for them).
void bindToolStripCommands(MDIform1 &window);
