#include "documentwindow.h"

#include "boxchars.h"
#include "completionpopup.h"
#include "documenthost.h"
#include "documentpane.h"

#include "markup/caretcontext.h"
#include "markup/completion.h"
#include "markup/referencemodel.h"
#include "markup/tagrewrite.h"
#include "markup/typingrules.h"
#include "platform/settingkeys.h"
#include "textengine/keycodes.h"

#include <QListWidget>

namespace {

bool isNavigationKey(int code)
{
    using namespace KeyCodes;
    switch (code) {
    case Up: case Down: case Prior: case Next: case Pause: case Control: case Capital: case Escape:
    case Home: case Select: case Print: case Snapshot: case Help: case NumLock: case End:
        return true;
    default:
        return code >= F1 && code <= F12;
    }
}

// Moves the selection of an open completion list one entry; true when it did. The focus
// stays in the pane, so the next key typed goes on into the document.
using CompletionPopup::shown;

bool stepList(QListWidget *list, int code)
{
    if (!CompletionPopup::shown(list))
        return false;
    const int index = list->currentRow();
    if (code == KeyCodes::Up && index >= 1) {
        list->setCurrentRow(index - 1);
    } else if (code == KeyCodes::Down && index < list->count() - 1) {
        list->setCurrentRow(index + 1);
    } else {
        return false;
    }
    return true;
}

TypingRules::TypingColours typingColours(const DocumentHost &host)
{
    TypingRules::TypingColours colours;
    colours.plain = Keys::ForeColor.color();
    for (int index = 1; index <= int(colours.tags.size()); ++index)
        colours.tags[std::size_t(index - 1)] = host.tagColor(index);
    colours.coding = !Keys::OnOff.truth();
    colours.serverBold = Keys::AspBold.is(QStringLiteral("1"));
    return colours;
}

// The format the pane gives the next typed character (nothing is selected).
quint32 insertFormat(const RichTextBox &box)
{
    return CharFormat::pack(box.SelColor().value_or(0), box.SelBold().value_or(false));
}

// The format the caret placed at pos gives the next character: that of the character
// before it, else of the first one.
quint32 formatBefore(const RichTextBox &box, int pos, quint32 otherwise)
{
    pos = std::clamp(pos, 0, box.length());
    if (pos > 0)
        return box.formatAt(pos - 1);
    return box.length() > 0 ? box.formatAt(0) : otherwise;
}

void setFormat(RichTextBox &box, const TypingRules::FormatEdit &edit)
{
    if (edit.color)
        box.setSelColor(*edit.color);
    if (edit.bold)
        box.setSelBold(*edit.bold);
}

void applyFormat(RichTextPane &pane, const TypingRules::FormatEdit &edit)
{
    if (edit.length == 0) {
        setFormat(pane.document(), edit);
        return;
    }
    // The caret goes back where it was, so the typed character follows the one before it.
    const int caret = pane.SelStart();
    pane.beginRewrite();
    pane.select(edit.pos, edit.pos + edit.length);
    setFormat(pane.document(), edit);
    pane.setSelStart(caret);
    pane.endRewrite();
}

void applyLineEdit(RichTextBox &box, const TypingRules::LineEdit &edit)
{
    for (const TypingRules::Replacement &replacement : edit.replacements) {
        box.select(replacement.pos, replacement.pos + replacement.removed);
        box.setSelText(replacement.text);
    }
    box.setSelStart(edit.selStart);
    box.setSelLength(edit.selLength);
}

// Enter repeats the leading Tabs of the caret's line, Tab indents the selected lines and
// Shift+Tab outdents them; a key so used is dropped.
void keepIndentation(RichTextPane &pane, int &keyAscii, int selStart, int selLength, bool shift)
{
    if (keyAscii == KeyCodes::Tab) {
        const BoxChars doc(pane.document());
        const std::optional<TypingRules::LineEdit> edit = shift ? TypingRules::outdentBlock(doc, selStart, selLength)
                                                                : TypingRules::indentBlock(doc, selStart, selLength);
        if (edit) {
            keyAscii = 0;
            pane.beginRewrite();
            applyLineEdit(pane.document(), *edit);
            pane.endRewrite();
        }
    } else if (keyAscii == KeyCodes::Return) {
        if (const std::optional<QString> text = TypingRules::newLineIndent(BoxChars(pane.document()), selStart)) {
            keyAscii = 0;
            pane.setSelText(*text);
        }
    }
}

// Enter picks the selected entry of an open completion list: an entity in text, an
// attribute or an element in a tag. True when it did.
bool pickOnEnter(DocumentWindow &document, CaretContext::Code code)
{
    if (!shown(document.picAttr))
        return false;
    if (code == CaretContext::PlainText) {
        if (shown(document.cmbattr) && document.cmbattr->currentRow() != -1
            && CompletionPopup::tag(document.cmbattr) == Completion::EntityListTag) {
            document.cmbattr_DblClick();
            return true;
        }
    } else if (code == CaretContext::Tag) {
        if (document.cmbattr->currentRow() != -1 && !document.strAtt.isEmpty()) {
            document.cmbattr_DblClick();
            return true;
        }
        if (shown(document.cmbTags) && document.cmbTags->currentRow() != -1) {
            document.cmbTags_DblClick();
            return true;
        }
    }
    return false;
}

} // namespace

