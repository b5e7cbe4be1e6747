/*
 * Opens the organiser modally from its menu item or from the site pane's Organiser button.
 */
#include "organisercommands.h"

#include "mdiform1.h"

#include "site/sitepane.h"
#include "tools/calender1.h"

void showOrganiser(MDIform1 &window)
{
    // The hold lasts until the dialog closes, so a document opened from it becomes the target.
    const TargetHold hold = window.holdTarget();
    Calender1(window, &window).exec();
}

void bindOrganiserCommands(MDIform1 &window)
{
    window.menus().bind("mnuPIMItem", [&window] { showOrganiser(window); });
    QObject::connect(window.Picture11, &SitePane::command44Clicked, &window, [&window](int index) {
        if (index == DocumentButton::Organiser)
            showOrganiser(window);
    });
}
