#include "documentwindow.h"

#include "textengine/richtextpane.h"

// Undo and redo keep 31 snapshots each, newest first. Pushing drops the oldest; popping
// moves the rest up but leaves the last entry in place, so a full history never empties.

void DocumentWindow::push(std::array<Snapshot, HistoryDepth> &stack)
{
    for (int i = HistoryDepth - 1; i > 0; --i)
        stack[i] = stack[i - 1];
    stack[0] = Snapshot{Text1->TextRTF(), Text1->SelStart(), false, false};
}

void DocumentWindow::editFromOutside(const std::function<void()> &change)
{
    usingKeys = false;
    ProcessUndo();
    ResetRedo();
    change();
    Saver = false;
}

void DocumentWindow::ProcessUndo()
{
    push(m_undo);
}

void DocumentWindow::ProcessRedo()
{
    push(m_redo);
}

void DocumentWindow::ResetRedo()
{
    m_redo[0] = Snapshot{};
    m_redo[0].empty = false;
    m_redo[0].marker = true;
}

void DocumentWindow::restore(std::array<Snapshot, HistoryDepth> &stack)
{
    Saver = false;
    // The text and the caret together: one change and one move of the caret, to its place
    // in the snapshot, not through the start of the text first.
    Text1->setTextRTF(stack[0].text, stack[0].caret);
    const int caret = Text1->SelStart();
    for (int i = 0; i < HistoryDepth - 1; ++i)
        stack[i] = stack[i + 1];

    // Show the caret's line near the top of the pane, with up to four lines above it.
    Text1->SetFocus();
    Text1->scrollCaretToTop();
    const int line = Text1->GetLineFromChar(caret);
    if (line >= 5) {
        Text1->setFirstVisibleLine(line - 4);
        usingKeys = false;
        LastChar = 32;
    }
}

void DocumentWindow::HandleUndo()
{
    if (m_undo[0].empty)
        return;
    ProcessRedo();
    restore(m_undo);
}

void DocumentWindow::HandleRedo()
{
    if (m_redo[0].marker || m_redo[0].empty)
        return;
    ProcessUndo();
    restore(m_redo);
}
