#pragma once

// The splash's course, apart from any timer or window: the animation steps, clicks that cut
// them short, the start-up tasks finishing, and when the main window may take over.
//
// The title shows for the first five steps; steps 5 to 20 show the X and draw the two
// diagonals ever longer and wider; the picture then stands still until the step after
// LastStep ends the animation. A click ends it at once; before the start-up tasks are done
// it only pauses it, as their end lets it go on from where it stopped.
class SplashSequence
{
public:
    static constexpr int FirstDrawnStep = 5;
    static constexpr int LastDrawnStep = 20;
    static constexpr int LastStep = 35;

    // One animation tick; nothing while the animation is not running.
    void tick();
    void click();
    void finishTasks();
    void handOver() { m_handedOver = true; }

    int step() const { return m_step; }
    bool animating() const { return m_animating; }
    bool tasksDone() const { return m_tasksDone; }
    bool handedOver() const { return m_handedOver; }
    // The main window takes over once both the animation and the tasks are done, in
    // whichever order they end.
    bool readyToHandOver() const { return m_tasksDone && !m_animating && !m_handedOver; }

    bool showsTitle() const { return m_drawnStep < 0; }
    // The step whose diagonals are on screen, or -1 while the title shows.
    int drawnStep() const { return m_drawnStep; }

private:
    int m_step = 0;
    int m_drawnStep = -1;
    bool m_animating = true;
    bool m_ended = false; // ran to its last step, or was clicked after the tasks
    bool m_tasksDone = false;
    bool m_handedOver = false;
};
