/*
 * Keeps two fixed-depth stacks of snapshots. An undo or redo takes the newest snapshot off one
 * stack after pushing the caller's current snapshot onto the other.
 */
#include "undohistory.h"

void UndoHistory::resetRedo()
{
    // Only the top slot is marked; step looks only at slot 0, so redo is refused until a snapshot
    // is pushed.
    m_redo[0] = Entry{{}, Kind::EmptyRedoMarker};
}

std::optional<UndoHistory::Snapshot> UndoHistory::undo(const std::function<Snapshot()> &current)
{
    return step(m_undo, m_redo, current);
}

std::optional<UndoHistory::Snapshot> UndoHistory::redo(const std::function<Snapshot()> &current)
{
    return step(m_redo, m_undo, current);
}

void UndoHistory::push(Stack &stack, Snapshot snapshot)
{
    // Shifting down drops the entry in the last slot.
    for (int i = Depth - 1; i > 0; --i)
        stack[i] = std::move(stack[i - 1]);
    stack[0] = Entry{std::move(snapshot), Kind::Taken};
}

UndoHistory::Snapshot UndoHistory::pop(Stack &stack)
{
    Snapshot newest = std::move(stack[0].snapshot);
    for (int i = 0; i < Depth - 2; ++i)
        stack[i] = std::move(stack[i + 1]);
    stack[Depth - 2] = stack[Depth - 1]; // the oldest stays where it is too
    return newest;
}

std::optional<UndoHistory::Snapshot> UndoHistory::step(Stack &from, Stack &to, const std::function<Snapshot()> &current)
{
    // current() is called only when there is a step to take.
    if (from[0].kind != Kind::Taken)
        return std::nullopt;
    push(to, current());
    return pop(from);
}
