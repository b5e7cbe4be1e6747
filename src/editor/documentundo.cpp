#include "documentwindow.h"

#include "documenthost.h"
#include "documentpane.h"

#include <QMdiArea>

// The window's undo and redo: its history (undohistory.h) keeps the snapshots; the window
// takes them from its pane and puts them back there.

UndoHistory::Snapshot DocumentWindow::snapshot() const
{
    return {Text1->TextRTF(), Text1->SelStart()};
}

void DocumentWindow::editFromOutside(const std::function<void()> &change)
{
    usingKeys = false;
    ProcessUndo();
    ResetRedo();
    // However many steps it takes, readers hear of it as one change, then of the caret.
    Text1->beginRewrite();
    change();
    Text1->endRewrite();
    Saver = false;
}

void DocumentWindow::editForTool(int pos, int len, const QString &text)
{
    // The host inserts and colours text in the active document.
    if (!text.isEmpty() && m_host.activeDocument() != this && mdiArea())
        mdiArea()->setActiveSubWindow(this);
    if (!text.isEmpty() && m_host.activeDocument() == this) {
        Text1->select(pos, pos + len);
        m_host.insertAtCaret(text);
        return;
    }
    editFromOutside([&] {
        Text1->select(pos, pos + len);
        Text1->setSelText(text);
    });
}

void DocumentWindow::deleteSelection()
{
    Saver = false;
    Text1->setSelText(QString());
}

void DocumentWindow::ProcessUndo()
{
    m_history.takeUndoSnapshot(snapshot());
}

void DocumentWindow::ProcessRedo()
{
    m_history.takeRedoSnapshot(snapshot());
}

void DocumentWindow::ResetRedo()
{
    m_history.resetRedo();
}

void DocumentWindow::restore(const UndoHistory::Snapshot &snapshot)
{
    Saver = false;
    // The text and the caret together: one change and one move of the caret, to its place
    // in the snapshot, not through the start of the text first.
    Text1->setTextRTF(snapshot.text, snapshot.caret);
    const int caret = Text1->SelStart();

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
    if (const std::optional<UndoHistory::Snapshot> previous = m_history.undo([this] { return snapshot(); }))
        restore(*previous);
}

void DocumentWindow::HandleRedo()
{
    if (const std::optional<UndoHistory::Snapshot> next = m_history.redo([this] { return snapshot(); }))
        restore(*next);
}
