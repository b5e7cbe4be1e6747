#pragma once

class QAccessibleEvent;
class RichTextPane;

// The editing pane as assistive technology sees it: an editable multi-line text whose text,
// caret and selection screen readers and automation tools read and follow, as they do with
// the standard text controls.
namespace RichTextAccessibility {

// Makes pane known to assistive technology and reports its caret and selection moves.
void attach(RichTextPane &pane);

// Report what the pane's text goes through: textRemoving before characters go, textEdited
// once the edit is made (pos, removed and added placing it in the text as it now stands).
// Nothing happens while no assistive technology listens.
void textRemoving(RichTextPane &pane, int pos, int len);
void textEdited(RichTextPane &pane, int pos, int removed, int added);

// A command that edits the text in several steps (Replace All, an indent of many lines, a
// page rewritten with its colours) reaches readers as one change of the stretch its steps
// touched, told at endChanges, before the caret's move: between the two, edits are
// gathered and not told.
void beginChanges(RichTextPane &pane);
void endChanges(RichTextPane &pane);

// A listener inside the program (a test, a measuring tool) takes the events the platform's
// bridge would take, whether or not the platform has a client; null gives them back to the
// platform. The platform's own switch cannot be turned on from inside the program.
using EventListener = void (*)(QAccessibleEvent *event);
void setEventListener(EventListener listener);

} // namespace RichTextAccessibility
