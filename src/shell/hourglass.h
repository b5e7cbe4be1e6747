#pragma once

#include "mdiform1.h"

// The hourglass pointer while long work runs, the normal pointer again when it ends, however
// it ends.
class Hourglass
{
public:
    explicit Hourglass(MDIform1 &window) : m_window(window) { m_window.setMousePointer(DocumentHost::HourglassPointer); }
    ~Hourglass() { m_window.setMousePointer(DocumentHost::DefaultPointer); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

private:
    MDIform1 &m_window;
};
