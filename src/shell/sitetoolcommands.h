#pragma once

class MDIform1;

// The file retriever and the thumbnail browser over the main window.
void showFileRetriever(MDIform1 &window);
void showThumbnailBrowser(MDIform1 &window);

// Binds the site pane's retriever and thumbnail buttons.
void bindSiteToolCommands(MDIform1 &window);
