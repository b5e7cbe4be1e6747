/*
 * Drives a RichTextPane through real key, mouse, wheel, input-method, clipboard and drop events,
 * then checks its text, caret, selection, signals, painting and what it reports to assistive
 * technology. Each test gets a fresh, shown, focused 400 by 300 pane from init and loses it in
 * cleanup. Helpers in the anonymous namespace build long markup lines and text full of multi-unit
 * characters. A listener copies accessibility events into a global log, which tests read after an
 * edit. Reader-side checks go through the pane's QAccessibleTextInterface and compare its
 * code-point offsets with UTF-16 offsets converted by pointsIn.
 */
#include "support/patience.h"
#include "support/readeroffsets.h"
#include "support/wholetextclusters.h"
#include "textengine/richtextaccessible.h"
#include "textengine/richtextpane.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QWheelEvent>

namespace {

// Passed to setRightMargin where a test wants a line laid out as one unbroken row. The wrapped
// cases pass a product with 15 instead.
constexpr int NoWrap = RichTextBox::NoWrapMargin;

// period characters of markup ending in a blank, the only blank: wrapped rows hold whole units.
QString markupUnit(int period)
{
    // Worked for period 32: the head takes 3 characters and the tail 5, so 24 letters fill the
    // middle and the unit is exactly 32 characters long. A period of 8 or less gets no letters,
    // and the unit is then just head and tail.
    const QString head = QStringLiteral("<b>");
    const QString tail = QStringLiteral("</b> ");
    QString letters;
    // Repeats the alphabet until there are enough letters, so periods longer than 34 still fill
    // up; left then trims the letters to the exact count.
    while (letters.size() < period - head.size() - tail.size())
        letters += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    return head + letters.left(period - head.size() - tail.size()) + tail;
}

// A long line of markup with a Tab now and then, different all along.
QString variedLine(int length)
{
    // Each cell carries its own index, so no stretch of the line repeats another. A Tab follows
    // every 17th cell and a blank every 5th, and cell 0 gets both.
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        text += QStringLiteral("<td class=\"c%1\">cell %1</td>").arg(i);
        if (i % 17 == 0)
            text += u'\t';
        if (i % 5 == 0)
            text += u' ';
    }
    // The loop overshoots by up to one cell, so the text is cut to exactly length characters,
    // possibly inside a tag.
    text.truncate(length);
    return text;
}

// An event the pane gave assistive technology, as the platform's bridge takes it.
struct Reported
{
    // The accessibility event kind. recordEvent keeps only the four text and caret kinds.
    QAccessible::Event type;
    int position = -1; // of the change, or the caret for a caret move
    // Stays empty for kinds that remove nothing, such as insertions and caret moves.
    QString removed;
    QString inserted;
};
// Filled by recordEvent while an AccessibilityListener lives, and cleared when one is made, so a
// test sees only what happened after it built its listener.
std::vector<Reported> g_reported;

// Casts by the event's type to read the fields each kind carries. Any other kind returns before
// storing, so g_reported holds only text edits and caret moves.
void recordEvent(QAccessibleEvent *event)
{
    Reported reported{event->type(), -1, {}, {}};
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        reported.position = insert->changePosition();
        reported.inserted = insert->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        reported.position = remove->changePosition();
        reported.removed = remove->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        reported.position = update->changePosition();
        reported.removed = update->textRemoved();
        reported.inserted = update->textInserted();
        break;
    }
    case QAccessible::TextCaretMoved:
        // For a caret move, the position slot holds the caret's new offset rather than a change
        // position.
        reported.position = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
        break;
    default:
        return;
    }
    g_reported.push_back(reported);
}

// Listens to the pane's accessibility events while it lives.
struct AccessibilityListener
{
    AccessibilityListener()
    {
        // Clearing before the listener is installed drops events from earlier tests and from any
        // setup the test did before making the listener.
        g_reported.clear();
        RichTextAccessibility::setEventListener(recordEvent);
    }
    // Removing the listener on destruction keeps events from reaching g_reported once the test's
    // listener goes out of scope.
    ~AccessibilityListener() { RichTextAccessibility::setEventListener(nullptr); }
};

// The offsets between the characters of text that a user sees as one.
QSet<int> characterBoundaries(const QString &text)
{
    // Turned into a set because tests ask many times whether an offset is a boundary. The search
    // loops in readersCountCodePoints rely on 0 and the text's length being in it.
    const QList<int> boundaries = wholeTextBoundaries(text);
    return QSet<int>(boundaries.begin(), boundaries.end());
}

// One of each kind of character made of several code units, with letters between them.
const QString &clusterLine()
{
    // Static, so the returned reference stays valid for the program's life. The blank at its end
    // lets a repeated line break between copies when it wraps.
    static const QString unit = QStringLiteral("a\U0001F468\u200D\U0001F469\u200D\U0001F467b\U0001F44D\U0001F3FDc"
                                               "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAe\u0301\u0323\U00020000d ");
    return unit;
}

// The most text an event carries of what an edit removed and of what it inserted.
constexpr int EventReach = 65536;

// More than a reader takes at once, with no line break: a table's worth of cells.
QString largeText(int length = 20000)
{
    // The default of 20000 is far more than the 4096-unit pieces the reader tests expect.
    // variedLine keeps it free of line breaks.
    return variedLine(length);
}

} // namespace

// The pane driven through real key, mouse, input-method and drop events.
class TstRichTextPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<RichTextPane> m_pane;
    // Filled by the handlers that record() connects, in the order the pane emits them. It is a
    // member kept across tests, so init empties it.
    QStringList m_events;

    // Only tests that call this get key and change events logged. The connections go away when
    // m_pane is destroyed in cleanup, because Qt drops a sender's connections on destruction.
    void record()
    {
        connect(m_pane.get(), &RichTextPane::KeyDown, this,
                [this](PaneKey &k) { m_events << QStringLiteral("down %1").arg(k.code); });
        connect(m_pane.get(), &RichTextPane::KeyPress, this,
                [this](PaneKey &k) { m_events << QStringLiteral("press %1").arg(k.code); });
        connect(m_pane.get(), &RichTextPane::KeyUp, this,
                [this](PaneKey &k) { m_events << QStringLiteral("up %1").arg(k.code); });
        connect(m_pane.get(), &RichTextPane::Change, this, [this] { m_events << QStringLiteral("change"); });
    }

