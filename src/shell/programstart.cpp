#include "programstart.h"

#include "mdiform1.h"
#include "splash.h"
#include "tipscommands.h"

#include <QApplication>

ProgramStart::ProgramStart(const QString &commandLine, StartupSources sources, std::unique_ptr<SplashClock> clock)
    : m_commandLine(commandLine)
    , m_quitOnLastWindowClosed(QApplication::quitOnLastWindowClosed())
    , m_splash(std::make_unique<Start>(std::move(sources), std::move(clock)))
{
    connect(m_splash.get(), &Start::handedOver, this, &ProgramStart::loadMainWindow);
}

ProgramStart::~ProgramStart()
{
    QApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
}

void ProgramStart::begin()
{
    // Between the hidden splash and the shown main window only the first-start question is
    // on screen; closing it must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    m_splash->Form_Load();
}

void ProgramStart::loadMainWindow(bool useIE, const QStringList &fontNames)
{
    m_mainWindow = std::make_unique<MDIform1>(useIE, fontNames, m_commandLine);
    // The tips come once the main window is up and the start-up is over.
    MDIform1 *window = m_mainWindow.get();
    connect(window, &MDIform1::tipsRequested, window, [window] { showStartupTips(*window); }, Qt::QueuedConnection);
    m_mainWindow->Load();
    QApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
    // The splash is still sending the signal that brought us here.
    m_splash.release()->deleteLater();
    emit mainWindowLoaded();
}
