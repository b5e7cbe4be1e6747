#pragma once

class MDIform1;

// The Help menu's pages (the lessons and the contact page) and about box, and the VRML
// scene generator (Tools menu and the graphics and sound popup).
void bindHelpCommands(MDIform1 &window);

// Shows lesson 1 to 6 through the main window's LoadPage.
void ShowLesson(MDIform1 &window, int lesson);
// Shows the contact page through LoadPage.
void ShowContact(MDIform1 &window);

void showOrbiter(MDIform1 &window);
void showAbout(MDIform1 &window);
