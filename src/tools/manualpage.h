#pragma once

#include <QString>

// The built-in manual: one page with a table of contents that links to a chapter per
// subject and a section per tool. The same text at every call; the preview pane knows it by
// its title (ManualTitle in files/previewfile.h).
QString manualPage();
