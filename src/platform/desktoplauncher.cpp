/*
 * Backs DesktopLauncher with SystemLauncher, which hands files and addresses to the desktop and
 * starts programs detached. A launcher installed by a test replaces it through current().
 * hasProgramFor looks up the desktop's registered program by the path's type, so
 * openWithOwnProgram opens only files whose own type has one.
 */
#include "desktoplauncher.h"
#include "desktopapplications.h"
#include "prompter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

class SystemLauncher final : public DesktopLauncher
{
public:
    bool openWithDesktop(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    bool openAddress(const QString &address) override
    {
        const QUrl url = QUrl::fromUserInput(address.trimmed());
        return url.isValid() && QDesktopServices::openUrl(url);
    }

    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        return !program.isEmpty() && QProcess::startDetached(program, arguments);
    }
};

DesktopLauncher *&installed()
{
    static DesktopLauncher *launcher = nullptr;
    return launcher;
}

} // namespace

bool DesktopLauncher::hasProgramFor(const QString &path)
{
    // A folder is no file of a type its name tells: it is the file manager's.
    const QString type = QFileInfo(path).isDir() ? QStringLiteral("inode/directory") : mimeTypeForFileName(path);
    return !defaultApplicationFor(type).isEmpty();
}

DesktopLauncher &DesktopLauncher::current()
{
    static SystemLauncher system;
    return installed() ? *installed() : system;
}

void DesktopLauncher::install(DesktopLauncher *launcher)
{
    installed() = launcher;
}

void reportMissingProgram()
{
    // Goes through whichever Prompter is current, so a test's prompter receives the message.
    Prompter::current().message(QStringLiteral("This Windows Application is not installed on your computer"));
}
