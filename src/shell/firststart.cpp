/*
 * Settles which kind of document window is used. A stored "Yes" or "No" is taken as it stands; any
 * other stored text makes the program ask the user and store the answer.
 */
#include "firststart.h"

#include "platform/prompter.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

QString firstStartQuestion()
{
    return QStringLiteral("Should documents open with the built-in preview pane, which shows the page "
                          "as you edit it?\n\n"
                          "Choose No to edit without it; previews then open in your web browser.");
}

bool settleUseIE(SettingsStore &store, Prompter &prompter)
{
    const QString stored = Keys::UseIE.read(store);
    if (stored == QLatin1String("Yes"))
        return true;
    if (stored == QLatin1String("No"))
        return false;
    const bool yes = prompter.message(firstStartQuestion(), Prompter::YesNo | Prompter::Question,
                                      QStringLiteral("Important")) == Prompter::Yes;
    // Stored before returning, so later starts read the answer instead of asking.
    Keys::UseIE.write(store, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
    return yes;
}
