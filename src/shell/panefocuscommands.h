#pragma once

class MDIform1;

// F6 and Shift+F6 move the keyboard focus forward and back round the parts of the main
// window: the active document, its AutoPreview box and preview tabs, the buttons beside the
// site pane, the drive, folder and file lists, the reference tree, the tool strip, the
// colour bar and the custom bar. Tab is a character in the document, so without them the
// rest could not be reached from the keyboard. From a part of the document window outside
// that round (its preview page, its splitter) both lead to the document's text.
void bindPaneFocusCommands(MDIform1 &window);
