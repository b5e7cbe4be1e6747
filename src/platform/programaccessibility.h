#pragma once

// What assistive technology hears of the program's windows where the toolkit's own account
// would fail a screen reader: a field answers every question about its text at once.
namespace ProgramAccessibility {

// From now on every widget of those kinds made or first asked about gets the program's own
// accessible interface. Calling it again changes nothing.
void install();

} // namespace ProgramAccessibility
