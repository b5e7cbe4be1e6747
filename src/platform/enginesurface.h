#pragma once

class QWidget;

// Marks the window that widget is in (or will be put in) as one that shows the browser
// engine's view, before the window is first shown. The engine draws through a surface of
// its own kind; a shown window that first meets it is made anew, and a modal window made
// anew stops being modal.
void holdsEngineView(QWidget *widget);
