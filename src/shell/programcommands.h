#pragma once

#include <QString>

class MDIform1;

// The commands that start something outside the documents: the MS Apps menu's desktop
// accessories and Help's W3C markup reference. Programs get their arguments as a list,
// never through a shell.
namespace ProgramCommands {

// The W3C's markup reference page.
extern const QString W3cReferenceAddress;

// Shows the W3C reference: in the active document's preview pane when documents have one,
// else in the browser named by "Browser1", or the desktop's default browser.
void showW3cReference(MDIform1 &window);

// MS Apps item index: 0 the calculator, 1 the character map (the first of the desktop's
// programs for the job found on the PATH), 2 the clipboard viewer.
void startAccessory(MDIform1 &window, int index);

} // namespace ProgramCommands

// Binds the MS Apps menu and Help, "W3C XHTML Reference".
void bindProgramCommands(MDIform1 &window);
