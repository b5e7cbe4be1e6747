#pragma once

class MDIform1;

// Binds the openers of the special effects, paragraph and image map builders and the File
// menu's table import.
void bindBuilderCommands(MDIform1 &window);

// Each tool opened modally over the main window, for every opener that shows it.
void showSpecialEffects(MDIform1 &window);
void showParagraphBuilder(MDIform1 &window);
void showImageMapBuilder(MDIform1 &window);
// Picks a delimited text file, reads it with the importer into the table builder's grid and
// shows the builder.
void importTableIntoCurrentDocument(MDIform1 &window);
