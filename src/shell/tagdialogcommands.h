#pragma once

class MDIform1;

// Binds the Tools menu items of the one-element tag dialogs (fonts, marquees, rules, applets,
// floating frames, forms, search forms and the script inserters) and the site pane's font
// browser button.
void bindTagDialogCommands(MDIform1 &window);

// Each dialog opened modally over the main window, for every opener that shows it.
void showFontDialog(MDIform1 &window);
void showMarqueeDialog(MDIform1 &window);
void showRuleDialog(MDIform1 &window);
void showFontBrowser(MDIform1 &window);
void showAppletDialog(MDIform1 &window);
void showFloatingFrameDialog(MDIform1 &window);
void showFormDialog(MDIform1 &window);
void showSearchFormDialog(MDIform1 &window);
void showScriptTagDialog(MDIform1 &window);
void showAspDialog(MDIform1 &window);
void showInTagScriptDialog(MDIform1 &window);
