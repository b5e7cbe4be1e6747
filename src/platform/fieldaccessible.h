#pragma once

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QString;

// A one-line text field (a line edit, the field of an editable combo box) as assistive
// technology sees it: an editable text whose text, caret and selection readers read and set,
// and whose characters, words and sentences they ask for at any offset, the end included,
// with an answer at once.
namespace FieldAccessibility {

// The field's interface when object is a line edit, else null; an accessible factory.
QAccessibleInterface *factory(const QString &className, QObject *object);

// Whether event is the toolkit's own account of an edit of a field (a change per UTF-16
// unit, in UTF-16 offsets), which readers are not to hear: the field tells them of each edit
// itself.
bool heldBack(QAccessibleEvent *event);

} // namespace FieldAccessibility
