#pragma once

// What assistive technology hears of the program's windows where the toolkit's own account
// would mislead a screen reader: only the widget that takes the keys is focused (not the
// current tab of every tab strip, the current item of every list, or the frames around the
// focus), and a field answers every question about its text at once.
namespace ProgramAccessibility {

// From now on every widget of those kinds made or first asked about gets the program's own
// accessible interface, and readers get a connection of their own (directreaders.h). Calling it
// again changes nothing.
void install();

} // namespace ProgramAccessibility
