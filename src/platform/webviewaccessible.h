#pragma once

#include <QAccessible>

class QWidget;

// A browser engine view (a preview, the visual editor's page) as assistive technology meets
// it from the window: the engine's own account, given through stand-ins that are each other's
// parents and children, as the engine's nodes are only the engine's; and the page and its
// elements say they are focused only while the view takes the keys. The engine calls the page
// focused whenever nothing inside it is, whether or not the view has the keyboard.
namespace WebViewAccessibility {

bool isWebView(const QWidget &widget);

// The view's place in its parent's children: made when first asked for, given back each time
// after, and gone with the view; the engine's own interfaces stay as they are.
QAccessibleInterface *frameOf(QWidget &view);

} // namespace WebViewAccessibility
