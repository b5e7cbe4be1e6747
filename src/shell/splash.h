#pragma once

#include "splashclock.h"
#include "splashsequence.h"
#include "startuptasks.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

// The splash: the program's name, then a large X while two black diagonals grow from the
// centre. Meanwhile it does the start-up work the main window needs (font names, the
// "Edit with" entry); when both are done it settles the kind of document window, asking
// the first time, and hands over to the main window.
class Start : public QWidget
{
    Q_OBJECT

public:
    // clock: the timers to run on; the real ones when none is given.
    explicit Start(StartupSources sources, std::unique_ptr<SplashClock> clock = nullptr,
                   QWidget *parent = nullptr);
    ~Start() override;

    // Shows the splash centred on the screen and starts its course.
    void Form_Load();
    // Ends the animation early.
    void Form_Click();

    const SplashSequence &sequence() const { return m_sequence; }

    QStringList List6; // the installed font names, once the start-up tasks have run

    QLabel *lblmessage = nullptr; // the title
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblX = nullptr;
    QLabel *lblX2 = nullptr;      // the X's shadow

signals:
    // The splash is hidden; the main window is to be loaded with these.
    void handedOver(bool useIE, const QStringList &fontNames);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onFired(SplashClock::Timer timer);
    void timAnimation_Timer();
    void Timer1_Timer();
    void Timer2_Timer();
    void StartupInit();
    void showStep();
    void runTimers();

    StartupSources m_sources;
    std::unique_ptr<SplashClock> m_clock;
    SplashSequence m_sequence;
    bool m_loaded = false;
};
