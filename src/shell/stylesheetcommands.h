#pragma once

#include "builders/stylesheetmarkup.h"

class MDIform1;

// Opens the style sheet editor in one of its shapes, modally; it inserts its own result.
void showStyleSheetEditor(MDIform1 &window, StyleSheetMode mode);

// Binds the Tools menu items that open the style sheet editor.
void bindStyleSheetCommands(MDIform1 &window);
