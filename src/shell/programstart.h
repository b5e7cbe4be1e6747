#pragma once

#include "splashclock.h"
#include "startuptasks.h"

#include <QObject>
#include <QString>

#include <memory>

class MDIform1;
class Start;

// The program's start: the splash, then the main window it hands over to.
class ProgramStart : public QObject
{
    Q_OBJECT

public:
    // commandLine: the file for the first document, or empty.
    explicit ProgramStart(const QString &commandLine,
                          StartupSources sources = StartupSources::forThisProgram(),
                          std::unique_ptr<SplashClock> clock = nullptr);
    ~ProgramStart() override;

    // Shows the splash; the main window follows once its work is done.
    void begin();

    // The splash until the main window has taken over, then nullptr.
    Start *splash() const { return m_splash.get(); }
    // nullptr until the splash hands over.
    MDIform1 *mainWindow() const { return m_mainWindow.get(); }

signals:
    void mainWindowLoaded();

private:
    void loadMainWindow(bool useIE, const QStringList &fontNames);

    QString m_commandLine;
    bool m_quitOnLastWindowClosed;
    std::unique_ptr<Start> m_splash;
    std::unique_ptr<MDIform1> m_mainWindow;
};
