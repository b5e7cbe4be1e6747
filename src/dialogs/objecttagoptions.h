#pragma once

#include "objecttagmarkup.h"

class SettingsStore;

// The object tag options as stored under "QuorvaneX", "Options". A value that cannot be read
// as its kind gives the option's default; a case outside 0 to 2 reads as 0, a width, height
// or CodeBase flag beyond what the option holds is brought within it.
ObjectTagOptions loadObjectTagOptions(const SettingsStore &store);
// Writes the eight options; false when the settings could not be saved.
bool saveObjectTagOptions(SettingsStore &store, const ObjectTagOptions &options);
