#pragma once

class QAbstractItemView;
class QWidget;

// Windows and controls sized to what they show, whatever the fonts: no caption cut short in
// the title bar, no text clipped, no window reaching past the screen.
namespace WindowFit {

// The width a window's caption needs in the title bar the window manager draws: the caption
// in a bold face, with room for the frame's icon and buttons beside it.
int captionWidth(const QWidget &window);

// Moves a top-level window inside the available area of its screen; one larger than that
// area is made as small as its minimum size lets it.
void keepOnScreen(QWidget &window);

// Places a top-level window's own area centred over that of its parent's window, and on the
// screen: the same place whether or not the window manager has framed the window yet.
void centreOnParent(QWidget &window);

// While the window is shown, it stays centred over its parent's window as that is moved or
// resized: a window shown while its parent is still taking the size the window manager
// gives it (a maximised main window at start) ends up centred on the parent as shown. Call
// it once for a window.
void keepCentredOnParent(QWidget &window);

// A shown window whose content has grown takes the size the content asks for, growing about
// its centre and staying on the screen.
void growToContent(QWidget &window);

// A list of a few fixed entries shows every entry whole, without scroll bars.
void showAllItems(QAbstractItemView &view);

// From now on, every dialog is at least as large as its layout asks for and as its caption
// needs, also after its content changes, and stays on the screen; one the program has not
// placed itself opens centred over its parent, in the same place at every showing. Safe to
// call more than once.
void fitDialogsToContent();

} // namespace WindowFit