bool DocumentWindow::isScriptDocument() const
{
    return isScriptCaption(Caption());
}

void DocumentWindow::Text1_KeyDown(int &keyCode, int shift)
{
    LastChar = 32;
    ShiftState = shift;
    m_listKey = 0;
    if (isNavigationKey(keyCode)) {
        usingKeys = false;
        if (!strAtt.isEmpty() && CompletionPopup::shown(picAttr)) {
            for (QListWidget *list : {cmbattr, cmbTags}) {
                const int code = keyCode;
                if ((code == KeyCodes::Up || code == KeyCodes::Down) && stepList(list, code)) {
                    keyCode = 0;
                    usingKeys = true;
                    m_listKey = code;
                }
            }
        }
        return;
    }
    if (shift == KeyCodes::CtrlMask) {
        switch (keyCode) {
        case 'Z':
            keyCode = 0;
            HandleUndo();
            m_host.hideCompletion();
            break;
        case 'R':
            keyCode = 0;
            HandleRedo();
            m_host.hideCompletion();
            break;
        case 'X':
            keyCode = 0;
            m_host.cutCommand();
            break;
        case 'C':
            keyCode = 0;
            m_host.copyCommand();
            break;
        case 'V':
            keyCode = 0;
            m_host.pasteCommand();
            break;
        default:
            break;
        }
        return;
    }
    if (shift == 0 || shift == KeyCodes::ShiftMask) {
        if (!usingKeys)
            ProcessUndo();
        usingKeys = true;
        ResetRedo();
    }
}

void DocumentWindow::Text1_KeyPress(int &keyAscii)
{
    RichTextPane &t = *Text1;
    const int S = t.SelStart();
    const int L = t.SelLength();
    const BoxChars chars(t.document());
    const CaretContext context = caretContext(chars, S + 1);
    TagStartPos = context.start;
    LastChar = keyAscii;
    Saver = false;
    const TypingRules::TypingColours colours = typingColours(m_host);
    const bool script = isScriptDocument();

    if (L == 0 && !script) {
        const quint32 current = insertFormat(t.document());
        applyFormat(t, TypingRules::typedFormat(context, current, formatBefore(t.document(), context.start, current), colours));
        if (keyAscii == KeyCodes::Return && pickOnEnter(*this, context.code)) {
            keyAscii = 0;
            return;
        }
    }
    if (Keys::AutoTab.number() == 1)
        keepIndentation(t, keyAscii, S, L, ShiftState == KeyCodes::ShiftMask);
    if (script)
        return;

    if (const auto opening = TypingRules::openingFormat(chars, char32_t(keyAscii), S, context.code, colours))
        applyFormat(t, *opening);
    else if (keyAscii == '=' && context.code == CaretContext::Tag && t.SelColor() != colours.plain)
        autoQuote(keyAscii, S, context.start);
    else if (keyAscii == '>')
        rewriteClosedConstruct(keyAscii, S, context.code);
    t.SetFocus();
}

// "=" in a tag, outside a quoted value, becomes an equals sign and two quotes with the
// caret between them.
void DocumentWindow::autoQuote(int &keyAscii, int caret, int tagStart)
{
    RichTextPane &t = *Text1;
    if (!m_host.typingOptions().quotes || !TagRewrite::outsideQuotes(BoxChars(t.document()), TagStartPos, caret))
        return;
    keyAscii = 0;
    t.setSelText(QStringLiteral("=\"\""));
    t.setSelStart(t.SelStart() - 1);
    CompletionPopup::show(*this, m_host.referenceModel(), tagStart);
}

// ">" closing a tag, a comment or a server block writes the construct back in XHTML form
// and colours it.
void DocumentWindow::rewriteClosedConstruct(int &keyAscii, int caret, int code)
{
    RichTextPane &t = *Text1;
    if (!TagRewrite::closesConstruct(BoxChars(t.document()), code, TagStartPos, caret))
        return;
    keyAscii = 0;
    const TypingOptions options = m_host.typingOptions();
    const ReferenceModel &model = m_host.referenceModel();
    t.beginRewrite();
    t.setSelStart(TagStartPos - 1);
    t.setSelLength(caret - TagStartPos + 1);
    const QString closed = TagRewrite::closed(t.SelText(), options.lowerCase && TagRewrite::lowerCaseApplies(model),
                                              options.emptySlash, model.activeDtd());
    const int start = t.SelStart();
    t.setSelBold(false);
    t.setSelText(closed);
    m_host.colourRange(start, int(closed.size()));
    t.endRewrite();
}
