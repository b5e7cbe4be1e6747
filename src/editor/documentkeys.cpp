#include "documentwindow.h"

#include "completionpopup.h"
#include "documenthost.h"

#include "markup/caretcontext.h"
#include "markup/completion.h"
#include "markup/referencemodel.h"
#include "markup/tagrewrite.h"
#include "platform/keycodes.h"
#include "platform/richtextpane.h"
#include "platform/settingkeys.h"

#include <QListWidget>

namespace {

bool isNavigationKey(int code)
{
    switch (code) {
    case 38: case 40: case 33: case 34: case 19: case 17: case 20: case 27:
    case 36: case 41: case 42: case 44: case 47: case 144: case 35:
        return true;
    default:
        return code >= 112 && code <= 123;
    }
}

// Moves the selection of an open completion list one entry; true when it did. The focus
// stays in the pane, so the next key typed goes on into the document.
bool stepList(QListWidget *list, int code)
{
    if (!CompletionPopup::shown(list))
        return false;
    const int index = list->currentRow();
    if (code == 38 && index >= 1) {
        list->setCurrentRow(index - 1);
    } else if (code == 40 && index < list->count() - 1) {
        list->setCurrentRow(index + 1);
    } else {
        return false;
    }
    return true;
}

// Where the caret's line starts: just after the last CR LF before the caret.
int lineStartBefore(const RichTextBox &box, int caret)
{
    return box.lineStart(box.GetLineFromChar(caret));
}

} // namespace

