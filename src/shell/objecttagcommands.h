#pragma once

class MDIform1;

// Binds the Tools menu's "&Object Tags..." to the object tag builder.
void bindObjectTagCommands(MDIform1 &window);

// The object tag builder opened modally over the main window, the registered controls read
// afresh from the export files in the program's data folders; for every opener that shows it.
void showObjectTagBuilder(MDIform1 &window);
