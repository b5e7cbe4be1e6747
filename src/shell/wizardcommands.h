#pragma once

class MDIform1;

// Binds the Tools menu items of the page wizards: the quick start page and the frame builder.
void bindWizardCommands(MDIform1 &window);

// Each wizard opened modally over the main window; it writes at the active document's caret.
void showQuickStart(MDIform1 &window);
void showFrameBuilder(MDIform1 &window);
