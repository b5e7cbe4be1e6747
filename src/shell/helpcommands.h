#pragma once

class MDIform1;

// The Help menu's pages and about box, and the VRML scene generator (Tools menu and the
// graphics and sound popup).
void bindHelpCommands(MDIform1 &window);

void showOrbiter(MDIform1 &window);
void showAbout(MDIform1 &window);
