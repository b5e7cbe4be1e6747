#pragma once

#include "linelayoutcache.h"
#include "richtextbox.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>

#include <functional>
#include <memory>

// Key arguments handed to the key handlers by reference: a handler that sets code to 0
// makes the pane ignore the key (KeyDown, KeyUp) or drop the character (KeyPress).
struct PaneKey
{
    int code = 0;  // virtual key code (KeyDown, KeyUp) or character code (KeyPress)
    int shift = 0; // 1 Shift, 2 Ctrl, 4 Alt, summed
};

// The editing pane: a view of a rich text box, its document. It shows the box's text with
// each character's colour and bold, laying out and painting only what is in view however
// long its lines are, and turns the keyboard, the mouse, input methods, the clipboard and
// drag and drop into edits of the box and into the events its owner handles: KeyDown,
// KeyPress and KeyUp for each key, Change after every change of the text, SelChange after
// every move of the caret or selection. The selection is the box's, so that two panes of
// one box show one caret; what each shows of the text (scrolling, layout, the blinking
// caret) is its own.
//
// The pane answers for its box under the box's own names, so that the program reaches the
// document through the control it shows it in.
class RichTextPane : public QAbstractScrollArea, private RichTextBoxListener
{
    Q_OBJECT

public:
    // A pane with a box of its own.
    explicit RichTextPane(QWidget *parent = nullptr);
    // A pane showing document, which outlives it.
    explicit RichTextPane(RichTextBox &document, QWidget *parent = nullptr);
    ~RichTextPane() override;

    RichTextBox &document() { return m_document; }
    const RichTextBox &document() const { return m_document; }

    // The box's content, selection and font (see RichTextBox).
    QString Text() const { return m_document.Text(); }
    void setText(const QString &text) { m_document.setText(text); }
    int length() const { return m_document.length(); }
    QString textRange(int pos, int len) const { return m_document.textRange(pos, len); }
    QChar charAt(int pos) const { return m_document.charAt(pos); }
    RichTextSnapshot TextRTF() const { return m_document.TextRTF(); }
    void setTextRTF(const RichTextSnapshot &snapshot, int caret = 0) { m_document.setTextRTF(snapshot, caret); }
    int SelStart() const { return m_document.SelStart(); }
    void setSelStart(int pos) { m_document.setSelStart(pos); }
    int SelLength() const { return m_document.SelLength(); }
    void setSelLength(int len) { m_document.setSelLength(len); }
    QString SelText() const { return m_document.SelText(); }
    void setSelText(const QString &text) { m_document.setSelText(text); }
    std::optional<ColorValue> SelColor() const { return m_document.SelColor(); }
    void setSelColor(ColorValue color) { m_document.setSelColor(color); }
    std::optional<bool> SelBold() const { return m_document.SelBold(); }
    void setSelBold(bool bold) { m_document.setSelBold(bold); }
    void select(int anchor, int active) { m_document.select(anchor, active); }
    int anchor() const { return m_document.anchor(); }
    int active() const { return m_document.active(); }
    void setSelFontName(const QString &name) { m_document.setSelFontName(name); }
    void setSelFontSize(double points) { m_document.setSelFontSize(points); }
    QFont Font() const { return m_document.Font(); }
    int RightMargin() const { return m_document.RightMargin(); }
    void setRightMargin(int twips) { m_document.setRightMargin(twips); }
    ColorValue BackColor() const { return m_document.BackColor(); }
    void setBackColor(ColorValue color) { m_document.setBackColor(color); }
    int Find(const QString &text, int start, int end = -1, int options = 0)
    {
        return m_document.Find(text, start, end, options);
    }
    int GetLineFromChar(int offset) const { return m_document.GetLineFromChar(offset); }
    int lineCount() const { return m_document.lineCount(); }
    int lineStart(int line) const { return m_document.lineStart(line); }
    bool colorRange(int pos, int len, ColorValue color, bool bold)
    {
        return m_document.colorRange(pos, len, color, bold);
    }
    quint32 formatAt(int pos) const { return m_document.formatAt(pos); }
    const TextStore &store() const { return m_document.store(); }
    void replaceRange(int pos, int len, QStringView text, quint32 format)
    {
        m_document.replaceRange(pos, len, text, format);
    }

    // Stands for hiding the pane while a command rewrites it in several steps: nothing is
    // painted or scrolled and Change and SelChange are held until the last end, which
    // sends each once if it happened, and readers hear of the steps as one change. The
    // focus stays where it is.
    void beginRewrite();
    void endRewrite();
    bool isRewriting() const { return m_rewriteDepth > 0; }

