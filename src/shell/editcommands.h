#pragma once

class MDIform1;

// Binds the Edit menu and the editor's context menu to their commands.
void bindEditCommands(MDIform1 &window);
