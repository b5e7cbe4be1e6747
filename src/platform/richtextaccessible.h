#pragma once

class RichTextPane;

// The editing pane as assistive technology sees it: an editable multi-line text whose text,
// caret and selection screen readers and automation tools read and follow, as they do with
// the standard text controls.
namespace RichTextAccessibility {

// Makes pane known to assistive technology and reports its caret and selection moves.
void attach(RichTextPane &pane);

// Report what the pane's text went through; nothing happens while no assistive technology
// listens.
void textEdited(RichTextPane &pane, int pos, int removed, int added);
void contentReplaced(RichTextPane &pane);

} // namespace RichTextAccessibility
