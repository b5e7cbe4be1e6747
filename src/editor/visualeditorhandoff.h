#pragma once

#include <QString>

class RichTextBox;

// What the visual editor's openers do before it opens: it cannot show a frameset, and it
// reads the document from "caching.htm" in the site folder.

// The document holds a frameset ("<FRAMESET" in any case of its ASCII letters).
bool isFramesetDocument(const RichTextBox &document);

// The file the visual editor reads: "caching.htm" in siteFolder.
QString visualEditorFile(const QString &siteFolder);

// Refuses a frameset document with "Cannot load Frameset documents"; otherwise writes the
// document's text as plain text to the visual editor's file and returns its path. Returns
// "" (and has said why) when the editor must not open.
QString handOffToVisualEditor(RichTextBox &document, const QString &siteFolder);
