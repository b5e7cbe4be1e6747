#pragma once

#include <QObject>
#include <QTimer>

#include <array>

// The splash's three timers: the animation step (50 ms), the start-up tasks (500 ms after
// the splash shows) and the hand-over check (100 ms). The splash says which run; the clock
// says when each fires. The program runs them on real time; tests fire them by hand.
class SplashClock : public QObject
{
    Q_OBJECT

public:
    enum Timer { timAnimation, Timer1, Timer2 };
    Q_ENUM(Timer)

    // A running timer fires at its interval until it is stopped; starting a running one
    // leaves its course alone.
    virtual void setRunning(Timer timer, bool running) = 0;

signals:
    void fired(SplashClock::Timer timer);
};

class SplashTimers final : public SplashClock
{
    Q_OBJECT

public:
    SplashTimers();

    void setRunning(Timer timer, bool running) override;

private:
    std::array<QTimer, 3> m_timers;
};
