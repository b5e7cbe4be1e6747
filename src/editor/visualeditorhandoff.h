#pragma once

#include "platform/previeworigins.h"

#include <optional>

class DocumentWindow;
class RichTextBox;

// What the visual editor's openers do before it opens: it cannot show a frameset, and it
// is given the document's text as the page of the document's preview folder
// (DocumentWindow::previewFolder), from memory: nothing is written there.

// The document holds a frameset ("<FRAMESET" in any case of its ASCII letters).
bool isFramesetDocument(const RichTextBox &document);

// Refuses a frameset document with "Cannot load Frameset documents"; otherwise the page the
// editor shows. Nothing (and it has said why) when the editor must not open, a document
// without a preview folder included.
std::optional<MemoryPage> handOffToVisualEditor(DocumentWindow &document);
