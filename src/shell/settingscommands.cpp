#include "settingscommands.h"

#include "frmsettings.h"
#include "mdiform1.h"
#include "settingsapply.h"

#include "platform/prompter.h"
#include "platform/settingsstore.h"

#include <QTabBar>

void showSettings(MDIform1 &window)
{
    // The dialog works on the active document; the menu item is there only while one is open.
    if (!window.ActiveForm())
        return;
    const TargetHold hold = window.holdTarget();
    frmSettings dialog(currentSettings(window), window.List6, &window);
    if (dialog.exec() != QDialog::Accepted) {
        window.focusActiveDocument();
        return;
    }
    if (dialog.purgeRequested()) {
        purgeSettings(window);
        Prompter::current().message(QStringLiteral("Please Restart Program"));
    } else if (!saveAndApplySettings(window, dialog.values())) {
        // The new values are in use all the same, and go to the file with the next save.
        Prompter::current().message(
            QStringLiteral("Cannot save the settings in %1.").arg(SettingsStore::instance().folder()),
            Prompter::Exclamation);
    }
    window.TabStrip2->update();
}

void bindSettingsCommands(MDIform1 &window)
{
    window.menus().bind("mnuSettingsItem", [&window] { showSettings(window); });
}
