#pragma once

class MDIform1;

// The document buttons beside the site pane that are not a File menu command's twin: New
// (it runs File, "New..." and is usable whenever that is), the three external previews and
// colour coding. Also clears the status bar's hint when the pointer leaves the buttons for
// the main window's background or the main toolbar.
void bindDocumentButtons(MDIform1 &window);
