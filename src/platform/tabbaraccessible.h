#pragma once

class QAccessibleInterface;
class QTabBar;

// A tab strip as assistive technology sees it: a list of page tabs (then its scroll buttons)
// whose current tab is selected, and focused only while the strip itself has the keyboard.
namespace TabBarAccessibility {

QAccessibleInterface *create(QTabBar *bar);

} // namespace TabBarAccessibility
