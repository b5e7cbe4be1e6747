/*
 * Picks the launcher that opens pages. current() gives a launcher a test has installed, or else a
 * static DesktopLauncher that hands files to the desktop or starts a named program detached.
 */
#include "browserlauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopLauncher final : public BrowserLauncher
{
public:
    bool openWithDefault(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool openWithProgram(const QString &program, const QString &path) override
    {
        // A blank program name starts nothing and fails.
        if (program.trimmed().isEmpty())
            return false;
        return QProcess::startDetached(program, {path});
    }
};

BrowserLauncher *&installed()
{
    static BrowserLauncher *launcher = nullptr;
    return launcher;
}

} // namespace

BrowserLauncher &BrowserLauncher::current()
{
    static DesktopLauncher desktop;
    BrowserLauncher *launcher = installed();
    return launcher ? *launcher : desktop;
}

void BrowserLauncher::install(BrowserLauncher *launcher)
{
    installed() = launcher;
}
