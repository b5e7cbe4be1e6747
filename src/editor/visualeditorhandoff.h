#pragma once

#include <QString>

class DocumentPane;
class RichTextBox;

// What the visual editor's openers do before it opens: it cannot show a frameset, and it
// reads the document from "caching.htm" in the document's preview folder
// (DocumentWindow::previewFolder).

// The document holds a frameset ("<FRAMESET" in any case of its ASCII letters).
bool isFramesetDocument(const RichTextBox &document);

// The file the visual editor reads: "caching.htm" in folder.
QString visualEditorFile(const QString &folder);

// Refuses a frameset document with "Cannot load Frameset documents"; otherwise writes the
// document's text as plain text to the visual editor's file in folder and returns its path.
// Returns "" (and has said why) when the editor must not open, an empty folder included.
QString handOffToVisualEditor(DocumentPane &document, const QString &folder);
