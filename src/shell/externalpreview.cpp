/*
 * Previews the active document in a browser outside the program. An empty document is refused.
 * Otherwise the document writes its preview copy, and only a copy actually written is opened. The
 * program named in the browser setting opens it, started with the copy's path, or the desktop
 * opens it when the setting is empty or "None". Each failure ends in a message and stops the
 * preview there.
 */
#include "externalpreview.h"

#include "mdiform1.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "files/previewfile.h"
#include "platform/desktoplauncher.h"
#include "platform/prompter.h"
#include "platform/settingkeys.h"

namespace ExternalPreview {

QString previewPath(const QString &caption, const QString &unsavedFolder)
{
    return previewFilePath(caption, unsavedFolder);
}

void show(MDIform1 &window, int browser)
{
    DocumentWindow *document = window.ActiveForm();
    if (!document)
        return;
    const QString program = Keys::browser(browser).read();
    Prompter &prompter = Prompter::current();
    if (document->Text1->length() == 0) {
        prompter.message(QStringLiteral("There is nothing to show!"));
        return;
    }
    QString error;
    // Gives the path written, or nothing, with error holding any reason it was given.
    const std::optional<QString> written = document->writeOutsidePreview(&error);
    if (!written) {
        // A browser would show an older copy, or nothing, without a word.
        const QString wanted = document->previewFile();
        // An empty preview name leaves the name out of the message.
        QString text = wanted.isEmpty() ? QStringLiteral("Cannot write the preview file.")
                                        : QStringLiteral("Cannot write the preview file %1.").arg(wanted);
        if (!error.isEmpty())
            text += QStringLiteral("\n\n") + error;
        prompter.message(text);
        return;
    }
    const QString path = *written;
    DesktopLauncher &launcher = DesktopLauncher::current();
    if (program.isEmpty() || program == QLatin1String("None")) {
        prompter.message(QStringLiteral("No specific browser specified in settings dialog box. Using default browser."));
        launcher.openWithDesktop(path);
        return;
    }
    if (!launcher.startProgram(program, {path}))
        prompter.message(QStringLiteral("Unable to start browser."));
}

} // namespace ExternalPreview
