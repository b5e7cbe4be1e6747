#include "externalpreview.h"

#include "mdiform1.h"

#include "editor/documentwindow.h"
#include "platform/desktoplauncher.h"
#include "platform/prompter.h"
#include "platform/richtextpane.h"
#include "platform/settingkeys.h"

namespace ExternalPreview {

namespace {

QString previewName(const QString &caption)
{
    const QString fallback = QStringLiteral("caching.htm");
    if (!caption.contains(u'.'))
        return fallback;
    const qsizetype size = caption.size();
    const QString tail = size >= 5 && caption[size - 5] == u'.' ? caption.right(5) : caption.right(4);
    // "/a.b/xy" would otherwise take part of the folder and write somewhere else.
    if (tail.contains(u'/'))
        return fallback;
    return QStringLiteral("caching") + tail;
}

QString previewFolder(const QString &caption, const QString &siteFolder)
{
    const qsizetype slash = caption.lastIndexOf(u'/');
    if (caption.startsWith(QLatin1String("New")) || slash < 0)
        return siteFolder.endsWith(u'/') ? siteFolder : siteFolder + u'/';
    return caption.left(slash + 1);
}

} // namespace

QString previewPath(const QString &caption, const QString &siteFolder)
{
    return previewFolder(caption, siteFolder) + previewName(caption);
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
    const QString path = previewPath(document->Caption(), window.siteFolder());
    QString error;
    if (!document->Text1->SaveFile(path, 1, &error)) {
        // A browser would show an older copy, or nothing, without a word.
        QString text = QStringLiteral("Cannot write the preview file %1.").arg(path);
        if (!error.isEmpty())
            text += QStringLiteral("\n\n") + error;
        prompter.message(text);
        return;
    }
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
