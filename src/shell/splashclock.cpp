/*
 * The real-time SplashClock: one QTimer for each Timer value, each re-emitting fired with its own
 * value.
 */
#include "splashclock.h"

SplashTimers::SplashTimers()
{
    // The intervals are indexed in the enum's order: timAnimation, Timer1, Timer2.
    const int intervals[] = {50, 500, 100};
    for (int t = timAnimation; t <= Timer2; ++t) {
        QTimer &timer = m_timers[t];
        timer.setInterval(intervals[t]);
        connect(&timer, &QTimer::timeout, this, [this, t] { emit fired(Timer(t)); });
    }
}

void SplashTimers::setRunning(Timer timer, bool running)
{
    QTimer &t = m_timers[timer];
    // QTimer::start on an active timer restarts it, so the isActive check keeps every runTimers
    // call from resetting a running timer's interval.
    if (!running)
        t.stop();
    else if (!t.isActive())
        t.start();
}
