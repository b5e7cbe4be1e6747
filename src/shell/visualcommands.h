#pragma once

class MDIform1;

// Binds Tools, "Visual QV...": the active document opens in the visual editor, modeless, so
// the user can go on working in the main window beside it.
void bindVisualCommands(MDIform1 &window);
