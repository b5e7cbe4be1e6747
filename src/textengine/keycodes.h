#pragma once

#include <QKeyEvent>

// The program's handlers speak in classic virtual key codes (65 for A, 13 for Enter,
// 38 for Up) and a shift state summed from 1 (Shift), 2 (Ctrl) and 4 (Alt).
namespace KeyCodes {

enum : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
    Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
    Left = 37, Up = 38, Right = 39, Down = 40, Select = 41, Print = 42, Execute = 43,
    Snapshot = 44, Insert = 45, Delete = 46, Help = 47, F1 = 112, F12 = 123, NumLock = 144,
    Scroll = 145, ProcessKey = 229,
};

enum ShiftMask : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

int fromQtKey(const QKeyEvent &event);       // 0 when the key has no code
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace KeyCodes
