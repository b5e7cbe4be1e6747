#pragma once

class MDIform1;

// Binds the Tools menu items that open tag dialogs and builders, and the site pane's link
// command.
void bindToolCommands(MDIform1 &window);

// The link dialog opened modally over the main window, for every opener that shows it.
void showLinkDialog(MDIform1 &window);
