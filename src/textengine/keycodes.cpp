/*
 * Maps Qt key events onto a fixed integer key numbering, and Qt modifiers onto a bit set of
 * ShiftMask, CtrlMask and AltMask; fromQtKey returns 0 for any key it does not know.
 */
#include "keycodes.h"

namespace KeyCodes {

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Meta and the keypad flag add no bit; with Shift and Ctrl held, the state is ShiftMask |
    // CtrlMask.
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        state |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        state |= AltMask;
    return state;
}

int fromQtKey(const QKeyEvent &event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // Qt uses the same codes for letters
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits get 96 plus the digit, so keypad 7 gives 103; top-row digits keep Qt's
        // code.
        if (event.modifiers() & Qt::KeypadModifier)
            return 96 + (key - Qt::Key_0);
        return key;
    }
    // F5 gives F1 + 4, since Qt's F-keys run consecutively from Key_F1 to Key_F24.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return F1 + (key - Qt::Key_F1);

    switch (key) {
    case Qt::Key_Backspace: return Back;
    case Qt::Key_Tab:
    // Backtab is how Qt reports Shift+Tab, so both map to Tab and the shift shows only in
    // shiftState.
    case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return Shift;
    case Qt::Key_Control: return Control;
    case Qt::Key_Alt:
    // AltGr gets no code of its own: it reads as Alt.
    case Qt::Key_AltGr: return Menu;
    case Qt::Key_Pause: return Pause;
    case Qt::Key_CapsLock: return Capital;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return Prior;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Select: return Select;
    case Qt::Key_Printer: return Print;
    case Qt::Key_Execute: return Execute;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return Snapshot;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_Help: return Help;
    case Qt::Key_NumLock: return NumLock;
    case Qt::Key_ScrollLock: return Scroll;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    // Keypad operators get their own codes. The main-keyboard ones share the code of the key they
    // sit on: 56 for * equals '8', and 187 for + matches =; 189, 190 and 191 follow the same
    // pattern.
    case Qt::Key_Asterisk: return (event.modifiers() & Qt::KeypadModifier) ? 106 : 56;
    case Qt::Key_Plus: return (event.modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (event.modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (event.modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (event.modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Semicolon:
    // A key and its shifted symbol share one code, so ';' and ':' both give 186.
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // Shifted digits on a US keyboard report the digit's code.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

} // namespace KeyCodes
