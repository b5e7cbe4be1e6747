#pragma once

class MDIform1;

// The tips dialog over window at start-up: modal, but the start-up does not wait for it.
void showStartupTips(MDIform1 &window);

// Binds Help, "Did you know?": the tips dialog, modal, its check box cleared when the tips
// are switched off for start-up.
void bindTipsCommands(MDIform1 &window);