using CompletionPopup::shown;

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
                if ((code == 38 || code == 40) && stepList(list, code)) {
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
    const CaretContext context = caretContext(t, S + 1);
    TagStartPos = context.start;
    LastChar = keyAscii;
    const ColorValue plain = Keys::ForeColor.color();
    Saver = false;
    const bool codingOn = !Keys::OnOff.truth();
    const bool aspBold = Keys::AspBold.is(QStringLiteral("1"));
    const bool autoTab = Keys::AutoTab.number() == 1;
    const bool script = isScriptDocument();
    const auto color = [this](int index) { return m_host.tagColor(index); };

    // The typed character takes the colour of the construct it lands in.
    if (L == 0 && !script) {
        switch (context.code) {
        case CaretContext::PlainText:
            if (t.SelBold() != false || t.SelColor() != plain) {
                t.setSelColor(plain);
                t.setSelBold(false);
            }
            // Enter picks the selected entity.
            if (keyAscii == 13 && shown(picAttr) && shown(cmbattr) && cmbattr->currentRow() != -1
                && CompletionPopup::tag(cmbattr) == Completion::EntityListTag) {
                keyAscii = 0;
                cmbattr_DblClick();
                return;
            }
            break;
        case CaretContext::Tag: {
            const auto current = t.SelColor();
            if (current != color(1) && current != color(2) && current != color(3) && current != color(5)) {
                t.beginRewrite();
                t.setSelStart(TagStartPos);
                const std::optional<ColorValue> tagColour = t.SelColor();
                t.setSelStart(S);
                if (tagColour)
                    t.setSelColor(*tagColour);
                t.endRewrite();
            }
            // Enter picks the selected attribute or element.
            if (keyAscii == 13 && shown(picAttr)) {
                if (cmbattr->currentRow() != -1 && !strAtt.isEmpty()) {
                    keyAscii = 0;
                    cmbattr_DblClick();
                    return;
                }
                if (shown(cmbTags) && cmbTags->currentRow() != -1) {
                    keyAscii = 0;
                    cmbTags_DblClick();
                    return;
                }
            }
            if (t.SelBold() == true)
                t.setSelBold(false);
            break;
        }
        case CaretContext::Comment:
        case CaretContext::ScriptBody:
            if (t.SelColor() != color(4) || t.SelBold() != false) {
                if (codingOn)
                    t.setSelColor(color(4));
                t.setSelBold(false);
            }
            break;
        case CaretContext::ServerBlock:
            if (t.SelColor() != color(6) || t.SelBold() != true) {
                if (codingOn)
                    t.setSelColor(color(6));
                if (aspBold)
                    t.setSelBold(true);
            }
            break;
        }
    }

    // Tab over several lines indents each of them.
    if (keyAscii == 9 && ShiftState != KeyCodes::ShiftMask && autoTab && t.SelText().contains(QLatin1String("\r\n"))) {
        keyAscii = 0;
        int end = S + L;
        const int start = lineStartBefore(t, S);
        t.setSelStart(start);
        t.setSelLength(0);
        t.setSelText(QStringLiteral("\t"));
        ++end;
        int found = t.Find(QStringLiteral("\r\n"), start + 1);
        while (found >= 0) {
            t.setSelText(QStringLiteral("\r\n\t"));
            ++end;
            found = t.Find(QStringLiteral("\r\n"), found + 1);
            if (found >= end)
                break;
        }
        t.setSelStart(start);
        t.setSelLength(end - start);
    }

    // Shift+Tab takes one Tab from the start of each selected line.
    if (keyAscii == 9 && ShiftState == KeyCodes::ShiftMask && autoTab) {
        keyAscii = 0;
        const QString selected = t.SelText();
        int end = S + L;
        const int start = lineStartBefore(t, S);
        t.setSelStart(start);
        t.setSelLength(1);
        if (t.SelText() == QLatin1String("\t")) {
            t.setSelText(QString());
            --end;
        }
        t.setSelLength(0);
        if (selected.contains(QLatin1String("\r\n\t"))) {
            int found = t.Find(QStringLiteral("\r\n\t"), start);
            while (found >= 0) {
                t.setSelText(QStringLiteral("\r\n"));
                --end;
                found = t.Find(QStringLiteral("\r\n\t"), found + 1);
                if (found >= end)
                    break;
            }
        }
        t.setSelStart(start);
        // A line-start caret on a Tab it just removed has nothing left to select.
        t.setSelLength(std::max(end - start, 0));
    }

    // Enter repeats the leading Tabs of the caret's line.
    if (keyAscii == 13 && autoTab && S != 0) {
        keyAscii = 0;
        const int start = lineStartBefore(t, S);
        const QString before = t.textRange(start, S - start);
        int tabs = 0;
        while (tabs < before.size() && before[tabs] == u'\t')
            ++tabs;
        t.setSelText(QStringLiteral("\r\n") + QString(tabs, u'\t'));
    }

    if (script)
        return;

    if (keyAscii == '-' && S > 2 && context.code != CaretContext::ScriptBody && context.code != CaretContext::ServerBlock
        && t.textRange(S - 3, 3) == QLatin1String("<!-")) {
        t.setSelStart(S - 3);
        t.setSelLength(3);
        t.setSelColor(color(4));
        t.setSelStart(S);
    } else if (keyAscii == '%' && S > 0 && t.charAt(S - 1) == u'<') {
        t.beginRewrite();
        t.setSelStart(S - 1);
        t.setSelLength(1);
        if (codingOn)
            t.setSelColor(color(6));
        if (aspBold)
            t.setSelBold(true);
        t.setSelStart(S);
        t.endRewrite();
    } else if (keyAscii == '<' && context.code == CaretContext::PlainText) {
        if (codingOn)
            t.setSelColor(color(5));
        t.setSelBold(false);
    } else if (keyAscii == '=' && context.code == CaretContext::Tag && t.SelColor() != plain) {
        autoQuote(keyAscii, S, context.start);
    } else if (keyAscii == '>') {
        rewriteClosedConstruct(keyAscii, S, context.code);
    }
    t.SetFocus();
}

// "=" in a tag, outside a quoted value, becomes an equals sign and two quotes with the
// caret between them.
void DocumentWindow::autoQuote(int &keyAscii, int caret, int tagStart)
{
    RichTextPane &t = *Text1;
    if (!m_host.typingOptions().quotes || !TagRewrite::outsideQuotes(BoxChars(t), TagStartPos, caret))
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
    if (!TagRewrite::closesConstruct(BoxChars(t), code, TagStartPos, caret))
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
