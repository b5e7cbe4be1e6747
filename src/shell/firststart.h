#pragma once

#include <QString>

class Prompter;
class SettingsStore;

// The first-start question: do documents get the built-in preview pane?
QString firstStartQuestion();

// Which kind of document window the program uses: true for documents with the preview
// pane. The answer is kept as "QX", "Extras", "UseIE" = "Yes" or "No"; while the store
// holds neither, the user is asked and the answer kept.
bool settleUseIE(SettingsStore &store, Prompter &prompter);
