#pragma once

// A command waiting in an event loop of its own (a question, a picker, a transfer) with the
// windows it works on still in its hands. While one waits, or a modal dialog is up, a
// document window refuses to close: a close the user asks for meanwhile (a shortcut typed
// ahead, a close button, the window manager) would pull the document from under the command.
class CommandWait
{
public:
    CommandWait();
    ~CommandWait();
    CommandWait(const CommandWait &) = delete;
    CommandWait &operator=(const CommandWait &) = delete;

    // Whether a command waits now: in a scope of this class, or behind a modal dialog.
    static bool anyWaiting();
};
