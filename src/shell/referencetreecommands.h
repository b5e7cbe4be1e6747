#pragma once

class MDIform1;

// Binds the reference tree's commands: a double click (or Enter) inserts what the selected
// node stands for into the active document; opening "Date/Time" brings its texts up to the
// minute; the pointer moving over the tree shows a hint; releasing the right button on a
// DTD root makes that DTD the one completion offers.
void bindReferenceTreeCommands(MDIform1 &window);

// The double click's work on the selected node, for every opener.
void insertFromReferenceTree(MDIform1 &window);
