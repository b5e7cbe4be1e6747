#pragma once

class QAccessibleInterface;
class QMdiSubWindow;
class QWidget;

// Widgets that hold others (plain widgets and frames, document windows) as assistive
// technology sees them: as the toolkit shows them, except that they report the keyboard only
// while they take it themselves, not while a child or the widget they hand their focus to
// does; only the widget that takes the keys is focused.
namespace ContainerAccessibility {

// A plain widget, a frame or a row of dialog buttons, in the role the toolkit gives it. A row
// of buttons hands its focus to its default button, which alone then says it is focused.
QAccessibleInterface *createPlain(QWidget *widget);
// A document window inside the main window's work area: a window named by its caption.
QAccessibleInterface *createSubWindow(QMdiSubWindow *window);

} // namespace ContainerAccessibility
