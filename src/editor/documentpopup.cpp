// The completion popup as the editing pane's key-up, mouse-up and the lists drive it.
#include "documentwindow.h"

#include "boxchars.h"
#include "completionpopup.h"
#include "documenthost.h"
#include "documentpane.h"

#include "markup/caretcontext.h"
#include "markup/completion.h"
#include "platform/settingkeys.h"
#include "textengine/keycodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

using namespace CompletionPopup;

namespace {

// Keys that end an entity name; typed outside a tag, they close an open popup.
bool closesEntityList(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '%' || c == '"' || c == '\b' || c == '>' || c == ';'
        || c == '-';
}

// Keys after which a caret in a tag asks for the popup; "<" counts only after a key, since on a
// click LastChar still holds whatever the last key left.
bool asksForPopup(int c, bool afterKey)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '"' || c == '\b' || c == '>' || (afterKey && c == '<');
}

bool popupWanted()
{
    // The setting PopupTag at 1 turns the automatic popup on.
    return Keys::PopupTag.number() == 1;
}

} // namespace

void DocumentWindow::Text1_KeyUp(int &keyCode, int shift)
{
    Q_UNUSED(shift);
    // The release of an Up or Down that Text1_KeyDown used to step a list is swallowed once, so
    // that move does nothing more here.
    if (m_listKey != 0 && keyCode == m_listKey) {
        m_listKey = 0;
        return;
    }
    RichTextPane &t = *Text1;
    const int S = t.SelStart();
    // caretContext takes a 1-based position, hence S + 1.
    const CaretContext context = caretContext(BoxChars(t.document()), S + 1);
    m_host.setStatusText(StatusPanel::Line, QString::number(t.GetLineFromChar(S) + 1));
    // Script documents get no popup, and releasing Shift alone changes nothing.
    if (isScriptDocument() || keyCode == KeyCodes::Shift)
        return;

    const ReferenceModel &model = m_host.referenceModel();
    if (context.code != CaretContext::Tag) {
        if (closesEntityList(LastChar) && shown(picAttr))
            CompletionPopup::hide(*this);
        // With nothing selected in plain text, the next typed character gets the plain colour, and
        // a just-typed "&" opens the entity list.
        if (t.SelLength() == 0) {
            if (context.code == CaretContext::PlainText) {
                t.setSelColor(Keys::ForeColor.color());
                if (LastChar == '&')
                    showEntities(*this, model);
            }
            if (shown(cmbattr) && tag(cmbattr) == Completion::EntityListTag) {
                // amp is found before the caret; the text from it up to the caret becomes strAtt
                // and picks the first entity beginning with it, matching case.
                const int amp = Completion::entityStart(BoxChars(t.document()), S);
                if (amp >= 0) {
                    strAtt = t.textRange(amp, S - amp);
                    selectPrefix(cmbattr, strAtt, Qt::CaseSensitive);
                }
            }
        }
    } else {
        // strAtt is the partial word both for matching here and for insert.
        strAtt = partialWord(*this, context.start);
        if (t.SelLength() > 0) {
            CompletionPopup::hide(*this);
            return;
        }
        if (asksForPopup(LastChar, true) && popupWanted())
            CompletionPopup::show(*this, model, context.start);
        // With no partial word both rows are cleared, so pickOnEnter, which needs a current row,
        // picks nothing stale.
        if (strAtt.isEmpty()) {
            cmbattr->setCurrentRow(-1);
            cmbTags->setCurrentRow(-1);
        } else {
            for (QListWidget *list : {cmbattr, cmbTags}) {
                if (list->count() > 0 && shown(list))
                    selectPrefix(list, strAtt, Qt::CaseInsensitive);
            }
        }
    }
    // The popup follows the caret as it moves.
    if (shown(picAttr))
        PositionAttr();
}

