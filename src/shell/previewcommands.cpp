#include "previewcommands.h"

#include "mdiform1.h"

#include "editor/form16.h"
#include "editor/previewfolders.h"
#include "files/previewfile.h"
#include "platform/desktoplauncher.h"
#include "platform/prompter.h"
#include "platform/settingkeys.h"
#include "tools/manualpage.h"

#include <QLineEdit>
#include <QTimer>

namespace PreviewCommands {

namespace {

void openOutside(const QString &path)
{
    const QString browser = Keys::browser(1).read();
    DesktopLauncher &launcher = DesktopLauncher::current();
    if (browser == QLatin1String("None") || browser.isEmpty()) {
        // As with any page opened through the desktop, a failure there is the desktop's to show.
        launcher.openWithDesktop(path);
        return;
    }
    // The path is the program's one argument, never read by a shell.
    if (!launcher.startProgram(browser, {path}))
        Prompter::current().message(QStringLiteral("Unable to load browser specified in Settings."));
}

} // namespace

void loadPage(MDIform1 &window, const QString &page)
{
    // In the program's own folder: the site folder may be the user's home, where a file of
    // the program's would be a stray.
    const QString path = builtInPagePath();
    QString error;
    if (!writePreviewFile(path, page + QStringLiteral("\r\n"), TextFileFormat(), &error)) {
        window.setStatusText(StatusPanel::Message, previewNotWrittenMessage(path, error));
        return;
    }
    if (!window.UseIE) {
        openOutside(path);
        return;
    }
    if (window.Text5->text().toInt() == 0)
        window.openNewDocument();
    if (auto *document = qobject_cast<Form16 *>(window.ActiveForm())) {
        // The page asked for stays: a new window's start-up manual does not replace it.
        document->Timer1->stop();
        document->showPage(path);
    }
}

void showManual(MDIform1 &window)
{
    loadPage(window, manualPage());
}

} // namespace PreviewCommands

void bindPreviewCommands(MDIform1 &window)
{
    window.menus().bind("mnuManualItem", [&window] { window.ShowManual(); });
}
