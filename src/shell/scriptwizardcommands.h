#pragma once

class MDIform1;

// Binds the Tools menu item that opens the scripting tools.
void bindScriptWizardCommands(MDIform1 &window);

// The scripting tools opened modally over the main window, for every opener that shows them.
void showScriptWizard(MDIform1 &window);
