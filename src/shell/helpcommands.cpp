#include "helpcommands.h"

#include "mdiform1.h"

#include "tools/frmabout.h"
#include "tools/orbiter.h"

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
    menus.bind(QStringLiteral("mnuVRMLItem"), [&window] { showOrbiter(window); });
    menus.bind(QStringLiteral("popGraphicsSoundItem(5)"), [&window] { showOrbiter(window); });
    menus.bind(QStringLiteral("mnuAboutItem"), [&window] { showAbout(window); });
}
