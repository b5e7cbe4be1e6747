#pragma once

class MDIform1;

// F6 and Shift+F6 move the keyboard focus forward and back between the active document and
// the panes beside it (drive, folder and file lists, reference tree). Tab is a character in
// the document, so without them those panes could not be reached from the keyboard.
void bindPaneFocusCommands(MDIform1 &window);
