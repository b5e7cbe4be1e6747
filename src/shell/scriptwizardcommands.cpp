/*
 * Binds the Tools item to a modal scripting wizard whose parent is the main window.
 */
#include "scriptwizardcommands.h"

#include "mdiform1.h"

#include "wizards/frmscriptwizard.h"

void showScriptWizard(MDIform1 &window)
{
    frmScriptWizard(window, &window).showModal();
}

void bindScriptWizardCommands(MDIform1 &window)
{
    window.menus().bind("mnuPrescriptsItem", [&window] { showScriptWizard(window); });
}
