#include "splashsequence.h"

void SplashSequence::tick()
{
    if (!m_animating)
        return;
    if (m_step >= FirstDrawnStep && m_step <= LastDrawnStep)
        m_drawnStep = m_step;
    if (m_step == LastStep) {
        m_animating = false;
        m_ended = true;
    }
    ++m_step;
}

void SplashSequence::click()
{
    if (!m_animating)
        return;
    m_animating = false;
    if (m_tasksDone)
        m_ended = true;
}

void SplashSequence::finishTasks()
{
    if (m_tasksDone)
        return;
    m_tasksDone = true;
    // A click before now only paused the animation; one that has run to its end stays
    // ended, so the main window is not kept waiting for a step that never comes.
    if (!m_ended)
        m_animating = true;
}
