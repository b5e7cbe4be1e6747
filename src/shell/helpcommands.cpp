/*
 * Shows the Help menu's lessons and contact page through the main window's LoadPage, and opens the
 * VRML scene generator and about box as modal dialogs. bindHelpCommands ties each menu item to one
 * of these.
 */
#include "helpcommands.h"

#include "mdiform1.h"

#include "tools/frmabout.h"
#include "tools/lessonpages.h"
#include "tools/orbiter.h"

void ShowLesson(MDIform1 &window, int lesson)
{
    window.LoadPage(lessonPage(lesson));
}

void ShowContact(MDIform1 &window)
{
    window.LoadPage(contactPage());
}

void showOrbiter(MDIform1 &window)
{
    Orbiter(window, &window).exec();
}

void showAbout(MDIform1 &window)
{
    frmAbout(&window).exec();
}

void bindHelpCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    // Item i of the tutorial submenu is lesson i + 1.
    const MenuItems lessons("mnuLessonItem");
    // i is captured by value, so each item keeps its own lesson number: item 0 shows lesson 1,
    // item 2 shows lesson 3.
    for (int i = 0; i < lessons.size(); ++i)
        menus.bind(lessons[i], [&window, i] { ShowLesson(window, i + 1); });
    menus.bind("mnuBugReportItem", [&window] { ShowContact(window); });
    menus.bind("mnuVRMLItem", [&window] { showOrbiter(window); });
    menus.bind("popGraphicsSoundItem(5)", [&window] { showOrbiter(window); });
    menus.bind("mnuAboutItem", [&window] { showAbout(window); });
}
