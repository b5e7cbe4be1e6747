#include "desktoplauncher.h"
#include "desktopapplications.h"

#include <QDesktopServices>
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
    return !defaultApplicationFor(mimeTypeForFileName(path)).isEmpty();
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
