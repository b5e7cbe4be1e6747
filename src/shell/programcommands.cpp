/*
 * Opens the W3C reference in the preview pane, the browser set in Settings, or the desktop. It
 * also starts the accessory programs by index and binds the menu items for both.
 */
#include "programcommands.h"

#include "accessories.h"
#include "clipboardviewer.h"
#include "mdiform1.h"

#include "editor/documentwindow.h"
#include "platform/desktoplauncher.h"
#include "platform/previewbrowser.h"
#include "platform/prompter.h"
#include "platform/settingkeys.h"

namespace ProgramCommands {

const QString W3cReferenceAddress = QStringLiteral("https://www.w3.org/MarkUp/");

void showW3cReference(MDIform1 &window)
{
    // With preview panes, only the active document's browser is used. Nothing happens when there
    // is no document or it has no browser.
    if (window.UseIE) {
        DocumentWindow *document = window.ActiveForm();
        if (document && document->WebBrowser1())
            document->WebBrowser1()->Navigate(W3cReferenceAddress);
        return;
    }
    const QString browser = Keys::browser(1).read();
    DesktopLauncher &launcher = DesktopLauncher::current();
    // An empty setting or "None" means the desktop's own handler opens the address.
    if (browser.isEmpty() || browser == QLatin1String("None")) {
        launcher.openAddress(W3cReferenceAddress);
        return;
    }
    if (!launcher.startProgram(browser, {W3cReferenceAddress}))
        Prompter::current().message(QStringLiteral("Unable to start browser specified in Settings."));
}

void startAccessory(MDIform1 &window, int index)
{
    // Index 2 is the built-in clipboard viewer. Index 0 starts the calculator, and any other index
    // starts the character map.
    if (index == 2) {
        ClipboardViewer::showFor(window);
        return;
    }
    const QString program = accessoryProgram(index == 0 ? Accessory::Calculator : Accessory::CharacterMap);
    // A program that cannot be found and one that fails to start both lead to the same report.
    if (program.isEmpty() || !DesktopLauncher::current().startProgram(program, {}))
        reportMissingProgram();
}

} // namespace ProgramCommands

void bindProgramCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    // Each item of the array gets its own binding. i is captured by value, so item 1 keeps index 1
    // after the loop goes on.
    const MenuItems programs("mnuMSAppsItem");
    for (int i = 0; i < programs.size(); ++i)
        menus.bind(programs[i], [&window, i] { ProgramCommands::startAccessory(window, i); });
    menus.bind("mnuW3CItem", [&window] { ProgramCommands::showW3cReference(window); });
}
