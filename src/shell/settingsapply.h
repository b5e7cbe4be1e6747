#pragma once

#include "settingsvalues.h"

class MDIform1;

// What the settings dialog shows: the store's values, with the editor font of the active
// document, the refresh rate in use, the file type lists and the custom bar's captions
// taken from the running window.
SettingsValues currentSettings(const MDIform1 &window);

// Writes values and applies them to the running window at once: tag colours, the active
// document's font and colours, the reference tree, the refresh rate and the active
// preview's timer, the XML typing options, the file type lists and the custom bar. Keys
// read at each use take effect from their next use, and new document windows take the
// word wrap and the pane split. False when the store could not save the values.
bool saveAndApplySettings(MDIform1 &window, const SettingsValues &values);

// Deletes every setting of the editor's own application, and the FTP password with it,
// and gives the active document and the conversion buffer the default font size back.
void purgeSettings(MDIform1 &window);
