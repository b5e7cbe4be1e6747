/*
 * Tests a RichTextPane widget by sending it real Qt key, mouse, input-method, clipboard and
 * drag-drop events, then checking its text, caret, selection, per-character formats, scroll
 * position and the signals it raises. Before each test, init builds a fresh 400x300 pane, shows
 * it, focuses it and waits for its window to become active, and cleanup destroys it. The record
 * helper turns the key and change signals into short strings in m_events, so a test can compare
 * the exact order the handlers ran in. Tests that need a handler to alter or cancel keys connect
 * their own lambdas to the same signals.
 */
#include "platform/richtextpane.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

// The pane driven through real key, mouse, input-method and drop events.
class TstRichTextPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<RichTextPane> m_pane;
    // Filled only after record() is called, one string per signal in emission order.
    QStringList m_events;

    void record()
    {
        // Each lambda prints k.code as it stands when that signal reaches it.
        connect(m_pane.get(), &RichTextPane::KeyDown, this,
                [this](PaneKey &k) { m_events << QStringLiteral("down %1").arg(k.code); });
        connect(m_pane.get(), &RichTextPane::KeyPress, this,
                [this](PaneKey &k) { m_events << QStringLiteral("press %1").arg(k.code); });
        connect(m_pane.get(), &RichTextPane::KeyUp, this,
                [this](PaneKey &k) { m_events << QStringLiteral("up %1").arg(k.code); });
        // Change carries no arguments, so it is logged as the bare word.
        connect(m_pane.get(), &RichTextPane::Change, this, [this] { m_events << QStringLiteral("change"); });
    }

