#include "documentwindow.h"

#include "documentpane.h"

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

void DocumentWindow::deleteSelection()
{
    Saver = false;
    Text1->setSelText(QString());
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
    Text1->setTextRTF(stack[0].text);
    Text1->setSelStart(stack[0].caret);
    const int caret = Text1->SelStart();
    for (int i = 0; i < HistoryDepth - 1; ++i)
        stack[i] = stack[i + 1];

    // Show the caret's line near the top of the pane, with up to four lines above it.
    Text1->SetFocus();
    Text1->setSelStart(Text1->length());
    Text1->setSelStart(caret);
    const int line = Text1->GetLineFromChar(Text1->SelStart());
    if (line >= 5) {
        Text1->setFirstVisibleLine(line - 4);
        usingKeys = false;
        LastChar = 32;
        Text1->setSelStart(caret);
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