private slots:
    void init()
    {
        // A new pane for every test, so margins, text and connections from one test never reach
        // the next.
        m_pane = std::make_unique<RichTextPane>();
        m_pane->resize(400, 300);
        m_pane->show();
        m_pane->activateWindow();
        m_pane->SetFocus();
        // Waiting for the window to become active settles focus before a test starts. If the wait
        // fails, the test is abandoned here in init.
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        m_events.clear();
    }
    // Destroying the pane also removes every connection a test made to it.
    void cleanup() { m_pane.reset(); }

    // Where offset stands in its line: x from the line's start, y from its first row.
    static QPoint inLine(const RichTextPane &pane, int offset)
    {
        const int start = pane.lineStart(pane.GetLineFromChar(offset));
        // Subtracting the line start's top-left makes the result independent of scrolling and of
        // where the line sits in the document. This lets two panes with different views be
        // compared offset by offset.
        return pane.rectAt(offset).topLeft() - pane.rectAt(start).topLeft();
    }

    // grab() paints the viewport afresh into a pixmap, so the image is what a full repaint gives,
    // not what is on screen.
    QImage viewportImage() { return m_pane->viewport()->grab().toImage(); }

    // Turns the wheel by as many rows, a multiple of the rows one notch scrolls.
    void scrollRows(int rows)
    {
        // Qt counts 120 angle units per wheel notch. Dividing rows by wheelScrollLines gives whole
        // notches, and a negative y scrolls down. With three lines a notch, rows 6 gives -240.
        // Rows that are not a multiple of the notch size are cut toward zero.
        QWheelEvent wheel(QPointF(10, 10), m_pane->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120 * (rows / QApplication::wheelScrollLines())), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the viewport, which is where a scroll area takes its wheel events.
        QApplication::sendEvent(m_pane->viewport(), &wheel);
    }

    void typedKeysRunTheHandlersInOrder()
    {
        record();
        // One key click yields KeyDown and KeyUp with key code 65 and KeyPress with character code
        // 97. The text change is signalled between the press and the release.
        QTest::keyClick(m_pane.get(), Qt::Key_A);
        QCOMPARE(m_events, QStringList({"down 65", "press 97", "change", "up 65"}));
        // Shift+Return breaks the line, and the pane stores the break as CR LF, two characters.
        // Typing 'b<' after it therefore leaves the caret at 5.
        QTest::keyClick(m_pane.get(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(m_pane.get(), "b<");
        QCOMPARE(m_pane->Text(), QStringLiteral("a\r\nb<"));
        QCOMPARE(m_pane->SelStart(), 5);
        // From 5, two Left presses land at 3, just after the line break. Backspace then removes
        // both CR and LF, which leaves the caret at 1.
        QTest::keyClick(m_pane.get(), Qt::Key_Left);
        QTest::keyClick(m_pane.get(), Qt::Key_Left);
        QTest::keyClick(m_pane.get(), Qt::Key_Backspace);
        QCOMPARE(m_pane->Text(), QStringLiteral("ab<"));
        QCOMPARE(m_pane->SelStart(), 1);
    }

    void handlersCanDropKeysAndCharacters()
    {
        m_pane->setText("abc");
        m_pane->setSelStart(1);
        // Zeroing the code in KeyDown drops the key before it acts, so the Delete below removes
        // nothing.
        connect(m_pane.get(), &RichTextPane::KeyDown, this, [](PaneKey &k) {
            if (k.code == 46) // Delete
                k.code = 0;
        });
        // A KeyPress handler can drop a character by writing 0, or replace it by writing another
        // code, as 'y' becomes 'Y'.
        connect(m_pane.get(), &RichTextPane::KeyPress, this, [](PaneKey &k) {
            if (k.code == 'x')
                k.code = 0;
            else if (k.code == 'y')
                k.code = 'Y';
        });
        QTest::keyClick(m_pane.get(), Qt::Key_Delete);
        QTest::keyClicks(m_pane.get(), "xy");
        // With Delete dropped, 'b' survives. 'x' is dropped and 'Y' goes in at the caret, giving
        // 'a' then 'Y' then 'bc'.
        QCOMPARE(m_pane->Text(), QStringLiteral("aYbc"));
    }

    void typedTextTakesTheInsertFormat()
    {
        m_pane->setText("<b>");
        // The existing text is green and not bold, so a format taken from the character before the
        // caret would differ from the one set below.
        m_pane->colorRange(0, 3, 0x008000, false);
        m_pane->setSelStart(3);
        // With no selection, the colour and bold set here become the format of the text typed
        // next.
        m_pane->setSelColor(0x0000FF);
        m_pane->setSelBold(true);
        QTest::keyClicks(m_pane.get(), "hi");
        QCOMPARE(m_pane->formatAt(3), CharFormat::pack(0x0000FF, true));
        QCOMPARE(m_pane->formatAt(4), CharFormat::pack(0x0000FF, true));
        // The character before the caret keeps its green, so setting the insert format changed
        // nothing already in the text.
        QCOMPARE(m_pane->formatAt(2), CharFormat::pack(0x008000, false));
    }

    void deletingAcrossALineBreakTakesBothCharacters()
    {
        // Delete at 1 and Backspace at 3 each meet the two-character CR LF, from either side, and
        // both must remove it whole.
        m_pane->setText("a\r\nb");
        m_pane->setSelStart(1);
        QTest::keyClick(m_pane.get(), Qt::Key_Delete);
        QCOMPARE(m_pane->Text(), QStringLiteral("ab"));
        m_pane->setText("a\r\nb");
        m_pane->setSelStart(3);
        QTest::keyClick(m_pane.get(), Qt::Key_Backspace);
        QCOMPARE(m_pane->Text(), QStringLiteral("ab"));
    }

    // Half of a surrogate pair is never typed: not from a key or an input method that sends
    // one alone, nor when a handler replaces the first half of a pair with another character.
    void halvesOfPairsAreNeverTyped()
    {
        const QString smile = QStringLiteral("\U0001F600");
        QKeyEvent half(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(smile[0]));
        QApplication::sendEvent(m_pane.get(), &half);
        QKeyEvent whole(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, smile);
        QApplication::sendEvent(m_pane.get(), &whole);
        QInputMethodEvent commit;
        // The commit string starts with a lone low half, which must be dropped. The 'x' and the
        // whole pair after it go in.
        commit.setCommitString(QString(smile[1]) + u'x' + smile);
        QApplication::sendEvent(m_pane.get(), &commit);
        QCOMPARE(m_pane->Text(), smile + u'x' + smile);
        // The handler rewrites only the high half's code. The expected text shows the low half
        // that follows is then dropped as well, so only 'y' is appended.
        connect(m_pane.get(), &RichTextPane::KeyPress, this, [](PaneKey &k) {
            if (QChar::isHighSurrogate(char32_t(k.code)))
                k.code = 'y';
        });
        QApplication::sendEvent(m_pane.get(), &whole);
        QCOMPARE(m_pane->Text(), smile + u'x' + smile + u'y');
    }

    void inputMethodTextPassesTheKeyHandlers()
    {
        record();
        // A preedit string is only shown, not stored, so Text stays empty until the commit.
        QInputMethodEvent preedit(QStringLiteral("e"), {});
        QApplication::sendEvent(m_pane.get(), &preedit);
        QCOMPARE(m_pane->Text(), QString());
        QInputMethodEvent commit;
        // The committed characters are fed through the key handlers. The first logged event is a
        // KeyDown with code 229, then a KeyPress for each character with its code point: 233 and
        // 160 here.
        commit.setCommitString(QStringLiteral("\u00e9\u00a0"));
        QApplication::sendEvent(m_pane.get(), &commit);
        QCOMPARE(m_pane->Text(), QStringLiteral("\u00e9\u00a0"));
        QCOMPARE(m_events.first(), QStringLiteral("down 229"));
        QVERIFY(m_events.contains(QStringLiteral("press 233")));
        QVERIFY(m_events.contains(QStringLiteral("press 160")));
    }

    void pastesAndDropsGoThroughOneRoute()
    {
        QStringList pasted;
        connect(m_pane.get(), &RichTextPane::pasteRequested, this,
                [&](const QString &text) { pasted << text; });
        // The handler receives the text as the clipboard holds it, LF included, not normalised.
        QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
        QTest::keyClick(m_pane.get(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(m_pane.get(), Qt::Key_Insert, Qt::ShiftModifier);

        QMimeData mime;
        mime.setText(QStringLiteral("dropped"));
        // Ctrl+V, Shift+Insert and this drop each emit pasteRequested once, in the order they
        // arrive.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pane->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pane->viewport(), &drop);
        QCOMPARE(pasted, QStringList({"one\ntwo", "one\ntwo", "dropped"}));
        QCOMPARE(m_pane->Text(), QString()); // the handler decides what to insert
    }

    void pasteWithoutHandlerInsertsNormalisedText()
    {
        // With nothing connected to pasteRequested, the pane inserts the clipboard text itself and
        // turns the lone LF into CR LF.
        QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
        QTest::keyClick(m_pane.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("one\r\ntwo"));
    }

    void rewritesHoldTheEventsUntilTheEnd()
    {
        m_pane->setText("<a><b><c>");
        QSignalSpy sel(m_pane.get(), &RichTextPane::SelChange);
        QSignalSpy change(m_pane.get(), &RichTextPane::Change);
        m_pane->beginRewrite();
        // Nine selection moves, nine colour changes and a replacement, each of which would signal
        // outside a rewrite.
        for (int i = 0; i < 9; ++i) {
            m_pane->setSelStart(i);
            m_pane->setSelLength(1);
            m_pane->setSelColor(0xFF);
        }
        m_pane->setSelStart(0);
        m_pane->setSelText("x");
        // Inside a rewrite, no SelChange or Change is emitted, and the pane keeps its focus.
        QCOMPARE(sel.count(), 0);
        QCOMPARE(change.count(), 0);
        QVERIFY(m_pane->hasFocus());
        // Ending the rewrite emits each held signal exactly once, however many changes were made.
        m_pane->endRewrite();
        QCOMPARE(sel.count(), 1);
        QCOMPARE(change.count(), 1);
    }

    void colourChangesAreNotTextChanges()
    {
        // Colouring by range and by selection changes only formats, so Change stays silent; the
        // text is the same throughout.
        m_pane->setText("abc");
        QSignalSpy change(m_pane.get(), &RichTextPane::Change);
        m_pane->colorRange(0, 3, 0xFF, true);
        m_pane->setSelStart(0);
        m_pane->setSelLength(2);
        m_pane->setSelColor(0xFF00);
        QCOMPARE(change.count(), 0);
    }

    // An edit tells assistive technology where it happened and what it removed and inserted,
    // whole up to the most an event carries, and the start of it beyond, never ending inside
    // a character: the platform's bridge sends no event whose text is empty. A caret move
    // follows, on which readers read at the caret again.
    void editsAreReportedAsTheyAre_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reportedRemoved");
        QTest::addColumn<QString>("reportedInserted");

        // About 20000 characters of cells with no line break.
        const QString large = largeText();
        // 4096 characters, the size the reader tests expect a piece of a long line to hold.
        const QString reach(4096, u'a');
        const QString pair = QStringLiteral("\U0001F600");
        QTest::newRow("typed") << "abc" << 3 << 0 << "d" << int(QAccessible::TextInserted) << "" << "d";
        QTest::newRow("deleted") << "abcd" << 1 << 1 << "" << int(QAccessible::TextRemoved) << "b" << "";
        QTest::newRow("line break deleted") << "ab\r\ncd" << 2 << 2 << "" << int(QAccessible::TextRemoved)
                                            << "\r\n" << "";
        // The pair is two UTF-16 units but one character. pos 1 with 2 removed takes exactly that
        // pair, and the event carries it whole.
        QTest::newRow("pair deleted") << "a" + pair << 1 << 2 << "" << int(QAccessible::TextRemoved) << pair << "";
        QTest::newRow("typed after emoji") << "a" + pair + "b" + pair << 6 << 0 << "d" << int(QAccessible::TextInserted)
                                           << "" << "d";
        // Replaces the second pair, units 2 and 3, with a plane-2 character and 'y'. This is
        // reported as one update carrying both texts.
        QTest::newRow("emoji put over emoji") << pair + pair + "x" << 2 << 2 << QStringLiteral("\U00020000y")
                                              << int(QAccessible::TextUpdated) << pair << QStringLiteral("\U00020000y");
        // The flag here is two pairs, four units, so the line break starts at unit 4.
        QTest::newRow("line break deleted after a flag")
            << QStringLiteral("\U0001F1EB\U0001F1F7\r\nx") << 4 << 2 << "" << int(QAccessible::TextRemoved) << "\r\n" << "";
        QTest::newRow("replaced") << "abcd" << 1 << 2 << "xyz" << int(QAccessible::TextUpdated) << "bc" << "xyz";
        QTest::newRow("as much as a reader takes") << "ab" << 1 << 0 << reach << int(QAccessible::TextInserted)
                                                   << "" << reach;
        QTest::newRow("as much deleted") << u'x' + reach << 1 << int(reach.size()) << ""
                                         << int(QAccessible::TextRemoved) << reach << "";
        QTest::newRow("table inserted") << "ab" << 1 << 0 << large << int(QAccessible::TextInserted) << "" << large;
        QTest::newRow("table deleted") << u'a' + large + u'b' << 1 << int(large.size()) << ""
                                       << int(QAccessible::TextRemoved) << large << "";
        QTest::newRow("table replaced") << u'a' + large << 1 << int(large.size()) << "x"
                                        << int(QAccessible::TextUpdated) << large << "x";
        QTest::newRow("table put over a word") << "abc" << 1 << 1 << large << int(QAccessible::TextUpdated) << "b"
                                               << large;
        QTest::newRow("one character over a screenful") << "" << 0 << 0 << reach + u'b'
                                                        << int(QAccessible::TextInserted) << "" << reach + u'b';
        // EventReach + 5000 characters, so the inserted text an event carries must be cut to its
        // first EventReach units.
        const QString file = largeText(EventReach + 5000);
        QTest::newRow("more than an event carries") << "ab" << 1 << 0 << file << int(QAccessible::TextInserted) << ""
                                                    << file.left(EventReach);
        QTest::newRow("more than an event carries, deleted") << u'a' + file << 1 << int(file.size()) << "" << int(QAccessible::TextRemoved)
                                         << file.left(EventReach) << "";
        // The text is 'a' followed by pairs starting at odd offsets 1, 3 and so on. The pair at
        // 65535 ends at 65537, so a cut at EventReach would split it. The expected text therefore
        // stops one unit earlier, at 65535.
        const QString emoji = u'a' + pair.repeated(EventReach / 2 + 100);
        QTest::newRow("cut before a character") << "" << 0 << 0 << emoji << int(QAccessible::TextInserted) << ""
                                                << emoji.left(EventReach - 1);
        // Both sides exceed the limit. The removed pairs are cut before a pair and the inserted
        // table at EventReach, each cut independently.
        QTest::newRow("both cut") << emoji << 0 << int(emoji.size()) << file << int(QAccessible::TextUpdated)
                                  << emoji.left(EventReach - 1) << file.left(EventReach);
    }
    void editsAreReportedAsTheyAre()
    {
        QFETCH(QString, before);
        QFETCH(int, pos);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        // Text and selection are set before the listener exists, so its constructor's clear drops
        // their events and only the replacement is logged.
        m_pane->setText(before);
        m_pane->select(pos, pos + removed);
        const AccessibilityListener listener;
        m_pane->setSelText(inserted);

        // Exactly two events: the edit, then the caret move that follows it.
        QCOMPARE(g_reported.size(), 2u);
        const Reported &edit = g_reported.front();
        QTEST(int(edit.type), "type");
        // Placed in code points, as readers count.
        QCOMPARE(edit.position, pointsIn(before.left(pos)));
        QTEST(edit.removed, "reportedRemoved");
        QTEST(edit.inserted, "reportedInserted");
        QCOMPARE(int(g_reported.back().type), int(QAccessible::TextCaretMoved));
        // The caret lands after all of the inserted text, even where the event's inserted text was
        // cut short.
        QCOMPARE(g_reported.back().position, pointsIn(before.left(pos) + inserted));
    }

    // New content (a file loaded) goes out the same way, as the old text replaced by the new.
    void replacedContentIsReportedAsAnEdit()
    {
        const QString large = largeText();
        const AccessibilityListener listener;
        m_pane->setText("abc");
        // Events from the first setText, which put text into an empty pane, are cleared, so the
        // log starts at the first replacement.
        g_reported.clear();
        m_pane->setText("xy");
        m_pane->setText(large);
        m_pane->setText("");
        // Three replacements, each an edit followed by a caret move, make six events. Index 4 is a
        // removal because the new text is empty.
        QCOMPARE(g_reported.size(), 6u);
        QCOMPARE(int(g_reported[0].type), int(QAccessible::TextUpdated));
        QCOMPARE(g_reported[0].position, 0);
        QCOMPARE(g_reported[0].removed, QStringLiteral("abc"));
        QCOMPARE(g_reported[0].inserted, QStringLiteral("xy"));
        QCOMPARE(int(g_reported[1].type), int(QAccessible::TextCaretMoved));
        QCOMPARE(int(g_reported[2].type), int(QAccessible::TextUpdated));
        QCOMPARE(g_reported[2].removed, QStringLiteral("xy"));
        // The whole 20000-character table is carried, since it is under EventReach.
        QCOMPARE(g_reported[2].inserted, large);
        QCOMPARE(int(g_reported[4].type), int(QAccessible::TextRemoved));
        QCOMPARE(g_reported[4].removed, large);
        QCOMPARE(int(g_reported[5].type), int(QAccessible::TextCaretMoved));
    }

    // The word a reader asks for is the one a boundary finder sees in the whole line, at
    // every offset: across blanks, tabs, punctuation inside words and numbers, marks that
    // join the character before them, emoji and flags, and scripts without blanks.
    void wordsReadAsInTheWholeLine()
    {
        const QString pieces[] = {QStringLiteral("don't "), QStringLiteral("3.14 "), QStringLiteral("e.g. "),
                                  QStringLiteral(" \t "), QStringLiteral("<p class=\"x\">"), QStringLiteral("a\u0301b "),
                                  QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA "), QStringLiteral("\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 "),
                                  QStringLiteral("x\u00A0y "), QStringLiteral("foo_bar "), QStringLiteral("  "),
                                  QStringLiteral("\u05D0\"\u05D1 "), QStringLiteral("A.B.C "), QStringLiteral("1,000.5 "),
                                  QStringLiteral(" \u0301z ")};
        QString line;
        // Pieces cycle with a numbered word after each, so every kind of boundary meets letters
        // and digits, until the line passes 1500 units.
        for (int i = 0; line.size() < 1500; ++i)
            line += pieces[i % std::size(pieces)] + QStringLiteral("word%1").arg(i);
        m_pane->setText(line);
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(m_pane.get())->textInterface();
        QVERIFY(reader);
        for (int offset = 0; offset <= line.size(); ++offset) {
            if (offset < line.size() && line[offset].isLowSurrogate())
                continue; // no offset of a reader's
            // A fresh finder for each offset. The expected word spans from the previous boundary,
            // unless the offset already sits on one, to the next boundary.
            QTextBoundaryFinder finder(QTextBoundaryFinder::Word, line);
            finder.setPosition(offset);
            int start = offset;
            if (!finder.isAtBoundary())
                start = std::max(int(finder.toPreviousBoundary()), 0);
            finder.setPosition(offset);
            const qsizetype next = finder.toNextBoundary();
            // A next boundary of -1 means the line's end, and the max keeps end from falling
            // before start.
            const int end = std::max(next < 0 ? int(line.size()) : int(next), start);
            int readStart = -1;
            int readEnd = -1;
            // The reader is asked and answers in code points, so the expected UTF-16 offsets are
            // converted with pointsIn before comparing.
            reader->textAtOffset(pointsIn(line.left(offset)), QAccessible::WordBoundary, &readStart, &readEnd);
            QVERIFY2(readStart == pointsIn(line.left(start)) && readEnd == pointsIn(line.left(end)),
                     qPrintable(QStringLiteral("offset %1: %2-%3, the whole line says %4-%5")
                                    .arg(offset).arg(readStart).arg(readEnd).arg(start).arg(end)));
        }
    }

    // A line longer than a reader takes at once is read in pieces that tile it, each found
    // from any offset in it and from its neighbours; none splits a surrogate pair or a line
    // break. Short lines, words and ranges read as they stand.
    void longLinesAreReadInPieces()
    {
        // 12287 units. Replacing units 4095 and 4096 with one pair keeps the length but puts a
        // pair across the 4096-unit mark. The first piece must then stretch to 4097 units to keep
        // the pair whole.
        QString line = largeText(3 * 4096 - 1); // its CR LF straddles the third piece's end
        line.replace(4095, 2, QStringLiteral("\U0001F600"));
        // 'short' and its CR LF are 7 code points, so the long line starts at reader offset 7;
        // 'end' after it is 3 more.
        const QString text = QStringLiteral("short\r\n") + line + QStringLiteral("\r\nend");
        m_pane->setText(text);
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(m_pane.get())->textInterface();
        QVERIFY(reader);
        int start = -1;
        int end = -1;
        QCOMPARE(reader->textAtOffset(2, QAccessible::LineBoundary, &start, &end), QStringLiteral("short\r\n"));
        // Asking at characterCount, one past the last character, still gives the last line.
        QCOMPARE(reader->textAtOffset(reader->characterCount(), QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("end"));

        QStringList pieces;
        int at = 7;
        // Stops before the final 'end' line, the 3 code points that are left.
        while (at < reader->characterCount() - 3) {
            const QString piece = reader->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
            // Each piece starts exactly where the last one ended, so the pieces tile the line with
            // no gap or overlap.
            QCOMPARE(start, at);
            QVERIFY2(piece.size() <= 4097, qPrintable(QString::number(piece.size())));
            QVERIFY(!piece.front().isLowSurrogate() && piece.front() != u'\n');
            int again = -1;
            int againEnd = -1;
            // Asking from the piece's last character returns the same piece, so a reader anywhere
            // inside it finds the same span.
            QCOMPARE(reader->textAtOffset(end - 1, QAccessible::LineBoundary, &again, &againEnd), piece);
            QCOMPARE(again, start);
            if (!pieces.isEmpty()) {
                // Stepping back from a piece's start gives the previous piece, which ends exactly
                // there.
                QCOMPARE(reader->textBeforeOffset(start, QAccessible::LineBoundary, &again, &againEnd),
                         pieces.last());
                QCOMPARE(againEnd, start);
            }
            pieces << piece;
            at = end;
        }
        // Joined, the pieces are the line and its CR LF and nothing else. Three pieces of at most
        // 4097 units cover the 12289 units.
        QCOMPARE(pieces.join(QString()), line + QStringLiteral("\r\n"));
        QCOMPARE(pieces.size(), 3);
        QCOMPARE(pieces.first().size(), 4097); // with the whole pair

        // word is a code-point offset. The one pair earlier in the text makes it one less than the
        // UTF-16 index.
        const int word = pointsIn(text.left(text.indexOf(QStringLiteral("cell 250<"))));
        QVERIFY(word > 4096 + 7); // in a later piece, after the pair
        // Asking one past a word's start, inside a later piece, still finds the whole word and its
        // start, so words are not cut at piece edges.
        QCOMPARE(reader->textAtOffset(word + 1, QAccessible::WordBoundary, &start, &end), QStringLiteral("cell"));
        QCOMPARE(start, word);
        // An end of -1 reads to the text's end, CR LF breaks included.
        QCOMPARE(reader->text(0, -1), text);
    }

    // A reader asking for the character at an offset gets the whole character the user sees
    // there, from any of its code points; lines and words after such characters end where
    // they end, and no piece of a long line starts inside one. Offsets count code points.
    void readersHearWholeCharacters()
    {
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // 5 code points
        const QString accented = QStringLiteral("e\u0301\u0323");
        QString longLine = QString(4094, u'a') + accented + QStringLiteral("bc");
        // In code points: 'a' is 0, the pair 1, CR LF 2 and 3, the family 4 to 8, and the blank 9.
        const QString text = QStringLiteral("a\U0001F600\r\n") + family + QStringLiteral(" x\r\nline after\r\n") + longLine;
        m_pane->setText(text);
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(m_pane.get())->textInterface();
        QVERIFY(reader);
        int start = -1;
        int end = -1;
        QCOMPARE(reader->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("\U0001F600"));
        QCOMPARE(start, 1);
        QCOMPARE(end, 2);
        // CR LF counts as one character, so the character after the pair is both of them.
        QCOMPARE(reader->textAfterOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("\r\n"));
        // Every code point inside the family gives back the whole family.
        for (int offset = 4; offset < 9; ++offset)
            QCOMPARE(reader->textAtOffset(offset, QAccessible::CharBoundary, &start, &end), family);
        QCOMPARE(reader->textBeforeOffset(9, QAccessible::CharBoundary, &start, &end), family);
        const int after = pointsIn(text.left(text.indexOf(QStringLiteral("line after"))));
        QCOMPARE(reader->textAtOffset(after + 3, QAccessible::LineBoundary, &start, &end), QStringLiteral("line after\r\n"));
        // 'after' begins at after + 5, and asking from inside it at after + 6 finds it whole.
        QCOMPARE(reader->textAtOffset(after + 6, QAccessible::WordBoundary, &start, &end), QStringLiteral("after"));
        QCOMPARE(start, after + 5);
        QCOMPARE(reader->textAtOffset(4, QAccessible::LineBoundary, &start, &end), family + QStringLiteral(" x\r\n"));
        // The long line's first piece takes the accented letter whole.
        const int lineStart = reader->characterCount() - int(longLine.size());
        // 4094 'a's plus the three units of the accented letter make 4097, so the piece takes the
        // letter whole rather than stopping at 4096.
        QCOMPARE(reader->textAtOffset(lineStart, QAccessible::LineBoundary, &start, &end), longLine.left(4097));
        // Starting from the first piece's end, only 'bc' is left.
        QCOMPARE(reader->textAtOffset(end, QAccessible::LineBoundary, &start, &end), QStringLiteral("bc"));
        // A caret a reader places inside a character goes to its start.
        reader->setCursorPosition(6);
        QCOMPARE(reader->cursorPosition(), 4);
        // A selection from 1 to a point inside the family is widened to the family's end. The
        // pane's selection then covers the pair, the CR LF and the whole family.
        reader->setSelection(0, 1, 6);
        QCOMPARE(m_pane->SelText(), QStringLiteral("\U0001F600\r\n") + family);
    }

    // Readers on the desktop count code points, a surrogate pair being one character, and so
    // does the pane to them, whatever the text holds: its length, the text between offsets,
    // the character, the character after and the line at every offset, and the caret and
    // selection they set and read back.
    void readersCountCodePoints_data()
    {
        QTest::addColumn<QString>("text");
        // Each row mixes pairs with line breaks, tabs or clusters. 'none' has no pair, so code
        // points and units agree there.
        QTest::newRow("emoji") << QStringLiteral("<p>a\U0001F600b</p>\r\nsecond line \U0001F600\U0001F600 end\r\nthird");
        QTest::newRow("CJK Extension B") << QStringLiteral("\U00020000\U0002A6D6x\r\ny\U00020001");
        QTest::newRow("flags") << QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA z\r\n\U0001F1EB\U0001F1F7");
        QTest::newRow("CR LF after emoji") << QStringLiteral("\U0001F600\r\n\U0001F600\r\n\r\nx");
        QTest::newRow("tab after emoji") << QStringLiteral("\U0001F600\tb\t\U0001F44D\U0001F3FD");
        QTest::newRow("joined and marked") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 e\u0301\u0323!");
        QTest::newRow("none") << QStringLiteral("plain\r\ntext");
    }
    void readersCountCodePoints()
    {
        QFETCH(QString, text);
        m_pane->setText(text);
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(m_pane.get())->textInterface();
        QVERIFY(reader);
        // By its use here, units[p] is the UTF-16 start of code point p, with one extra entry for
        // the end, so count is the number of code points.
        const std::vector<int> units = codePointStarts(text);
        const int count = int(units.size()) - 1;
        QCOMPARE(reader->characterCount(), count);
        QCOMPARE(reader->text(0, -1), text);
        const QSet<int> boundaries = characterBoundaries(text);
        int start = -1;
        int end = -1;
        for (int p = 0; p < count; ++p) {
            const QString where = QStringLiteral("at %1").arg(p);
            const int at = units[p];
            // A range of one code point reads exactly that code point, even when it is part of a
            // larger character.
            QCOMPARE(reader->text(p, p + 1), text.mid(at, units[p + 1] - at));
            // Walks outward to the nearest boundaries around the code point, because the character
            // read at p must cover the whole character the user sees.
            int charStart = at;
            while (!boundaries.contains(charStart))
                --charStart;
            int charEnd = at + 1;
            while (!boundaries.contains(charEnd))
                ++charEnd;
            QCOMPARE(reader->textAtOffset(p, QAccessible::CharBoundary, &start, &end), text.mid(charStart, charEnd - charStart));
            QVERIFY2(start == pointsIn(text.left(charStart)) && end == pointsIn(text.left(charEnd)), qPrintable(where));
            const int next = end;
            reader->textAfterOffset(p, QAccessible::CharBoundary, &start, &end);
            // There is nothing after the last character, which is reported as a start of -1.
            QVERIFY2(start == (next < count ? next : -1), qPrintable(where));

            // Line bounds in units run from just after the previous LF to just after the next, or
            // to the text's end on the last line.
            const int lineStart = at > 0 ? int(text.lastIndexOf(u'\n', at - 1)) + 1 : 0;
            const int lineBreak = int(text.indexOf(u'\n', at));
            const int lineEnd = lineBreak < 0 ? int(text.size()) : lineBreak + 1;
            QCOMPARE(reader->textAtOffset(p, QAccessible::LineBoundary, &start, &end), text.mid(lineStart, lineEnd - lineStart));
            QVERIFY2(start == pointsIn(text.left(lineStart)) && end == pointsIn(text.left(lineEnd)), qPrintable(where));

            // A caret placed on any code point of a character moves to that character's start,
            // both in the pane's units and in the reader's code points.
            reader->setCursorPosition(p);
            QCOMPARE(m_pane->SelStart(), charStart);
            QCOMPARE(reader->cursorPosition(), pointsIn(text.left(charStart)));
        }
        // count is one past the last code point, the text's end, and maps to the length in units.
        reader->setCursorPosition(count);
        QCOMPARE(m_pane->SelStart(), int(text.size()));
        QCOMPARE(reader->cursorPosition(), count);

        reader->setSelection(0, 0, count);
        QCOMPARE(m_pane->SelText(), text);
        // A selection set end to start, from the last code point back to 1. The pane may widen it
        // to whole characters, so the check is only that it contains the middle.
        reader->setSelection(0, count - 1, 1);
        QVERIFY(m_pane->SelText().contains(text.mid(units[1], units[count - 1] - units[1])));
        // Read back, the selection is the pane's own, converted to code points.
        reader->selection(0, &start, &end);
        QCOMPARE(start, pointsIn(text.left(m_pane->SelStart())));
        QCOMPARE(end, pointsIn(text.left(m_pane->SelStart() + m_pane->SelLength())));
    }

    void caretScrollsIntoView()
    {
        QString text;
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("line %1\r\n").arg(i);
        m_pane->setText(text);
        m_pane->setSelStart(m_pane->length());
        // Putting the caret at the end of 1000 lines scrolls there, so the first visible line is
        // past 900.
        QVERIFY(m_pane->firstVisibleLine() > 900);
        // Moving up to a line above the view brings it to the top.
        m_pane->setSelStart(m_pane->lineStart(500));
        QCOMPARE(m_pane->firstVisibleLine(), 500);
        QVERIFY(m_pane->caretRect().top() >= 0);
        // Up from the view's top line scrolls by one line, not by a page.
        QTest::keyClick(m_pane.get(), Qt::Key_Up);
        QCOMPARE(m_pane->firstVisibleLine(), 499);
        QCOMPARE(m_pane->GetLineFromChar(m_pane->SelStart()), 499);
    }

    void clickPlacesCaretAndShiftClickSelects()
    {
        m_pane->setText("first line\r\nsecond line");
        QStringList mouse;
        // Each handler records the button code and where the caret stood when it ran.
        connect(m_pane.get(), &RichTextPane::MouseDown, this,
                [&](int b, int, int, int) { mouse << QStringLiteral("down %1 at %2").arg(b).arg(m_pane->SelStart()); });
        connect(m_pane.get(), &RichTextPane::MouseUp, this,
                [&](int b, int, int, int) { mouse << QStringLiteral("up %1 at %2").arg(b).arg(m_pane->SelStart()); });
        const QRect line0 = m_pane->caretRect();
        // A click at x 2, one row below the first line's centre, lands at the start of the second
        // line: offset 12, after 'first line' and its CR LF.
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(2, line0.center().y() + line0.height()));
        QCOMPARE(m_pane->SelStart(), 12);
        // The caret moves between the two handlers, so MouseDown still sees 0 and MouseUp sees 12.
        // The left button reports as 1.
        QCOMPARE(mouse, QStringList({"down 1 at 0", "up 1 at 12"}));
        // Shift extends from the anchor at 12 back to the click at 0.
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, line0.center().y()));
        QCOMPARE(m_pane->SelStart(), 0);
        QCOMPARE(m_pane->SelLength(), 12);
        // A right click leaves the caret alone.
        QTest::mouseClick(m_pane->viewport(), Qt::RightButton, {}, QPoint(60, line0.center().y()));
        QCOMPARE(m_pane->SelLength(), 12);
    }

    // However the mouse falls on an emoji sequence, a flag, a letter with its accents or a
    // character outside the Basic Multilingual Plane, wrapped or not, a click, a drag and a
    // double click stop between characters the user sees as one.
    void clicksAndDragsLandBetweenCharacters_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("one row") << false;
        QTest::newRow("wrapped") << true;
    }
    void clicksAndDragsLandBetweenCharacters()
    {
        QFETCH(bool, wrap);
        // 150 * 15 wraps the twelve copies into rows, while NoWrap keeps them on one.
        m_pane->setRightMargin(wrap ? 150 * 15 : NoWrap);
        const QString text = clusterLine().repeated(12);
        m_pane->setText(text);
        const QSet<int> boundaries = characterBoundaries(text);
        // Rows are stepped by the first character's height; 6 rows are checked when wrapped.
        const QRect first = m_pane->rectAt(0);
        const int rows = wrap ? 6 : 1;
        for (int row = 0; row < rows; ++row) {
            const int y = first.center().y() + row * first.height();
            // Every pixel across the row must map to a boundary, not only the pixels that clicks
            // hit.
            for (int x = 0; x < m_pane->viewport()->width(); ++x) {
                const int offset = m_pane->offsetAt(QPoint(x, y));
                QVERIFY2(boundaries.contains(offset), qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(offset)));
            }
            for (int x = 1; x < m_pane->viewport()->width(); x += 5) {
                QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(x, y));
                QVERIFY(boundaries.contains(m_pane->SelStart()));
                // A drag 37 pixels right and half a row down must leave both ends of the selection
                // on boundaries.
                QTest::mousePress(m_pane->viewport(), Qt::LeftButton, {}, QPoint(x, y));
                QTest::mouseMove(m_pane->viewport(), QPoint(x + 37, y + first.height() / 2));
                QTest::mouseRelease(m_pane->viewport(), Qt::LeftButton, {}, QPoint(x + 37, y + first.height() / 2));
                QVERIFY(boundaries.contains(m_pane->anchor()) && boundaries.contains(m_pane->active()));
            }
        }
        // A word of letters outside the Basic Multilingual Plane is selected whole.
        m_pane->setText(QStringLiteral("x \U00020000\U00020001\U00020002 y"));
        // The text is 'x', a blank, three pairs, a blank and 'y'. Offset 4 is the start of the
        // second pair, inside the word.
        const QRect inWord = m_pane->rectAt(4);
        // A double click there selects all three pairs, never half of one.
        QTest::mouseDClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(inWord.x() + 2, inWord.center().y()));
        QCOMPARE(m_pane->SelText(), QStringLiteral("\U00020000\U00020001\U00020002"));
    }

    // Flags after an emoji or a family pair up from the first: a click anywhere on the line
    // lands at one of the boundaries and each of them can be reached.
    void clicksPairFlagsAfterAnEmoji_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSet<int>>("stops");
        const QString flags = QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAx");
        // The emoji pair is 0 to 1, the flags 2 to 5 and 6 to 9, and 'x' is 10, so the stops are
        // 0, 2, 6, 10 and 11.
        QTest::newRow("after an emoji") << QStringLiteral("\U0001F600") + flags << QSet<int>{0, 2, 6, 10, 11};
        // The family is 8 units, three pairs and two single units, so the flags start at 8.
        QTest::newRow("after a family") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") + flags
                                        << QSet<int>{0, 8, 12, 16, 17};
    }
    void clicksPairFlagsAfterAnEmoji()
    {
        QFETCH(QString, text);
        m_pane->setText(text);
        const QRect first = m_pane->rectAt(0);
        // Clicks run 10 pixels past the end of the text, so the position after 'x' is reached too.
        const int right = m_pane->rectAt(m_pane->length()).right() + 10;
        QSet<int> seen;
        for (int x = 0; x < right; ++x) {
            QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(x, first.center().y()));
            seen << m_pane->SelStart();
        }
        // The set must equal the stops: no other offset may appear, and every stop must be hit.
        QTEST(seen, "stops");
    }

    // Home and End of a wrapped row, and Up and Down between rows, stop between characters:
    // rows of emoji with skin tones, no blank among them, break only between them.
    void wrappedRowsBreakBetweenCharacters()
    {
        m_pane->setRightMargin(97 * 15);
        const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");
        // Each thumb is two pairs, four units, so every boundary between them is a multiple of 4.
        // With no blank, rows can break only there.
        m_pane->setText(thumb.repeated(300));
        m_pane->setSelStart(0);
        const QRect first = m_pane->rectAt(0);
        for (int row = 0; row < 8; ++row)
            QCOMPARE(m_pane->offsetAt(QPoint(0, first.center().y() + row * first.height())) % 4, 0);
        int rowsSeen = 0;
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(m_pane.get(), Qt::Key_End);
            QCOMPARE(m_pane->SelStart() % 4, 0);
            const int end = m_pane->SelStart();
            QTest::keyClick(m_pane.get(), Qt::Key_Home);
            QCOMPARE(m_pane->SelStart() % 4, 0);
            QVERIFY(m_pane->SelStart() < end);
            QTest::keyClick(m_pane.get(), Qt::Key_Down);
            QCOMPARE(m_pane->SelStart() % 4, 0);
            // Counts the steps where Down went past the row's end, which proves it moved to a
            // later row.
            rowsSeen += m_pane->SelStart() > end;
        }
        // All 12 steps must have moved down a row.
        QCOMPARE(rowsSeen, 12);
    }

    void wrappedLinesStillMapPositions()
    {
        m_pane->setRightMargin(100 * 15);
        QString text;
        for (int i = 0; i < 50; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        m_pane->setText(text + "\r\nnext");
        m_pane->setSelStart(0);
        // Down moves to the next row of the same wrapped line, not to 'next'.
        QTest::keyClick(m_pane.get(), Qt::Key_Down);
        QVERIFY(m_pane->SelStart() > 0);
        QCOMPARE(m_pane->GetLineFromChar(m_pane->SelStart()), 0); // still in the first line
        // Ctrl+End goes to the text's end and scrolls the caret into view.
        QTest::keyClick(m_pane.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_pane->SelStart(), m_pane->length());
        QVERIFY(m_pane->caretRect().bottom() <= m_pane->viewport()->height());
    }

    // Text far out on a line millions of characters long shows exactly as the same text
    // does at the line's start, side by side without overlapping, wrapped or not.
    void longLinesShowTheirTextAnywhere_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("one row") << false;
        QTest::newRow("wrapped") << true;
    }
    void longLinesShowTheirTextAnywhere()
    {
        QFETCH(bool, wrap);
        constexpr int Period = 32;
        const QString unit = markupUnit(Period);
        // 64 characters of any one advance span a whole number of pixels.
        const int far = Period * 64 * (wrap ? 1500 : 2800); // past 5 million characters unwrapped
        QString text;
        // The text is filled 8192 characters past far, so the far view has text after it.
        text.reserve(far + 8192);
        while (text.size() < far + 8192)
            text += unit;
        m_pane->setRightMargin(wrap ? 300 * 15 : NoWrap);
        m_pane->setText(text);
        // Colouring all of the text gives every unit the same format, so both places paint alike.
        m_pane->colorRange(0, m_pane->length(), 0x008000, false);
        m_pane->setSelStart(far / 2); // a caret in neither view
        if (wrap) {
            // A huge negative count scrolls up to the top, whatever the view showed before.
            scrollRows(-3000000);
            QCOMPARE(m_pane->rectAt(0).y(), 0);
            const QImage nearImage = viewportImage();
            // The row index of far, taken from its y over the height of its row.
            const int farRow = m_pane->rectAt(far).y() / m_pane->rectAt(far).height();
            QVERIFY2(farRow > 90000, qPrintable(QString::number(farRow)));
            // Rounded down to a multiple of the lines one notch scrolls, so scrollRows lands
            // exactly. The check below it holds when each row holds one 32-character unit.
            const int topRow = farRow - farRow % QApplication::wheelScrollLines();
            scrollRows(topRow);
            QCOMPARE(m_pane->rectAt(topRow * Period).y(), 0);
            // The top rows then show the same units as the first rows did, so the images match
            // pixel for pixel.
            QCOMPARE(viewportImage(), nearImage);
        } else {
            QScrollBar *h = m_pane->horizontalScrollBar();
            h->setValue(0);
            const int distance = m_pane->rectAt(far).x() - m_pane->rectAt(0).x();
            // 1 << 25 is 33554432 pixels.
            QVERIFY(distance > (1 << 25)); // beyond what one shaped run of text can place
            const QImage nearImage = viewportImage();
            // Setting the bar to distance puts far at the view's left edge, where offset 0 was
            // before.
            h->setValue(distance);
            QCOMPARE(h->value(), distance);
            // Leave out the margin, where the far view shows the text before.
            const QRect compared(8, 0, nearImage.width() - 8, nearImage.height());
            QCOMPARE(viewportImage().copy(compared), nearImage.copy(compared));
        }
    }

    // A long line that is edited follows the edits piece by piece; every position must
    // stay where a line laid out afresh from the same text puts it.
    void editedLongLinesMatchAFreshLayout_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("one row") << false;
        QTest::newRow("wrapped") << true;
    }
    void editedLongLinesMatchAFreshLayout()
    {
        QFETCH(bool, wrap);
        const int margin = wrap ? 350 * 15 : NoWrap;
        m_pane->setRightMargin(margin);
        m_pane->setText(QStringLiteral("first line\r\n") + variedLine(20000) + QStringLiteral("\r\nlast line"));
        const int line = 1;
        // A second pane of the same size and margin, laid out from scratch at each comparison.
        RichTextPane fresh;
        fresh.resize(m_pane->size());
        fresh.setRightMargin(margin);

        auto compare = [&](const char *step) {
            // Copying through TextRTF carries formats as well as text, so colour and bold edits
            // reach the fresh layout too.
            fresh.setTextRTF(m_pane->TextRTF());
            const int start = m_pane->lineStart(line);
            // Minus 2 for the CR LF that ends the line, so length counts only the line's
            // characters.
            const int length = m_pane->lineStart(line + 1) - 2 - start;
            // Columns on either side of 256, 512 and 1024, plus both ends and every 97th column.
            QList<int> columns{0, 1, 255, 256, 257, 511, 512, 513, 1023, 1024, 1025, length - 1, length};
            for (int column = 7; column < length; column += 97)
                columns << column;
            for (int column : std::as_const(columns)) {
                // Clamped so the fixed columns stay inside the line if it is shorter than they
                // are.
                const int offset = start + std::clamp(column, 0, length);
                if (inLine(*m_pane, offset) != inLine(fresh, offset))
                    QFAIL(qPrintable(QStringLiteral("%1: column %2 of %3 at %4,%5, afresh at %6,%7")
                                         .arg(step).arg(column).arg(length)
                                         .arg(inLine(*m_pane, offset).x()).arg(inLine(*m_pane, offset).y())
                                         .arg(inLine(fresh, offset).x()).arg(inLine(fresh, offset).y())));
            }
        };
        auto at = [&](int column) { return m_pane->lineStart(line) + column; };

        compare("laid out");
        // replaceRange takes a position and a count of characters to replace; a count of 0
        // inserts.
        m_pane->replaceRange(at(0), 0, u"xyz ", 0);
        compare("insert at the start");
        m_pane->replaceRange(at(5000), 0, u"\tinserted words ", 0);
        compare("insert inside");
        m_pane->replaceRange(at(7000), 1500, u"", 0);
        compare("delete across pieces");
        m_pane->replaceRange(at(12000), 0, variedLine(3000), 0);
        compare("insert more than a piece");
        m_pane->colorRange(at(100), 800, 0x0000FF, true);
        compare("bold range");
        // Puts the caret at the line's end, just before its CR LF.
        m_pane->setSelStart(at(m_pane->lineStart(line + 1) - 2 - m_pane->lineStart(line)));
        QTest::keyClicks(m_pane.get(), "<b>typed at the end</b>");
        compare("typed at the end");
        // Forty replacements of 3 characters by 2, 50 apart, each shortening the line by one.
        for (int i = 0; i < 40; ++i)
            m_pane->replaceRange(at(300 + 50 * i), 3, u"ab", 0);
        compare("many small edits");
        // Deletes from column 1500 to 200 before the end, leaving a line of 1700 characters.
        m_pane->replaceRange(at(1500), m_pane->lineStart(line + 1) - 2 - at(1500) - 200, u"", 0);
        compare("shrunk to a short line");
    }

    void tabsOnALongLineStopWhereTheLinesStopsAre()
    {
        QString text;
        // Each link is followed by 0 to 6 'w's depending on the length so far, so tabs fall at
        // varied x.
        while (text.size() < 20000)
            text += QStringLiteral("<a href=\"x\">link</a>") + QString(text.size() % 7, u'w') + u'\t';
        m_pane->setText(text);
        // Tab stops every half inch of logical resolution, which is 48 pixels at 96 dots per inch.
        const qreal tabStop = m_pane->logicalDpiX() / 2.0;
        int tabs = 0;
        for (int i = int(text.indexOf(u'\t')); i >= 0; i = int(text.indexOf(u'\t', i + 1))) {
            const int x = inLine(*m_pane, i + 1).x();
            // fmod must be exactly 0, so the x after a tab sits on a whole number of stops.
            QVERIFY2(std::fmod(x, tabStop) == 0, qPrintable(QStringLiteral("after the Tab at %1: %2").arg(i).arg(x)));
            // x must increase across the tab, so a tab never adds zero width.
            QVERIFY(x > inLine(*m_pane, i).x());
            ++tabs;
        }
        QVERIFY(tabs > 500);
    }

    // Text being composed shows in its line as if typed, and goes again when cancelled.
    void composedTextShowsInItsLine()
    {
        m_pane->clearFocus(); // no blinking caret in the pictures
        // The expected picture, with 'xyz' as if typed between 'ab' and 'cd'.
        m_pane->setText("<p>abxyzcd</p>");
        const QImage typed = viewportImage();
        m_pane->setText("<p>abcd</p>");
        // Offset 5 is after '<p>ab'.
        m_pane->setSelStart(5);
        const QImage before = viewportImage();
        QInputMethodEvent composing(QStringLiteral("xyz"), {});
        QApplication::sendEvent(m_pane.get(), &composing);
        QCOMPARE(viewportImage(), typed);
        // An empty preedit ends the composition with nothing committed.
        QInputMethodEvent cancelled(QString(), {});
        QApplication::sendEvent(m_pane.get(), &cancelled);
        QCOMPARE(viewportImage(), before);
    }

    // Caret keys, clicks and selections reach every part of a long line.
    void keysAndClicksReachAllOfALongLine_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("one row") << false;
        QTest::newRow("wrapped") << true;
    }
    void keysAndClicksReachAllOfALongLine()
    {
        QFETCH(bool, wrap);
        m_pane->setRightMargin(wrap ? 300 * 15 : NoWrap);
        // A million characters. The line starts at 7, after 'above' and its CR LF.
        const QString line = variedLine(1000000);
        m_pane->setText(QStringLiteral("above\r\n") + line + QStringLiteral("\r\nbelow"));
        const int start = 7;
        const int end = start + int(line.size());

        // Unwrapped, the horizontal bar shows and reaches the line's end.
        QScrollBar *h = m_pane->horizontalScrollBar();
        // Unwrapped, the bar must show; wrapped, it must not.
        QTRY_COMPARE(h->isVisible(), !wrap);
        const QRect view = m_pane->viewport()->rect();
        if (!wrap) {
            // Once painted, the line's measured width sets the bar's range.
            QTRY_VERIFY((h->setValue(h->maximum()), m_pane->viewport()->rect().contains(m_pane->rectAt(end))));
        }

        m_pane->setSelStart(start);
        // Wrapped, Ctrl+End goes to the text's end past 'below'; unwrapped, End goes to the line's
        // end.
        QTest::keyClick(m_pane.get(), wrap ? Qt::Key_End : Qt::Key_End, wrap ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(m_pane->SelStart(), wrap ? m_pane->length() : end);
        QVERIFY(view.contains(m_pane->caretRect()));

        // Offsets around 512 and deep in the line, plus both ends.
        for (int offset : {start, start + 511, start + 512, start + 300001, end - 1, end}) {
            m_pane->setSelStart(offset);
            const QRect caret = m_pane->caretRect();
            QVERIFY2(view.contains(caret), qPrintable(QString::number(offset)));
            // The caret's own left edge, at its row's middle, maps back to its offset.
            QCOMPARE(m_pane->offsetAt(QPoint(caret.x(), caret.center().y())), offset);
            // Moving away and back makes the view scroll to the offset again before the click.
            m_pane->setSelStart(offset == start ? end : start);
            m_pane->setSelStart(offset);
            const QRect again = m_pane->caretRect();
            QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(again.x(), again.center().y()));
            QCOMPARE(m_pane->SelStart(), offset);
        }

        // A selection from the end of the line back to its start, then across the break below.
        m_pane->setSelStart(end);
        // Ctrl+Shift+Home from the line's end selects back to the text's start, so the length
        // equals end.
        QTest::keyClick(m_pane.get(), Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(m_pane->SelLength(), end);
        m_pane->setSelStart(start + 300000);
        QTest::keyClick(m_pane.get(), Qt::Key_Right);
        QCOMPARE(m_pane->SelStart(), start + 300001);
        // Two Shift+Right presses from 300001 select two characters.
        QTest::keyClick(m_pane.get(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(m_pane.get(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(m_pane->SelText(), line.mid(300001, 2));
        const QRect selected = m_pane->rectAt(start + 300001);
        const QColor highlight = m_pane->palette().color(QPalette::Highlight);
        // The first selected character, 300000 characters into the line, is painted in the
        // palette's highlight colour.
        QCOMPARE(viewportImage().pixelColor(selected.x() + 2, selected.y() + 1), highlight);
    }

    // Up, Down, Page Up and Page Down remember the column they started from until any
    // other move, click, edit or selection; each row is a script of steps.
    void verticalMovesRememberTheColumnOfTheirOwnRun_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected"); // the text, with [ ] around the selection
        // Four lines of six letters. The pane's text is turned back to LF before comparing, so
        // rows are written with LF.
        const QString four = QStringLiteral("abcdef\nabcdef\nabcdef\nabcdef");
        QTest::newRow("click, then down") << four << "right*4 down type:1 click:2:0 down type:3"
                                          << "abcdef\nabcd1ef\nabcdef\n3[]abcdef";
        QTest::newRow("typing, then down") << four << "right*4 down type:1 down type:2"
                                           << "abcdef\nabcd1ef\nabcde2[]f\nabcdef";
        // End sets the column to 3 on 'abc', so the next Down lands at column 3 rather than 1.
        QTest::newRow("end, then down") << QStringLiteral("abcdef\nabc\nabcdef") << "right down end down type:x"
                                        << "abcdef\nabc\nabcx[]def";
        QTest::newRow("left, then down") << four << "right*4 down left down type:x"
                                         << "abcdef\nabcdef\nabcx[]def\nabcdef";
        // Down passes through 'ab' at its end and returns to column 5 on the line after.
        QTest::newRow("a short line keeps the column") << QStringLiteral("abcdef\nab\nabcdef")
                                                       << "right*5 down down type:x" << "abcdef\nab\nabcdex[]f";
        QTest::newRow("back up to the column") << four << "right*5 down down up up type:x"
                                               << "abcdex[]f\nabcdef\nabcdef\nabcdef";
        QTest::newRow("shift+down from a click") << four << "right*4 down click:0:2 shift+down shift+down"
                                                 << "ab[cdef\nabcdef\nab]cdef\nabcdef";
        QTest::newRow("shift+up after a selection") << four << "right*5 down down shift+left*3 shift+up"
                                                    << "abcdef\nab[cdef\nabcde]f\nabcdef";
        const QString page = QStringList(60, QStringLiteral("abcdef")).join(u'\n');
        QTest::newRow("page down after a click") << page << "right*4 down click:0:1 pagedown pageup type:x"
                                                 << QStringLiteral("ax[]bcdef") + page.mid(6);
    }
    void verticalMovesRememberTheColumnOfTheirOwnRun()
    {
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        m_pane->setText(text);
        m_pane->setSelStart(0);
        const QHash<QString, Qt::Key> keys{{"right", Qt::Key_Right}, {"left", Qt::Key_Left}, {"up", Qt::Key_Up},
                                           {"down", Qt::Key_Down}, {"end", Qt::Key_End},
                                           {"pagedown", Qt::Key_PageDown}, {"pageup", Qt::Key_PageUp}};
        // Steps are 'type:' with text to type, 'click:line:column' to click there, or a key name
        // with an optional 'shift+' and '*count'.
        for (const QString &step : steps.split(u' ')) {
            if (step.startsWith(QLatin1String("type:"))) {
                QTest::keyClicks(m_pane.get(), step.mid(5));
            } else if (step.startsWith(QLatin1String("click:"))) {
                const QStringList at = step.split(u':');
                const QRect place = m_pane->rectAt(m_pane->lineStart(at[1].toInt()) + at[2].toInt());
                QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(place.x(), place.center().y()));
            } else {
                QStringList parts = step.split(u'*');
                QString name = parts[0];
                const bool shift = name.startsWith(QLatin1String("shift+"));
                if (shift)
                    name = name.mid(6);
                QVERIFY2(keys.contains(name), qPrintable(step));
                for (int i = 0; i < (parts.size() > 1 ? parts[1].toInt() : 1); ++i)
                    QTest::keyClick(m_pane.get(), keys[name], shift ? Qt::ShiftModifier : Qt::NoModifier);
            }
        }
        QString shown = m_pane->Text();
        // The closing mark goes in first so that inserting '[' does not move the offset it needs.
        // Both use the pane's offsets before CR LF becomes LF.
        shown.insert(m_pane->SelStart() + m_pane->SelLength(), u']');
        shown.insert(m_pane->SelStart(), u'[');
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(shown, expected);
    }

    // A key repaints the lines it changed and the lines the caret left and reached (from
    // there down when lines move, all of the view once it scrolls), and the screen then shows
    // what painting the whole view afresh shows: nothing stale is left.
    void keysRepaintTheirLinesAndLeaveNothingStale_data()
    {
        QTest::addColumn<int>("line"); // the caret's line
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("firstLine"); // the lines a repaint may touch; -1: any
        QTest::addColumn<int>("lastLine");  // -1: down to the bottom of the view
        QTest::newRow("typed character") << 3 << 5 << int(Qt::Key_X) << 0 << 3 << 3;
        QTest::newRow("typed character, view scrolled down") << 60 << 5 << int(Qt::Key_X) << 0 << 60 << 60;
        QTest::newRow("caret moved right") << 3 << 5 << int(Qt::Key_Right) << 0 << 3 << 3;
        QTest::newRow("caret moved down") << 3 << 5 << int(Qt::Key_Down) << 0 << 3 << 4;
        QTest::newRow("selection extended down") << 3 << 5 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 3 << 4;
        QTest::newRow("line broken") << 3 << 5 << int(Qt::Key_Return) << 0 << 3 << -1;
        QTest::newRow("line break removed") << 4 << 0 << int(Qt::Key_Backspace) << 0 << 3 << -1;
        QTest::newRow("view scrolled") << 3 << 5 << int(Qt::Key_End) << int(Qt::ControlModifier) << -1 << -1;
    }
    void keysRepaintTheirLinesAndLeaveNothingStale()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, firstLine);
        QFETCH(int, lastLine);
        // A caret that stays on, so that the screen and a fresh paint show the same caret.
        const int flash = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        // The guard restores the flash time even when a check fails and the test returns early.
        const auto restore = qScopeGuard([flash] { QApplication::setCursorFlashTime(flash); });
        // Wide enough that two lines joined need no horizontal bar, which would resize the view.
        m_pane->resize(700, 300);
        QString text;
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("<p>line %1 of a page</p>\r\n").arg(i);
        m_pane->setText(text);
        m_pane->setSelStart(m_pane->lineStart(line) + column);
        // Focus is set again after setText and awaited, so the focus repaint is over before
        // logging starts.
        m_pane->SetFocus();
        QTRY_VERIFY(m_pane->hasFocus());
        // Flushes the repaints that setup asked for, so the log holds only what the key causes.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();

        struct PaintLog : QObject
        {
            QRegion painted;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent *>(event)->region();
                return false;
            }
        } log;
        // top and bottom are measured before the key, in viewport pixels. -1 widens them to the
        // whole view.
        const int top = firstLine < 0 ? 0 : m_pane->rectAt(m_pane->lineStart(firstLine)).top();
        const int bottom = lastLine < 0 ? m_pane->viewport()->height()
                                        : m_pane->rectAt(m_pane->lineStart(lastLine)).bottom();
        m_pane->viewport()->installEventFilter(&log);
        QTest::keyClick(m_pane.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        m_pane->viewport()->removeEventFilter(&log);

        QVERIFY(!log.painted.isEmpty());
        // The allowed band reaches 2 pixels above the first line and 3 below the last.
        const QRect allowed(0, top - 2, m_pane->viewport()->width(), bottom - top + 5);
        QVERIFY2((log.painted - allowed).isEmpty(),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4, lines %5 to %6 are %7 to %8")
                                .arg(log.painted.boundingRect().x()).arg(log.painted.boundingRect().y())
                                .arg(log.painted.boundingRect().width()).arg(log.painted.boundingRect().height())
                                .arg(firstLine).arg(lastLine).arg(top).arg(bottom)));
        const QRect view(m_pane->viewport()->mapTo(m_pane.get(), QPoint()), m_pane->viewport()->size());
        // grabWindow reads what the screen holds, built up from partial repaints, while
        // viewportImage paints afresh. The two must match.
        const QImage shown = m_pane->screen()->grabWindow(m_pane->winId(), view.x(), view.y(), view.width(),
                                                          view.height()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage afresh = viewportImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), afresh.size());
        QVERIFY(shown == afresh);
    }

    // A second pane on the same box, opened on text already there: edits, line breaks and
    // selections made in the first lay out and paint in the second as in the first, and the
    // first goes on once the second has gone.
    void twoPanesOfOneBoxShowTheSame()
    {
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("<p>line %1 of a page</p>\r\n").arg(i);
        m_pane->setText(text);
        m_pane->move(0, 0);
        // Built on m_pane's document, so both panes show one text.
        auto second = std::make_unique<RichTextPane>(m_pane->document());
        // Placed right of the first pane with a 20 pixel gap, so both are on screen.
        second->setGeometry(m_pane->geometry().translated(m_pane->frameGeometry().width() + 20, 0));
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        // The first pane takes back the activation the second took when shown, so keys go to it.
        m_pane->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        m_pane->setSelStart(m_pane->lineStart(3) + 5);

        auto compare = [&](const char *step) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
            for (int line = 0; line < m_pane->lineCount(); ++line) {
                const int start = m_pane->lineStart(line);
                // A line ends before its CR LF, or at the text's end for the last line.
                const int end = line + 1 < m_pane->lineCount() ? m_pane->lineStart(line + 1) - 2 : m_pane->length();
                for (int offset : {start, (start + end) / 2, end})
                    QVERIFY2(second->rectAt(offset) == m_pane->rectAt(offset),
                             qPrintable(QStringLiteral("%1: offset %2").arg(step).arg(offset)));
            }
            QWidget *view = second->viewport();
            const QPoint at = view->mapTo(second.get(), QPoint());
            // The second pane's screen must match a fresh paint of it, so it has repainted
            // everything the first pane's edits changed.
            const QImage shown = second->screen()->grabWindow(second->winId(), at.x(), at.y(), view->width(),
                                                              view->height()).toImage();
            QVERIFY2(shown.convertToFormat(QImage::Format_RGB32)
                         == view->grab().toImage().convertToFormat(QImage::Format_RGB32), step);
        };
        compare("opened");
        QTest::keyClicks(m_pane.get(), "abc");
        compare("typed");
        QTest::keyClick(m_pane.get(), Qt::Key_Return);
        compare("line broken");
        QTest::keyClick(m_pane.get(), Qt::Key_Backspace);
        compare("line joined");
        QTest::keyClick(m_pane.get(), Qt::Key_Down, Qt::ShiftModifier);
        compare("selected");
        m_pane->setSelText(QStringLiteral("two\r\nnew lines\r\n"));
        compare("replaced");
        m_pane->colorRange(0, m_pane->lineStart(2), 0x0000FF, true);
        compare("coloured");
        m_pane->setRightMargin(150 * 15);
        compare("wrapped");

        // Destroying the second pane must leave the shared document working in the first.
        second.reset();
        QTest::keyClicks(m_pane.get(), "xyz");
        QCOMPARE(m_pane->textRange(m_pane->SelStart() - 3, 3), QStringLiteral("xyz"));
    }

    // An idle pane repaints nothing but its blinking caret.
    void caretBlinkRepaintsOnlyTheCaret()
    {
        if (QApplication::styleHints()->cursorFlashTime() <= 0)
            QSKIP("the caret does not blink here");
        QString text;
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("<p>line %1 of a page</p>\r\n").arg(i);
        m_pane->setText(text);
        m_pane->setSelStart(m_pane->lineStart(3) + 5);
        struct PaintLog : QObject
        {
            QList<QRect> rects;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    rects << static_cast<QPaintEvent *>(event)->rect();
                return false;
            }
        } log;
        QTRY_VERIFY(m_pane->isVisible());
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents(); // what the text and caret moves asked for is painted now
        m_pane->viewport()->installEventFilter(&log);
        // Waits for at least two paints, a blink on and off, within PatienceMs.
        QTRY_VERIFY_WITH_TIMEOUT(log.rects.size() >= 2, PatienceMs);
        // The caret rectangle, widened by 2 pixels on each side, is all a blink may repaint.
        const QRect caret = m_pane->caretRect().adjusted(-2, 0, 2, 0);
        for (const QRect &rect : std::as_const(log.rects))
            QVERIFY2(caret.contains(rect), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y())
                                                          .arg(rect.width()).arg(rect.height())));
    }
};

// Creates the QApplication the widgets need and runs every private slot, with init and cleanup
// around each.
QTEST_MAIN(TstRichTextPane)
#include "tst_richtextpane.moc"
