#pragma once

class MDIform1;

// Shows the settings dialog modally; on OK saves and applies its values, or purges the
// settings when that was asked for.
void showSettings(MDIform1 &window);

// Binds View, "Settings...".
void bindSettingsCommands(MDIform1 &window);
