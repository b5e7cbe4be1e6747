#pragma once

class MDIform1;

// Binds the openers of the personal organiser: File, "Tessel PIM..." and the document
// button beside the site pane.
void bindOrganiserCommands(MDIform1 &window);

// The organiser, opened modally over the main window.
void showOrganiser(MDIform1 &window);