    void SetFocus();
    int firstVisibleLine() const { return m_topLine; }
    void setFirstVisibleLine(int line);
    // Scrolls the caret's line to the top of the view, or as near as the end of the text lets
    // it, as moving the caret to the end and back would, without moving it.
    void scrollCaretToTop();
    int visibleLineCount() const;
    QRect caretRect() const; // in viewport coordinates
    QRect rectAt(int offset) const; // where the caret would stand before offset
    // The box of the character (all of it that the user sees as one) at offset, in viewport
    // coordinates; an empty rectangle when it is not in view.
    QRect characterBox(int offset) const;
    int offsetAt(const QPoint &viewportPos) const;

    // Inserts text at the caret the way a paste does: through pasteRequested when a
    // handler listens, else straight into the box.
    void pasteText(const QString &text);

    // An edit that comes from outside the window (assistive technology setting, inserting or
    // deleting text): [pos, pos + len) becomes text. The pane's owner gives such edits its
    // own path (an undo step of their own, colours); without one they go straight into the box.
    using OutsideEdit = std::function<void(int pos, int len, const QString &text)>;
    void setOutsideEdit(OutsideEdit edit) { m_outsideEdit = std::move(edit); }
    void editFromOutside(int pos, int len, const QString &text);

signals:
    void Change();
    void SelChange();
    void KeyDown(PaneKey &key);
    void KeyPress(PaneKey &key);
    void KeyUp(PaneKey &key);
    // button: 1 left, 2 right, 4 middle; x and y in twips within the pane.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    // Text the user pastes, drops or middle-clicks in, to be inserted at the caret.
    void pasteRequested(const QString &text);

protected:
    // QWidget
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    RichTextPane(std::unique_ptr<RichTextBox> document, QWidget *parent);

    // RichTextBoxListener
    void textRemoving(int pos, int len) override;
    void contentReplaced(int pos, int removed, int added) override;
    void textEdited(int pos, int removed, int added) override;
    void formatEdited(int pos, int len) override;
    void selectionEdited() override;
    void appearanceEdited() override;

    struct VisualPos
    {
        int line = 0;
        int row = 0; // wrapped row inside the line
    };

    void typeCharacters(const QString &text, int shift, int qtKey);
    bool applyTypedCode(int code, QChar low);
    void deleteBackward();
    void deleteForward();
    void copySelection(QClipboard::Mode mode) const;
    bool navigate(QKeyEvent *event);
    void moveCaret(int pos, bool extend);
    void moveVertically(int pos, bool extend);
    int wordBoundary(int pos, bool forward) const;
    int verticalMove(int pos, int rows) const;
    int visualRowStart(int pos, bool end) const;

    int longestLineIn(int from, int to) const; // characters, without the line breaks
    void updateMetrics();
    void updateScrollBars();
    void ensureCaretVisible();
    void ensureVisible(int offset); // the place before offset, scrolled into view
    void scheduleRepaint();
    struct ViewPlace
    {
        int line = -1;
        int row = 0;
        int x = 0;
        QSize size;
        bool operator==(const ViewPlace &) const = default;
    };
    ViewPlace currentPlace() const;
    int lineTop(int line) const; // in viewport coordinates; negative above the view
    void updateLines(int first, int last); // last -1: to the bottom of the view
    VisualPos visualPosOf(int offset) const;
    int wrapWidth() const; // 0: no wrapping
    int lineRows(int line) const;
    void clampTopRow();
    void scrollRows(int rows);
    void restartBlink();
    QPoint twips(const QPoint &pos) const;
    static int buttonCode(Qt::MouseButtons buttons);
    void startDrag();

    std::unique_ptr<RichTextBox> m_ownDocument; // when the pane has a box of its own
    RichTextBox &m_document;
    mutable LineLayoutCache m_layouts;
    int m_topLine = 0;
    int m_topRow = 0;
    int m_lineHeight = 14;
    int m_charWidth = 7;
    qreal m_charAdvance = 7;
    int m_longestLine = 0; // characters, for the horizontal range
    int m_lineCount = 1;
    mutable qreal m_desiredX = -1; // kept while moving up and down
    bool m_movingVertically = false;
    bool m_settingScrollBars = false;
    int m_widestInBars = 0; // the widest line the horizontal bar's range allows for
    int m_wheelDelta = 0;
    int m_rewriteDepth = 0;
    bool m_pendingChange = false;
    bool m_pendingSelChange = false;
    bool m_pendingScroll = false;
    bool m_caretOn = true;
    int m_flashTime = -1; // the caret's blinking period in milliseconds; -1 until asked
    ViewPlace m_paintedPlace; // the view as it was last painted
    int m_shownAnchor = 0;    // the selection as it was last shown
    int m_shownActive = 0;
    bool m_selecting = false;
    bool m_mayDrag = false;
    int m_pressOffset = 0;
    QPoint m_pressPoint;
    int m_dropOffset = -1;
    QString m_preedit;
    QBasicTimer m_blink;
    QBasicTimer m_autoScroll;
    OutsideEdit m_outsideEdit;
};