void DocumentWindow::Text1_MouseUp(int button, int shift, int x, int y)
{
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Only button 1 acts; a click that selects text or lands outside a tag closes the popup.
    if (button != 1 || isScriptDocument())
        return;
    PositionAttr();
    RichTextPane &t = *Text1;
    const CaretContext context = caretContext(BoxChars(t.document()), t.SelStart() + 1);
    if (t.SelLength() >= 1 || context.code != CaretContext::Tag) {
        CompletionPopup::hide(*this);
        return;
    }
    strAtt = partialWord(*this, context.start);
    if (asksForPopup(LastChar, false) && popupWanted())
        CompletionPopup::show(*this, m_host.referenceModel(), context.start);
    // After a click only the attribute list is matched against the partial word.
    if (strAtt.isEmpty()) {
        cmbattr->setCurrentRow(-1);
        return;
    }
    if (cmbattr->count() > 0)
        selectPrefix(cmbattr, strAtt, Qt::CaseInsensitive);
}

void DocumentWindow::cmbattr_DblClick()
{
    const QListWidgetItem *item = cmbattr->currentItem();
    const QString entry = item ? item->text() : QString();
    if (entry.isEmpty())
        return;
    usingKeys = false;
    RichTextPane &t = *Text1;
    // An entry holding "=" is an attribute and goes in with two quotes appended.
    if (entry.contains(u'=')) {
        CompletionPopup::insert(*this, entry + QStringLiteral("\"\""));
    }
    if (entry.contains(u'&')) {
        // Recorded for undo before the entity replaces the partial name.
        ProcessUndo();
        ResetRedo();
        const int S = t.SelStart();
        if (S > 0) {
            // For example, a caret at 12 with strAtt "&am" selects 9 to 12; the start is never
            // below 0.
            const int start = std::max(S - int(strAtt.size()), 0);
            t.setSelStart(start);
            t.setSelLength(S - start);
        }
        // Only the text up to the entry's first ";" is written.
        t.setSelText(entry.left(entry.indexOf(u';') + 1));
        picAttr->hide();
    }
    t.SetFocus();
    picAttr->hide();
}

void DocumentWindow::cmbTags_DblClick()
{
    const QListWidgetItem *item = cmbTags->currentItem();
    const QString entry = item ? item->text() : QString();
    if (entry.isEmpty())
        return;
    CompletionPopup::insert(*this, entry);
    Text1->SetFocus();
    picAttr->hide();
}

// A list that the user clicked into keeps the keys that move in it and Enter, which picks
// the entry when it is released; every other key goes back to the pane, so typing is never
// lost to the list.
bool DocumentWindow::listKeyEvent(QListWidget *list, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (event->type() == QEvent::KeyRelease) {
        // On release, a non-repeated Enter picks the entry; only Enter's release is consumed.
        if (enter && !key->isAutoRepeat()) {
            if (list == cmbattr)
                cmbattr_DblClick();
            else
                cmbTags_DblClick();
        }
        return enter;
    }
    switch (key->key()) {
    // Moving keys are left to the list itself.
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
    case Qt::Key_End:
        return false;
    case Qt::Key_Return: case Qt::Key_Enter:
        // Enter's press is consumed so that the pick happens once, on its release.
        return true;
    default:
        break;
    }
    // Any other key moves the focus to the pane and is sent on to it as a copy, so typing reaches
    // the document.
    Text1->SetFocus();
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QApplication::sendEvent(Text1, &copy);
    return true;
}

void DocumentWindow::PositionAttr()
{
    // Below the caret's line when the popup fits there, else above it; never past the
    // pane's right edge.
    const QWidget *view = Text1->viewport();
    // The caret and viewport rectangles are both brought into m_content's coordinates, where
    // picAttr is moved.
    const QRect caret = Text1->caretRect().translated(view->mapTo(m_content, QPoint(0, 0)));
    const QRect pane(view->mapTo(m_content, QPoint(0, 0)), view->size());
    const QSize size = picAttr->size();
    // For example, a pane at 0 of width 500 and a popup 200 wide put a caret at 400 at 300
    // instead.
    int x = std::min(caret.left(), pane.left() + pane.width() - size.width());
    x = std::max(x, pane.left());
    // 3 pixels below the caret, or 1 pixel above it when the bottom would overflow; never above
    // the pane's top.
    int y = caret.bottom() + 3;
    if (y + size.height() > pane.top() + pane.height())
        y = caret.top() - size.height() - 1;
    y = std::max(y, pane.top());
    picAttr->move(x, y);
}
