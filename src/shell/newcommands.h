#pragma once

class MDIform1;

// Shows the New gallery modally over the main window; the item picked opens a new document
// and starts what goes into it.
void showNewGallery(MDIform1 &window);

// Binds File, "&New..." to the gallery.
void bindNewCommands(MDIform1 &window);