private slots:
    void init()
    {
        m_pane = std::make_unique<RichTextPane>();
        m_pane->resize(400, 300);
        m_pane->show();
        m_pane->activateWindow();
        m_pane->SetFocus();
        // Waits until the window is active so the focus set above is in place before any test
        // sends input; QVERIFY fails init if it never is.
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        // Cleared after setup so signals raised by showing or focusing never appear in a test's
        // expected list.
        m_events.clear();
    }
    void cleanup() { m_pane.reset(); }

    void typedKeysRunTheHandlersInOrder()
    {
        record();
        QTest::keyClick(m_pane.get(), Qt::Key_A);
        // Key A gives 65 to KeyDown and KeyUp but 97, the character 'a', to KeyPress, and the text
        // change lands between press and up.
        QCOMPARE(m_events, QStringList({"down 65", "press 97", "change", "up 65"}));
        QTest::keyClick(m_pane.get(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(m_pane.get(), "b<");
        // Shift+Return inserts a CRLF pair, so 'a', '\r', '\n', 'b', '<' make five characters with
        // the caret after the last.
        QCOMPARE(m_pane->Text(), QStringLiteral("a\r\nb<"));
        QCOMPARE(m_pane->SelStart(), 5);
        QTest::keyClick(m_pane.get(), Qt::Key_Left);
        QTest::keyClick(m_pane.get(), Qt::Key_Left);
        // Two Left presses move the caret from 5 to 3, just after the '\n'; Backspace then removes
        // both '\r' and '\n'.
        QTest::keyClick(m_pane.get(), Qt::Key_Backspace);
        QCOMPARE(m_pane->Text(), QStringLiteral("ab<"));
        QCOMPARE(m_pane->SelStart(), 1);
    }

    void handlersCanDropKeysAndCharacters()
    {
        m_pane->setText("abc");
        m_pane->setSelStart(1);
        connect(m_pane.get(), &RichTextPane::KeyDown, this, [](PaneKey &k) {
            // Zeroing the code in KeyDown cancels the key, so this Delete at position 1 leaves 'b'
            // in place.
            if (k.code == 46) // Delete
                k.code = 0;
        });
        connect(m_pane.get(), &RichTextPane::KeyPress, this, [](PaneKey &k) {
            // Zeroing in KeyPress drops the character, and changing it substitutes another, so
            // typing "xy" at 1 inserts only 'Y'.
            if (k.code == 'x')
                k.code = 0;
            else if (k.code == 'y')
                k.code = 'Y';
        });
        QTest::keyClick(m_pane.get(), Qt::Key_Delete);
        QTest::keyClicks(m_pane.get(), "xy");
        QCOMPARE(m_pane->Text(), QStringLiteral("aYbc"));
    }

    void typedTextTakesTheInsertFormat()
    {
        m_pane->setText("<b>");
        // The existing "<b>" is green and not bold; the caret's insert format set below differs
        // from it.
        m_pane->colorRange(0, 3, 0x008000, false);
        m_pane->setSelStart(3);
        m_pane->setSelColor(0x0000FF);
        m_pane->setSelBold(true);
        QTest::keyClicks(m_pane.get(), "hi");
        // Typed characters at 3 and 4 take the blue bold insert format rather than the format of
        // the '>' before them, which stays green.
        QCOMPARE(m_pane->formatAt(3), CharFormat::pack(0x0000FF, true));
        QCOMPARE(m_pane->formatAt(4), CharFormat::pack(0x0000FF, true));
        QCOMPARE(m_pane->formatAt(2), CharFormat::pack(0x008000, false));
    }

    void deletingAcrossALineBreakTakesBothCharacters()
    {
        m_pane->setText("a\r\nb");
        m_pane->setSelStart(1);
        // The caret at 1 sits just before "\r\n", so one Delete removes both characters.
        QTest::keyClick(m_pane.get(), Qt::Key_Delete);
        QCOMPARE(m_pane->Text(), QStringLiteral("ab"));
        m_pane->setText("a\r\nb");
        m_pane->setSelStart(3);
        // The caret at 3 sits just after "\r\n", so one Backspace removes both characters.
        QTest::keyClick(m_pane.get(), Qt::Key_Backspace);
        QCOMPARE(m_pane->Text(), QStringLiteral("ab"));
    }

    void inputMethodTextPassesTheKeyHandlers()
    {
        record();
        QInputMethodEvent preedit(QStringLiteral("e"), {});
        QApplication::sendEvent(m_pane.get(), &preedit);
        // A preedit string is only composition and changes no text.
        QCOMPARE(m_pane->Text(), QString());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("\u00e9\u00a0"));
        QApplication::sendEvent(m_pane.get(), &commit);
        QCOMPARE(m_pane->Text(), QStringLiteral("\u00e9\u00a0"));
        // A commit first raises KeyDown with code 229, then passes each committed character
        // through KeyPress by code point: 233 and 160.
        QCOMPARE(m_events.first(), QStringLiteral("down 229"));
        QVERIFY(m_events.contains(QStringLiteral("press 233")));
        QVERIFY(m_events.contains(QStringLiteral("press 160")));
    }

    void pastesAndDropsGoThroughOneRoute()
    {
        QStringList pasted;
        // With a handler connected, Ctrl+V, Shift+Insert and drops each hand their text here and
        // the pane inserts nothing itself.
        connect(m_pane.get(), &RichTextPane::pasteRequested, this,
                [&](const QString &text) { pasted << text; });
        QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
        QTest::keyClick(m_pane.get(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(m_pane.get(), Qt::Key_Insert, Qt::ShiftModifier);

        QMimeData mime;
        mime.setText(QStringLiteral("dropped"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The drag enters the viewport before the drop, in the order a real drag delivers them.
        QApplication::sendEvent(m_pane->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pane->viewport(), &drop);
        QCOMPARE(pasted, QStringList({"one\ntwo", "one\ntwo", "dropped"}));
        QCOMPARE(m_pane->Text(), QString()); // the handler decides what to insert
    }

    void pasteWithoutHandlerInsertsNormalisedText()
    {
        QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
        QTest::keyClick(m_pane.get(), Qt::Key_V, Qt::ControlModifier);
        // With no handler, the pane inserts the text itself and turns each LF into CRLF.
        QCOMPARE(m_pane->Text(), QStringLiteral("one\r\ntwo"));
    }

    void rewritesHoldTheEventsUntilTheEnd()
    {
        m_pane->setText("<a><b><c>");
        QSignalSpy sel(m_pane.get(), &RichTextPane::SelChange);
        QSignalSpy change(m_pane.get(), &RichTextPane::Change);
        // Between beginRewrite and endRewrite, selection moves, colour changes and a text
        // replacement raise no signals.
        m_pane->beginRewrite();
        for (int i = 0; i < 9; ++i) {
            m_pane->setSelStart(i);
            m_pane->setSelLength(1);
            m_pane->setSelColor(0xFF);
        }
        m_pane->setSelStart(0);
        m_pane->setSelText("x");
        QCOMPARE(sel.count(), 0);
        QCOMPARE(change.count(), 0);
        // The pane keeps focus through the rewrite.
        QVERIFY(m_pane->hasFocus());
        m_pane->endRewrite();
        // endRewrite emits each held signal once, however many changes were made.
        QCOMPARE(sel.count(), 1);
        QCOMPARE(change.count(), 1);
    }

    void colourChangesAreNotTextChanges()
    {
        m_pane->setText("abc");
        QSignalSpy change(m_pane.get(), &RichTextPane::Change);
        // colorRange and setSelColor change formats only, so neither raises Change.
        m_pane->colorRange(0, 3, 0xFF, true);
        m_pane->setSelStart(0);
        m_pane->setSelLength(2);
        m_pane->setSelColor(0xFF00);
        QCOMPARE(change.count(), 0);
    }

    void caretScrollsIntoView()
    {
        QString text;
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("line %1\r\n").arg(i);
        m_pane->setText(text);
        // Putting the caret at the very end scrolls the last of the 1000 lines into view.
        m_pane->setSelStart(m_pane->length());
        QVERIFY(m_pane->firstVisibleLine() > 900);
        // Moving up to a line above the view brings it to the top.
        m_pane->setSelStart(m_pane->lineStart(500));
        // A caret moved above the view scrolls its line to the top rather than to the middle.
        QCOMPARE(m_pane->firstVisibleLine(), 500);
        QVERIFY(m_pane->caretRect().top() >= 0);
        QTest::keyClick(m_pane.get(), Qt::Key_Up);
        // Up from the top visible line scrolls by exactly one line and moves the caret with it.
        QCOMPARE(m_pane->firstVisibleLine(), 499);
        QCOMPARE(m_pane->GetLineFromChar(m_pane->SelStart()), 499);
    }

    void clickPlacesCaretAndShiftClickSelects()
    {
        m_pane->setText("first line\r\nsecond line");
        QStringList mouse;
        // MouseDown logs SelStart before the click moves the caret, MouseUp after; button 1 is the
        // left button.
        connect(m_pane.get(), &RichTextPane::MouseDown, this,
                [&](int b, int, int, int) { mouse << QStringLiteral("down %1 at %2").arg(b).arg(m_pane->SelStart()); });
        connect(m_pane.get(), &RichTextPane::MouseUp, this,
                [&](int b, int, int, int) { mouse << QStringLiteral("up %1 at %2").arg(b).arg(m_pane->SelStart()); });
        const QRect line0 = m_pane->caretRect();
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(2, line0.center().y() + line0.height()));
        QCOMPARE(m_pane->SelStart(), 12);
        QCOMPARE(mouse, QStringList({"down 1 at 0", "up 1 at 12"}));
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, line0.center().y()));
        QCOMPARE(m_pane->SelStart(), 0);
        QCOMPARE(m_pane->SelLength(), 12);
        // A right click leaves the caret alone.
        QTest::mouseClick(m_pane->viewport(), Qt::RightButton, {}, QPoint(60, line0.center().y()));
        QCOMPARE(m_pane->SelLength(), 12);
    }

    void wrappedLinesStillMapPositions()
    {
        // A right margin of 1500 makes the 50-word first line wrap onto several rows.
        m_pane->setRightMargin(100 * 15);
        QString text;
        for (int i = 0; i < 50; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        m_pane->setText(text + "\r\nnext");
        m_pane->setSelStart(0);
        QTest::keyClick(m_pane.get(), Qt::Key_Down);
        QVERIFY(m_pane->SelStart() > 0);
        QCOMPARE(m_pane->GetLineFromChar(m_pane->SelStart()), 0); // still in the first line
        QTest::keyClick(m_pane.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_pane->SelStart(), m_pane->length());
        // Ctrl+End reaches the end of the text and keeps the caret inside the viewport.
        QVERIFY(m_pane->caretRect().bottom() <= m_pane->viewport()->height());
    }
};

QTEST_MAIN(TstRichTextPane)
#include "tst_richtextpane.moc"
