#pragma once

#include "charformat.h"
#include "textstore.h"

#include <QFont>
#include <QString>

#include <optional>
#include <vector>

// The formatted content of a box (text, colours, bold), as its TextRTF gives it.
using RichTextSnapshot = TextStore::Snapshot;

// What a view of a box hears of its changes, right after each is made: pos, removed and
// added place a text edit in the text as it now stands; contentReplaced, after a new text or
// a snapshot, places the stretch where the new content differs from the old the same way;
// textRemoving comes just before characters go, while they can still be read. selectionEdited
// follows every move of the anchor or caret. Listeners hear in the order they began to
// listen. A listener that edited the box while it hears would have those after it hear of
// the two edits out of order: a box that two views show is not edited from inside a listener.
class RichTextBoxListener
{
public:
    virtual void textRemoving(int pos, int len) { Q_UNUSED(pos) Q_UNUSED(len) }
    virtual void contentReplaced(int pos, int removed, int added) { Q_UNUSED(pos) Q_UNUSED(removed) Q_UNUSED(added) }
    virtual void textEdited(int pos, int removed, int added) { Q_UNUSED(pos) Q_UNUSED(removed) Q_UNUSED(added) }
    virtual void formatEdited(int pos, int len) { Q_UNUSED(pos) Q_UNUSED(len) }
    virtual void selectionEdited() {}
    virtual void appearanceEdited() {}

protected:
    ~RichTextBoxListener() = default;
};

// A rich text box without a window: the document every editing pane shows, and on its own
// the hidden buffers the program converts text through.
//
// Offsets are 0-based and count a line break (always CR LF) as two characters. Every
// text that comes in is brought to CR LF first. Each character carries a colour and a
// bold flag that only the program sets; with nothing selected, SelColor and SelBold are
// the format the next inserted text takes.
class RichTextBox
{
public:
    enum FindOption { WholeWord = 2, MatchCase = 4, NoHighlight = 8 };
    static constexpr int NoWrapMargin = 1000000;

    RichTextBox();
    ~RichTextBox();
    RichTextBox(const RichTextBox &) = delete;
    RichTextBox &operator=(const RichTextBox &) = delete;

    // Content
    QString Text() const { return m_store.text(); }
    void setText(const QString &text);
    void setCrLfText(const QString &text); // text whose line breaks are all CR LF already
    int length() const { return m_store.length(); }
    QString textRange(int pos, int len) const { return m_store.mid(pos, len); }
    QChar charAt(int pos) const { return m_store.at(pos); }
    RichTextSnapshot TextRTF() const { return m_store.snapshot(); }
    // The snapshot's content, with the caret at caret. Listeners hear of the stretch where the
    // text changes; where the text around it leaves a choice of stretch (typing undone next
    // to letters like its own), the one at the caret, else one that starts a word.
    void setTextRTF(const RichTextSnapshot &snapshot, int caret = 0);

    // Selection
    int SelStart() const { return std::min(m_anchor, m_active); }
    void setSelStart(int pos);
    int SelLength() const { return std::abs(m_active - m_anchor); }
    void setSelLength(int len);
    QString SelText() const { return m_store.mid(SelStart(), SelLength()); }
    void setSelText(const QString &text);
    // Unset when the selected characters differ; such a value equals no colour.
    std::optional<ColorValue> SelColor() const;
    void setSelColor(ColorValue color);
    std::optional<bool> SelBold() const;
    void setSelBold(bool bold);
    void select(int anchor, int active); // keeps a direction, as the keyboard selects
    int anchor() const { return m_anchor; }
    int active() const { return m_active; }

    // Font and layout: one font for the whole box.
    void setSelFontName(const QString &name);
    void setSelFontSize(double points);
    QFont Font() const { return m_font; }
    void setFont(const QFont &font);
    int RightMargin() const { return m_rightMargin; }
    void setRightMargin(int twips);
    ColorValue BackColor() const { return m_backColor; }
    void setBackColor(ColorValue color);

    // Searching and lines
    // The first match of text in [start, end) that starts and ends between characters (see
    // snap), selected unless NoHighlight; -1 when there is none.
    int Find(const QString &text, int start, int end = -1, int options = 0);
    int GetLineFromChar(int offset) const { return m_store.lineFromOffset(offset); }
    int lineCount() const { return m_store.lineCount(); }
    int lineStart(int line) const { return m_store.lineStart(line); }
    void Span(const QString &characterSet, bool forward, bool negate);

    // Colours a range directly, leaving the selection alone; true when anything changed.
    bool colorRange(int pos, int len, ColorValue color, bool bold);
    // Paints layers of format runs over [from, to), on base when given (see TextStore).
    bool paintFormats(int from, int to, const quint32 *base,
                      const std::vector<const std::vector<TextStore::FormatRun> *> &layers);
    quint32 formatAt(int pos) const { return m_store.formatAt(pos); }
    const TextStore &store() const { return m_store; }

    // Replaces [pos, pos + len) with text (already CR LF) in format; the selection follows,
    // to the end of the character it ends in. An edit never splits a CR LF pair or a
    // surrogate pair: a place inside one moves out of it, pos to the start and the end to
    // the end. A half of a pair in text comes in as U+FFFD, so that the text never holds a
    // half that no encoding but UTF-16 could write.
    void replaceRange(int pos, int len, QStringView text, quint32 format);
    // After many edits at once: keeps no spare room in the edited parts of the text.
    void squeeze() { m_store.squeeze(); }

    // A position inside a character the user sees as one (a grapheme cluster: CR LF, a
    // surrogate pair, a letter with its marks, an emoji sequence) moves to its start
    // (towardsEnd: its end). The caret and the selection stand only between such characters.
    int snap(int pos, bool towardsEnd) const;
    // The place of the character before pos and after it, for moving over one.
    int previousCharacter(int pos) const;
    int nextCharacter(int pos) const;

    // A view listens while it shows the box, and stops before either goes.
    void addListener(RichTextBoxListener *listener);
    void removeListener(RichTextBoxListener *listener);

private:
    // Every listener that listened when the change was made hears of it, unless it stops
    // before its turn: one may start or stop listening, itself or another, while it hears.
    // One that stops while a change is announced leaves a gap, closed once every
    // announcement under way has ended; one that starts hears from the next change on.
    template<typename... Params, typename... Args>
    void notify(void (RichTextBoxListener::*event)(Params...), Args... args)
    {
        ++m_announcing;
        const std::size_t listening = m_listeners.size();
        for (std::size_t i = 0; i < listening; ++i) {
            if (RichTextBoxListener *listener = m_listeners[i])
                (listener->*event)(args...);
        }
        if (--m_announcing == 0)
            std::erase(m_listeners, nullptr);
    }

    void moveSelection(int anchor, int active);
    void resetInsertFormat();
    bool applyToSelection(quint32 mask, quint32 value);
    // The mask bits all selected characters share, or nothing when they differ.
    std::optional<quint32> uniformSelectionBits(quint32 mask) const;

    TextStore m_store;
    int m_anchor = 0;
    int m_active = 0;
    quint32 m_insertFormat = 0;
    QFont m_font;
    int m_rightMargin = NoWrapMargin;
    ColorValue m_backColor = 0xFFFFFF;
    std::vector<RichTextBoxListener *> m_listeners;
    int m_announcing = 0; // changes being announced, one inside another's announcement
};
