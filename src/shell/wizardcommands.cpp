/*
 * Opens the quick start wizard modally on the stack and runs the frame builder over the main
 * window, and binds both to their Tools menu items.
 */
#include "wizardcommands.h"

#include "mdiform1.h"

#include "wizards/formwizard.h"
#include "wizards/frmquickstart.h"

void showQuickStart(MDIform1 &window)
{
    frmQuickStart(window, &window).showModal();
}

void showFrameBuilder(MDIform1 &window)
{
    runFrameBuilder(window, &window);
}

void bindWizardCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    menus.bind("mnuQuickstartItem", [&window] { showQuickStart(window); });
    menus.bind("mnuFrameBuilderItem", [&window] { showFrameBuilder(window); });
}
