#pragma once

#include "mdiform1.h"

// The hourglass pointer while long work runs, the normal pointer again when it ends, however
// it ends.
class Hourglass
{
public:
    explicit Hourglass(MDIform1 &window) : m_window(window) { m_window.setMousePointer(11); }
    ~Hourglass() { m_window.setMousePointer(0); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

private:
    MDIform1 &m_window;
};
