#pragma once

#include "textengine/richtextbox.h"

#include <array>
#include <functional>
#include <optional>

// The undo and redo of one document: two histories of 31 snapshots each, newest first. A
// snapshot is the formatted text and the caret. Taking a snapshot drops the oldest one;
// stepping back or forth moves the rest up but leaves the last entry in place, so a full
// history never empties: its oldest snapshot comes back at every further step.
//
// The redo history counts as empty while its newest entry is the empty-redo marker, which
// every edit puts there; taking a redo snapshot pushes the marker down with the rest.
class UndoHistory
{
public:
    struct Snapshot
    {
        RichTextSnapshot text;
        int caret = 0;
    };
    static constexpr int Depth = 31;

    void takeUndoSnapshot(Snapshot snapshot) { push(m_undo, std::move(snapshot)); }
    void takeRedoSnapshot(Snapshot snapshot) { push(m_redo, std::move(snapshot)); }
    void resetRedo();

    bool canUndo() const { return m_undo[0].kind == Kind::Taken; }
    bool canRedo() const { return m_redo[0].kind == Kind::Taken; }

    // One step back: the state the document is in (asked for only when there is a step)
    // becomes the newest redo snapshot, and the snapshot to put back comes off the undo
    // history. Nothing, and nothing changes, when there is no step.
    std::optional<Snapshot> undo(const std::function<Snapshot()> &current);
    // One step forth: the same, the histories' parts swapped.
    std::optional<Snapshot> redo(const std::function<Snapshot()> &current);

private:
    enum class Kind { None, Taken, EmptyRedoMarker };
    struct Entry
    {
        Snapshot snapshot;
        Kind kind = Kind::None;
    };
    using Stack = std::array<Entry, Depth>;

    static void push(Stack &stack, Snapshot snapshot);
    static Snapshot pop(Stack &stack);
    static std::optional<Snapshot> step(Stack &from, Stack &to, const std::function<Snapshot()> &current);

    Stack m_undo;
    Stack m_redo;
};
