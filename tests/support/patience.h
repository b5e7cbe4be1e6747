#pragma once

// How long a test waits for what another process or thread does for it (the display, the
// window manager, a program the test started, a reader working in the background): what a
// busy machine may need. A wait ends as soon as what it waits for has happened, so only a
// test that fails waits this long.
constexpr int PatienceMs = 60000;
