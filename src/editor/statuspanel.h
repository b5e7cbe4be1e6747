#pragma once

// The panels of the main window's status bar that show something, by their place in the
// bar: each follows its label ("File Size", "Message", "Line").
enum class StatusPanel { FileSize = 2, Message = 4, Line = 6 };
