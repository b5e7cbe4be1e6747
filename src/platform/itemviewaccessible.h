#pragma once

class QAbstractItemView;
class QAccessibleInterface;

// A list, tree or table view as assistive technology sees it: its items as cells (after the
// headers a table or tree has), numbered as the view numbers them in its own events, with
// their text, selection, check and expansion. The current item is focused only while the
// view itself has the keyboard; elsewhere it is only current.
namespace ItemViewAccessibility {

// Null for a view that is no list, tree or table view (a header, say).
QAccessibleInterface *create(QAbstractItemView *view);

} // namespace ItemViewAccessibility
