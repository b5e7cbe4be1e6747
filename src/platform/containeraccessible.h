#pragma once

class QAccessibleInterface;
class QMdiSubWindow;
class QWidget;

// Widgets that hold others (plain widgets and frames, document windows) as assistive
// technology sees them: as the toolkit shows them, except that they report the keyboard only
// while they take it themselves, not while a child or the widget they hand their focus to
// does; only the widget that takes the keys is focused.
namespace ContainerAccessibility {

// A plain widget or frame, in the role the toolkit gives it.
QAccessibleInterface *createPlain(QWidget *widget, bool frame);
// A document window inside the main window's work area: a window named by its caption.
QAccessibleInterface *createSubWindow(QMdiSubWindow *window);

} // namespace ContainerAccessibility
