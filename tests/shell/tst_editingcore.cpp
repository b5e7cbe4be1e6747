/*
 * Drives the editor through a running main window and real key and mouse events, and checks undo
 * and redo, insertion commands, clipboard keys, caret motion over characters of several code
 * units, Backspace, and the colouring of typed text. init starts a window, gives its six colours
 * the values 1 to 6 and focuses the document; cleanup stops it after every test and every data
 * row. Each case either sets text through m_pane or writes a file into a temporary directory and
 * opens it. It then acts through window methods, menu actions or QTest events. It compares Text(),
 * the selection, the colours() and bolds() strings, or the saved bytes. Each data-driven test has
 * a _data method that declares columns and rows, and the test QFETCHes them and QTESTs against the
 * expected columns by name.
 */
#include "support/runningmainwindow.h"

#include "editor/documentwindow.h"
#include "textengine/richtextpane.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Undo and redo, insertion at the caret and typing, driven through the running main window
// and real key events on the editing pane.
class TstEditingCore : public QObject, MainWindowCases
{
    Q_OBJECT

    // Colours of the main window, each distinct, as digits in the expectations below.
    static ColorValue digit(int d) { return ColorValue(d); }
    // Returns one digit per code unit of the pane: that unit's colour modulo 10. With init's
    // colours 1 to 6, each colour reads as its own digit and plain text reads 0, so "<b>x" after
    // Smartcolor reads "5550".
    QString colours() const
    {
        QString out;
        for (int i = 0; i < m_pane->length(); ++i)
            out += QChar(u'0' + int(CharFormat::color(m_pane->formatAt(i)) % 10));
        return out;
    }
    // Returns one character per code unit, B where bold and a dot otherwise, aligned index for
    // index with colours(). The server-block rows, such as "<% x %>", expect all B.
    QString bolds() const
    {
        QString out;
        for (int i = 0; i < m_pane->length(); ++i)
            out += CharFormat::bold(m_pane->formatAt(i)) ? u'B' : u'.';
        return out;
    }
    // Settings singleton through which the AutoTab value is written before the cases that depend
    // on it.
    static SettingsStore &store() { return SettingsStore::instance(); }

private slots:
    void init()
    {
        // Each test, and each data row, gets its own main window. The cases then use m_window,
        // m_doc and m_pane, and cleanup stops the window again.
        startMainWindow();
        // Distinct values 1 to 6 make each colour one digit in colours(). The expectations read 5
        // for tags such as <b>, 1 for a table tag, 4 for comments and script bodies, and 6 for
        // server blocks.
        m_window->Color1 = 1;
        m_window->Color2 = 2;
        m_window->Color3 = 3;
        m_window->Color4 = 4;
        m_window->Color5 = 5;
        m_window->Color6 = 6;
        // Key events go to the pane, so a case cannot proceed unless the document has focus.
        QVERIFY(focusDocument());
    }
    void cleanup() { stopMainWindow(); }

    // Laying the window out again (a resize, a word-wrap change) keeps the selection.
    void resizingKeepsTheSelection()
    {
        m_pane->setText(QStringLiteral("<p>some words here</p>"));
        m_pane->setSelStart(3);
        m_pane->setSelLength(10);
        // Grows the document window by 40 by 30 and lays it out again; the selection of 10 from
        // offset 3 must come through unchanged.
        m_doc->resize(m_doc->size() + QSize(40, 30));
        m_doc->ResizeMe();
        QCOMPARE(m_pane->SelStart(), 3);
        QCOMPARE(m_pane->SelLength(), 10);
    }

    // --- undo and redo ---

    void fullHistoryKeepsItsOldestEntry()
    {
        // Calling ProcessUndo before each setText is what makes each change undoable here. After
        // 32 rounds the pane holds t32.
        for (int i = 1; i <= 32; ++i) {
            m_doc->ProcessUndo();
            m_pane->setText(QStringLiteral("t%1").arg(i));
        }
        QStringList seen;
        // Runs 33 undos, one more than the rounds. The first gives t31 and the 31st reaches t1.
        // The 32nd and 33rd stay at t1 instead of going further back, so undoing past the end
        // keeps the oldest entry.
        for (int i = 0; i < 33; ++i) {
            m_doc->HandleUndo();
            seen << m_pane->Text();
        }
        QCOMPARE(seen.first(), QStringLiteral("t31"));
        QCOMPARE(seen.at(30), QStringLiteral("t1"));
        QCOMPARE(seen.at(31), QStringLiteral("t1"));
        QCOMPARE(seen.last(), QStringLiteral("t1"));
        // Saver is expected cleared after undoing, as it is after cut, insertion and typing below.
        // Copy, and an undo with nothing to undo, leave it as set.
        QVERIFY(!m_doc->Saver);
    }

    void undoWithNothingToUndoChangesNothing()
    {
        m_pane->setText("abc");
        // No ProcessUndo has run in this fresh window, and Saver is set by hand. The checks below
        // therefore show that an undo with nothing to undo leaves both the text and Saver alone.
        m_doc->Saver = true;
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("abc"));
        QVERIFY(m_doc->Saver);
    }

    void typingRunsAndRedo()
    {
        // keyClicks sends a, b and c as three key events that form one run. The first Ctrl+Z below
        // removes "xy" whole and the second removes "abc" whole, so each run is a single undo
        // step.
        QTest::keyClicks(m_pane, "abc");
        QCOMPARE(m_pane->Text(), QStringLiteral("abc"));
        // Navigation ends the run; the next typing opens another.
        QTest::keyClick(m_pane, Qt::Key_Home);
        QTest::keyClicks(m_pane, "xy");
        QCOMPARE(m_pane->Text(), QStringLiteral("xyabc"));
        // Ctrl+Z undoes only the latest run: "xy", typed after Home, goes and "abc" stays.
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("abc"));
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QString());
        // Ctrl+R brings back the "abc" run that the second Ctrl+Z removed.
        QTest::keyClick(m_pane, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("abc"));
        // Typing after an undo leaves nothing to redo.
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier);
        // Typing "q" into the emptied pane after an undo drops the redo step, so the Ctrl+R that
        // follows leaves "q".
        QTest::keyClicks(m_pane, "q");
        QTest::keyClick(m_pane, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("q"));
        // Ctrl+Shift+Z is neither undo nor an editing key.
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("q"));
    }

    void leftAndRightAreEditingKeys()
    {
        QTest::keyClicks(m_pane, "ab");
        QTest::keyClick(m_pane, Qt::Key_Up); // ends the run
        // Left, pressed after Up, leaves usingKeys set.
        QTest::keyClick(m_pane, Qt::Key_Left);
        QVERIFY(m_doc->usingKeys);
        QTest::keyClicks(m_pane, "X");
        // One Ctrl+Z removes X alone and keeps "ab": Up had closed the "ab" run, and X opened a
        // new step.
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("ab"));
    }

    void clickEndsTheRunRightClickDoesNot()
    {
        QTest::keyClicks(m_pane, "ab");
        // A right click on the viewport at (3, 3), after typing, leaves usingKeys set. The left
        // click on the same point below clears it.
        QTest::mouseClick(m_pane->viewport(), Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(m_doc->usingKeys);
        // The right click opened the editor's context menu.
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), QStringLiteral("mnuPop"));
        // Closing the menu first lets the left click reach the viewport.
        popup->close();
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!m_doc->usingKeys);
    }

    // --- insertion ---

    void insertionIndentsLikeTheCaretLine_data()
    {
        // Each row places the caret in text and inserts "a\r\nb\r\nc" with PortableColor. With
        // AutoTab "1", every line after the first must begin with the tabs that lie between the
        // start of the caret's line and the caret.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("autoTab");
        QTest::addColumn<QString>("expected");

        QTest::newRow("two tabs") << "\t\tx" << 2 << "1" << "\t\ta\r\n\t\tb\r\n\t\tcx";
        // Caret 1 of "\t\t\tx" counts only the first tab. The new lines get one tab, and the
        // remaining two tabs and the x follow c.
        QTest::newRow("caret between tabs") << "\t\t\tx" << 1 << "1" << "\ta\r\n\tb\r\n\tc\t\tx";
        QTest::newRow("offset 0") << "\tx" << 0 << "1" << "a\r\nb\r\nc\tx";
        // With AutoTab "0", the caret's tab stays in the first line, but no tab is added to b or
        // c.
        QTest::newRow("AutoTab 0") << "\tx" << 1 << "0" << "\ta\r\nb\r\ncx";
        // Caret 4 sits after the tab of the second line (y, CR, LF, tab), so only that line's
        // indentation counts.
        QTest::newRow("second line") << "y\r\n\tx" << 4 << "1" << "y\r\n\ta\r\n\tb\r\n\tcx";
    }

    void insertionIndentsLikeTheCaretLine()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, autoTab);
        // Written before the insertion, so the row's AutoTab value governs this PortableColor
        // call.
        store().write("QuorvaneX", "Settings", "AutoTab", autoTab);
        m_pane->setText(text);
        m_pane->setSelStart(caret);
        // Inserts at the caret with no selection; the result is compared with the row's expected
        // column.
        m_window->PortableColor("a\r\nb\r\nc");
        QTEST(m_pane->Text(), "expected");
    }

    void insertionTakesTheColourOfWhereItLands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("bold");

        // Inserting "<b>" at 1 of "ab" gives "a<b>b". The new tag is coloured 5, and the letters
        // around it stay 0.
        QTest::newRow("plain text") << "ab" << 1 << "05550" << ".....";
        // Caret 8 is the end of "<p>a</p>". The three characters of "<b>" appended there take 5,
        // after the existing digits 55505555.
        QTest::newRow("at the end") << "<p>a</p>" << 8 << "55505555555" << "...........";
        // Caret 4 is inside "<td x>", so the inserted "<b>" takes the table tag's colour 1, and
        // all 9 characters read 1.
        QTest::newRow("inside a tag") << "<td x>" << 4 << "111111111" << ".........";
        QTest::newRow("inside a comment") << "<!-- -->" << 5 << "44444444444" << "...........";
        // In a server block the insertion takes colour 6 and bold, like the block around it.
        QTest::newRow("inside a server block") << "<% x %>" << 3 << "6666666666" << "BBBBBBBBBB";
    }

    void insertionTakesTheColourOfWhereItLands()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        m_pane->setText(text);
        // Smartcolor colours the existing text before the caret is placed, so the insertion lands
        // among coloured characters.
        m_window->Smartcolor();
        m_pane->setSelStart(caret);
        m_window->PortableColor("<b>");
        QTEST(colours(), "expected");
        QTEST(bolds(), "bold");
    }

    void insertionInATagTakesTheColourOfItsStart()
    {
        // The caret's colour is plain (a pasted character), the tag's "<" is a table tag.
        m_pane->setText("<td x>");
        m_window->Smartcolor();
        // colorRange(4, 1, 0, false) makes the x at offset 4 plain and not bold, so the character
        // before the caret no longer carries the tag colour.
        m_pane->colorRange(4, 1, 0, false);
        m_pane->setSelStart(5);
        // y lands at offset 5 and takes colour 1 from the tag's start, not 0 from the x before it.
        m_window->PortableColor("y");
        QCOMPARE(m_pane->Text(), QStringLiteral("<td xy>"));
        QCOMPARE(CharFormat::color(m_pane->formatAt(5)), 1u);
    }

    void oneUndoRemovesAnInsertionExactly()
    {
        m_pane->setText("<p>hello</p>\r\n<i>x</i>");
        m_window->Smartcolor();
        m_pane->setSelStart(8);
        // An empty selection at offset 8, right after "hello".
        m_pane->setSelLength(0);
        // A snapshot of text and formats, compared with sameContentAs after the undo, so colours
        // are checked as well as characters.
        const RichTextSnapshot before = m_pane->TextRTF();
        m_window->Addstuff("<b>", "</b>");
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>hello<b></b></p>\r\n<i>x</i>"));
        // 11 is 8 plus the three characters of "<b>", which leaves the caret between the opening
        // and closing tags.
        QCOMPARE(m_pane->SelStart(), 11); // between the two tags
        QVERIFY(!m_doc->Saver);
        // A single HandleUndo must restore both the content and the caret at 8.
        m_doc->HandleUndo();
        QVERIFY(m_pane->TextRTF().sameContentAs(before));
        QCOMPARE(m_pane->SelStart(), 8);
    }

    void addstuffWrapsTheSelection()
    {
        m_pane->setText("say hello now");
        m_pane->setSelStart(4);
        m_pane->setSelLength(5);
        // With "hello" (offset 4, length 5) selected, Addstuff puts the two strings around it. The
        // caret lands at 12 (4 + 3 + 5), just before "</b>".
        m_window->Addstuff("<b>", "</b>");
        QCOMPARE(m_pane->Text(), QStringLiteral("say <b>hello</b> now"));
        QCOMPARE(m_pane->SelStart(), 12);
        m_pane->setSelStart(0);
        m_pane->setSelLength(3);
        // With an empty closing string, the selected "say" is replaced by "<br />" rather than
        // wrapped.
        m_window->Addstuff("<br />", "");
        QCOMPARE(m_pane->Text(), QStringLiteral("<br /> <b>hello</b> now"));
    }

    void clipboardCommands()
    {
        m_pane->setText("one two");
        // Saver is set so that the copy below can be seen to leave it alone.
        m_doc->Saver = true;
        m_pane->setSelStart(4);
        m_pane->setSelLength(3);
        // Ctrl+C copies "two" (offset 4, length 3) without changing the text or Saver.
        QTest::keyClick(m_pane, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("two"));
        QVERIFY(m_doc->Saver);
        // Ctrl+X removes the same selection and clears Saver.
        QTest::keyClick(m_pane, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("one "));
        QVERIFY(!m_doc->Saver);
        m_pane->setSelStart(0);
        // Pasting at offset 0 puts the clipboard's "two" before "one ".
        QTest::keyClick(m_pane, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_pane->Text(), QStringLiteral("twoone "));
        // Each HandleUndo reverses one clipboard command, newest first: the paste, then the cut.
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("one "));
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("one two"));
        // Cut with nothing selected still takes a snapshot and empties the clipboard.
        m_window->mnuCutItem_Click();
        QCOMPARE(QApplication::clipboard()->text(), QString());
        // setText records no step here, so the next undo goes back to the snapshot the empty cut
        // took, "one two".
        m_pane->setText("changed");
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("one two"));
    }

    // --- characters made of several code units ---

    // The caret and the selection move over whole characters from the keyboard (an emoji,
    // one with a skin tone, a family, flags, a letter with its accents, letters outside the
    // Basic Multilingual Plane, a line break after an emoji), and "Y" typed where the keys
    // left the caret is saved with every character whole, in the file's own line ends.
    void keysMoveOverWholeCharacters_data()
    {
        // The raw bytes written to page.htm before the window opens it.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("keys"); // "*n" repeats a key
        QTest::addColumn<QList<int>>("carets"); // the caret after each key
        QTest::addColumn<QByteArray>("saved");  // after typing Y

        const auto utf8 = [](const char16_t *text) { return QString::fromUtf16(text).toUtf8(); };
        // Positions count UTF-16 code units. Ctrl+Home gives 0, and four Right presses pass "<p>a"
        // to reach 4. The fifth jumps over the emoji's two units to 6.
        QTest::newRow("an emoji between letters")
            << utf8(u"<p>a\U0001F600b</p>") << "ctrl+home right*5" << QList<int>{0, 1, 2, 3, 4, 6}
            << utf8(u"<p>a\U0001F600Yb</p>");
        // The emoji and its skin tone span four units. Right moves from 1 to 5 in one press, Left
        // comes back from 5 to 1, and Y lands at 1.
        QTest::newRow("a skin tone") << utf8(u"a\U0001F44D\U0001F3FDb") << "ctrl+home right*3 left*2"
                                     << QList<int>{0, 1, 5, 6, 5, 1} << utf8(u"aY\U0001F44D\U0001F3FDb");
        QTest::newRow("a family, selected whole")
            << utf8(u"a\U0001F468\u200D\U0001F469\u200D\U0001F467b") << "ctrl+home right*2 shift+left"
            << QList<int>{0, 1, 9, 1} << QByteArray("aYb");
        // Each flag is two regional indicators of two units each, four units in all, so Left from
        // 8 stops at 4, between the flags.
        QTest::newRow("flags") << utf8(u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA") << "ctrl+end left"
                               << QList<int>{8, 4} << utf8(u"\U0001F1EB\U0001F1F7Y\U0001F1E9\U0001F1EA");
        // e with two combining marks is three units. Left from 4 stops at 3, before x, and the
        // next Left jumps to 0 over the whole cluster. Delete then removes all three units.
        QTest::newRow("combining accents, deleted whole") << utf8(u"e\u0301\u0323x") << "ctrl+end left*2 delete"
                                                          << QList<int>{4, 3, 0, 0} << QByteArray("Yx");
        // Each Extension B character is two units. Ctrl+Right moves to 5, after the space, and
        // then to 7 at the end. Ctrl+Left returns to 5, and Left reaches 4, before the space.
        QTest::newRow("words of CJK Extension B") << utf8(u"\U00020000\U00020001 \U00020002")
                                                  << "ctrl+home ctrl+right*2 ctrl+left left"
                                                  << QList<int>{0, 5, 7, 5, 4}
                                                  << utf8(u"\U00020000\U00020001Y \U00020002");
        // Ctrl+Right stops at 3, at 8 after the four-unit emoji and its space, and at 13 at the
        // end. Ctrl+Left returns through 8 to 3.
        QTest::newRow("an emoji among words") << utf8(u"hi \U0001F44D\U0001F3FD there")
                                              << "ctrl+home ctrl+right*3 ctrl+left*2" << QList<int>{0, 3, 8, 13, 8, 3}
                                              << utf8(u"hi Y\U0001F44D\U0001F3FD there");
        // Right passes the emoji to 2, the tab to 3, the second emoji to 5 and the CR LF to 7 in
        // one press, then x to 8. Y goes in at 5, before the break.
        QTest::newRow("a tab and CR LF after an emoji") << utf8(u"\U0001F600\t\U0001F600\r\nx")
                                                        << "ctrl+home right*5 left*2"
                                                        << QList<int>{0, 2, 3, 5, 7, 8, 7, 5}
                                                        << utf8(u"\U0001F600\t\U0001F600Y\r\nx");
        // The LF file gives the same carets as the CR LF row, so the pane holds a two-unit break
        // here too, while saving writes LF back.
        QTest::newRow("a tab and LF after an emoji") << utf8(u"\U0001F600\t\U0001F600\nx")
                                                     << "ctrl+home right*5 left*2"
                                                     << QList<int>{0, 2, 3, 5, 7, 8, 7, 5}
                                                     << utf8(u"\U0001F600\t\U0001F600Y\nx");
        // Ctrl+End gives 4 and Left gives 3, after the emoji. Backspace removes both of its units
        // and leaves the caret at 1.
        QTest::newRow("backspace after an emoji") << utf8(u"a\U0001F600b") << "ctrl+end left backspace"
                                                  << QList<int>{4, 3, 1} << QByteArray("aYb");
        // The second line starts at 6 and the text ends at 11. End on the first line gives 4.
        // Shift+Home then selects both emoji back to 0, and Y replaces them.
        QTest::newRow("home and end") << utf8(u"\U0001F600\U0001F600\r\n\U0001F44D\U0001F3FDx")
                                      << "ctrl+end home end ctrl+home end shift+home"
                                      << QList<int>{11, 6, 11, 0, 4, 0} << utf8(u"Y\r\n\U0001F44D\U0001F3FDx");
        QTest::newRow("a flag after an emoji") << QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8")
                                               << "ctrl+home right*3" << QList<int>{0, 2, 6, 6}
                                               << utf8(u"\U0001F600\U0001F1FA\U0001F1F8Y");
        // Home on this one-line page gives 0. The emoji adds 2 and the flag 4 more, so Y goes
        // between the flag and x.
        QTest::newRow("typed after a flag after an emoji") << utf8(u"\U0001F600\U0001F1EB\U0001F1F7x") << "home right*2"
                                                           << QList<int>{0, 2, 6}
                                                           << utf8(u"\U0001F600\U0001F1EB\U0001F1F7Yx");
        // The carets pass the emoji to 2 and each flag by four units to 6 and 10, then come back.
        // Shift+Right twice from 2 selects both flags, and Y replaces them.
        QTest::newRow("flags after an emoji")
            << utf8(u"\U0001F600\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAx") << "ctrl+home right*3 left*2 shift+right*2"
            << QList<int>{0, 2, 6, 10, 6, 2, 6, 10} << utf8(u"\U0001F600Yx");
        // The eight-unit family is followed by two flags, ending at 16, and x at 17. Three Left
        // presses give 16, 12 and 8, and Y goes before the flags.
        QTest::newRow("flags after a family")
            << utf8(u"\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAx")
            << "ctrl+end left*3" << QList<int>{17, 16, 12, 8}
            << utf8(u"\U0001F468\u200D\U0001F469\u200D\U0001F467Y\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAx");
        // The file is "\xFF\xFE" followed by the char16_t units of the literal: 8 bytes for a, the
        // emoji's two units and b. The expected file has the same prefix and 10 bytes, with Y as
        // one more unit.
        QTest::newRow("UTF-16 keeps its form") << QByteArray("\xFF\xFE") + QByteArray::fromRawData(
                                                      reinterpret_cast<const char *>(u"a\U0001F600b"), 8)
                                               << "ctrl+home right*2" << QList<int>{0, 1, 3}
                                               << QByteArray("\xFF\xFE") + QByteArray::fromRawData(
                                                      reinterpret_cast<const char *>(u"a\U0001F600Yb"), 10);
    }
    void keysMoveOverWholeCharacters()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, keys);
        QFETCH(QList<int>, carets);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        {
            QFile page(path);
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(file);
        }
        // Starts a window that opens the written file instead of using the one init started.
        startMainWindow(MainWindowStart().opening(path));
        QVERIFY(focusDocument());
        // The caption equal to the path shows that the opened file, not a new document, is the
        // active one.
        QCOMPARE(m_doc->Caption(), path);

        const QHash<QString, Qt::Key> named{{"right", Qt::Key_Right}, {"left", Qt::Key_Left},
                                            {"home", Qt::Key_Home},   {"end", Qt::Key_End},
                                            {"delete", Qt::Key_Delete}, {"backspace", Qt::Key_Backspace}};
        QList<int> seen;
        // Steps are split on spaces. "shift+left*2" splits on * into the key part and a count of
        // 2, then on + into modifiers and the final key name.
        for (const QString &step : keys.split(u' ')) {
            const QStringList repeat = step.split(u'*');
            QStringList parts = repeat[0].split(u'+');
            Qt::KeyboardModifiers modifiers;
            // Every part before the last becomes a modifier: "ctrl" gives Control, and any other
            // word gives Shift.
            for (; parts.size() > 1; parts.removeFirst())
                modifiers |= parts.first() == "ctrl" ? Qt::ControlModifier : Qt::ShiftModifier;
            // An unknown key name fails the row and reports the step as the message.
            QVERIFY2(named.contains(parts[0]), qPrintable(step));
            // A step without a count presses once. One caret is recorded per press, so carets has
            // an entry for each press, including the first Ctrl+Home.
            for (int i = 0; i < (repeat.size() > 1 ? repeat[1].toInt() : 1); ++i) {
                QTest::keyClick(m_pane, named[parts[0]], modifiers);
                seen << m_pane->active();
            }
        }
        QCOMPARE(seen, carets);
        QTest::keyClicks(m_pane, QStringLiteral("Y"));
        // Saves through the menu action; the file is then compared byte for byte, so its encoding
        // and line ends are checked too.
        item("mnuSaveregItem")->trigger();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QTEST(saved.readAll(), "saved");
        // No message reached the prompter while opening, typing or saving.
        QVERIFY(m_prompter->messages.isEmpty());
    }

    // One Backspace at the end of a page removes a whole emoji sequence (a skin tone, a flag,
    // a family, a keycap, a selector, a tag sequence), and one code point of any other
    // character, so that an accent or a vowel sign is corrected alone; the saved bytes show
    // it, and Undo brings back what it removed.
    void backspaceRemovesWholeEmojiAndSingleMarks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");

        const auto utf8 = [](const char16_t *text) { return QString::fromUtf16(text).toUtf8(); };
        // A base emoji and its skin tone go in one Backspace, leaving "a".
        QTest::newRow("a skin tone") << utf8(u"a\U0001F44D\U0001F3FD") << QByteArray("a");
        QTest::newRow("a flag") << utf8(u"a\U0001F1EB\U0001F1F7") << QByteArray("a");
        // With two flags, only the last pair of regional indicators goes, and the first flag stays
        // whole.
        QTest::newRow("the second of two flags") << utf8(u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA")
                                                 << utf8(u"\U0001F1EB\U0001F1F7");
        QTest::newRow("a family") << utf8(u"a\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466")
                                  << QByteArray("a");
        // The digit, the variation selector and the keycap mark form one sequence, so all three go
        // together.
        QTest::newRow("a keycap") << utf8(u"a1\uFE0F\u20E3") << QByteArray("a");
        QTest::newRow("a heart with its selector") << utf8(u"a\u2764\uFE0F") << QByteArray("a");
        QTest::newRow("the flag of England")
            << utf8(u"a\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F") << QByteArray("a");
        QTest::newRow("an emoji") << utf8(u"a\U0001F600") << QByteArray("a");
        // Outside emoji only one code point goes: the accent is removed and the e stays.
        QTest::newRow("an accent") << utf8(u"ae\u0301") << QByteArray("ae");
        QTest::newRow("two accents") << utf8(u"ae\u0301\u0323") << utf8(u"ae\u0301");
        // Of the conjunct only the last consonant goes, leaving the virama.
        QTest::newRow("a Devanagari conjunct") << utf8(u"a\u0915\u094D\u0937") << utf8(u"a\u0915\u094D");
        QTest::newRow("a Devanagari vowel sign") << utf8(u"a\u0915\u093F") << utf8(u"a\u0915");
        QTest::newRow("Thai with a vowel mark") << utf8(u"a\u0E01\u0E34") << utf8(u"a\u0E01");
        // Conjoining jamo lose only their final jamo, while the precomposed syllable in the next
        // row is one code point and goes whole.
        QTest::newRow("Hangul jamo") << utf8(u"a\u1100\u1161\u11A8") << utf8(u"a\u1100\u1161");
        QTest::newRow("a Hangul syllable") << utf8(u"a\uAC01") << QByteArray("a");
        // CR LF counts as one break and goes in one press.
        QTest::newRow("CR LF") << QByteArray("a\r\n") << QByteArray("a");
        QTest::newRow("ASCII") << QByteArray("ab") << QByteArray("a");
    }
    void backspaceRemovesWholeEmojiAndSingleMarks()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        // Triggers the save action and returns the file's bytes. If the file cannot be opened it
        // returns "(not saved)", which differs from every row's expected bytes.
        const auto save = [&] {
            item("mnuSaveregItem")->trigger();
            QFile saved(path);
            return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray("(not saved)");
        };
        {
            QFile page(path);
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(file);
        }
        startMainWindow(MainWindowStart().opening(path));
        QVERIFY(focusDocument());
        // Ctrl+End puts the caret after the last character, where the Backspace acts.
        QTest::keyClick(m_pane, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(m_pane, Qt::Key_Backspace);
        QTEST(save(), "saved");
        // Ctrl+Z must bring back exactly what was removed, so saving again reproduces the original
        // bytes.
        QTest::keyClick(m_pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(save(), file);
        QVERIFY(m_prompter->messages.isEmpty());
    }

    // --- typing ---

    void typing_data()
    {
        QTest::addColumn<QString>("before"); // text before the caret
        QTest::addColumn<QString>("after");  // text after it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // colour digits of the whole text
        QTest::addColumn<QString>("bold");

        // Typing x after "<b>" keeps the x plain (0), while the tag stays 5.
        QTest::newRow("letter after a tag") << "<b>" << "" << "x" << "<b>x" << "5550" << "....";
        QTest::newRow("inside a table tag") << "<td " << ">" << "a" << "<td a>" << "111111" << "......";
        // Typing "--" after "<!" turns the whole opening, "<!" included, into comment colour 4.
        QTest::newRow("comment opening") << "<!" << "" << "--" << "<!--" << "4444" << "....";
        // Typing % after "<" recolours that "<" too: both become 6 and bold, and x stays plain.
        QTest::newRow("server opening") << "x<" << "" << "%" << "x<%" << "066" << ".BB";
        // A lone "<" is coloured 5 as soon as it is typed.
        QTest::newRow("tag opening") << "x" << "" << "<" << "x<" << "05" << "..";
        QTest::newRow("inside a server block") << "<% " << " %>" << "y" << "<% y %>" << "6666666" << "BBBBBBB";
        QTest::newRow("inside a comment") << "<!-- " << " -->" << "y" << "<!-- y -->" << "4444444444" << "..........";
        // Inside a script body the typed v takes 4, between the two tags coloured 5.
        QTest::newRow("script body") << "<script>" << "</script>" << "v" << "<script>v</script>"
                                     << "555555554555555555" << "..................";
    }

    void typing()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, typed);
        // Both halves are set as one text, so the caret can be placed between them.
        m_pane->setText(before + after);
        m_window->Smartcolor();
        // before.size() counts UTF-16 units, the same units the caret positions use elsewhere in
        // these tests.
        m_pane->setSelStart(int(before.size()));
        QTest::keyClicks(m_pane, typed);
        QTEST(m_pane->Text(), "text");
        QTEST(colours(), "expected");
        QTEST(bolds(), "bold");
        // Typing clears Saver.
        QVERIFY(!m_doc->Saver);
    }

    // A page opened from its file and typed into after its last character, where the text
    // store, the caret context's backward reach and the recoloured range all meet their
    // end. Where the page ends inside a construct, what is typed belongs to it: a comment
    // or a script body takes the comment colour; an unclosed tag is left uncoloured by the
    // load, so characters typed inside it take its plain "<" until ">" closes the new tag.
    void typingAtTheEndOfAnOpenedPage_data()
    {
        QTest::addColumn<QByteArray>("file");  // none: the new document the program starts with
        QTest::addColumn<bool>("enter");       // Enter before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // colour digits of what the keys added

        // A small page that closes every tag; the rows use it with and without a final break, and
        // with LF line ends.
        const QByteArray page = "<html>\r\n<body>\r\n<p>Hello <b>world</b></p>\r\n</body>\r\n</html>";
        // Lines of 32 characters: 256 fill a block of the store to the brim, 400 reach past
        // the stretch the caret context searches back through.
        const auto lines = [](int count) {
            return QByteArray("<td><a href=\"x.htm\">x</a></td>\r\n").repeated(count);
        };
        const QString tag = QStringLiteral("<b>x</b>");
        const QString coloured = QStringLiteral("55505555");
        // Enter adds two plain characters before the tag. The LF row expects the same "00", so the
        // break takes two characters in the pane there too.
        QTest::newRow("CR LF, final break") << page + "\r\n" << true << tag << "00" + coloured;
        QTest::newRow("CR LF, no final break") << page << true << tag << "00" + coloured;
        QTest::newRow("LF, final break") << QByteArray(page).replace("\r\n", "\n") + "\n" << true << tag
                                         << "00" + coloured;
        QTest::newRow("right after the last character") << page << false << tag << coloured;
        QTest::newRow("after a final break, no Enter") << page + "\r\n" << false << tag << coloured;
        // 256 lines of 32 characters make 8192 characters.
        QTest::newRow("last block full") << lines(256) << false << tag << coloured;
        QTest::newRow("past the caret context's reach") << lines(400) << false << tag << coloured;
        // 10000 lines make 320000 characters, with Enter pressed before typing.
        QTest::newRow("many blocks") << lines(10000) << true << tag << "00" + coloured;
        // A null QByteArray skips writing a file and types into the document the window starts
        // with. The empty but non-null QByteArray in the next row still writes and opens a
        // zero-byte file.
        QTest::newRow("new document") << QByteArray() << false << tag << coloured;
        QTest::newRow("empty file") << QByteArray("") << false << tag << coloured;
        QTest::newRow("inside an unclosed comment") << page + "\r\n<!-- note" << true << tag << "4444444444";
        QTest::newRow("inside a script body") << page + "\r\n<script>\r\nvar a" << true << tag << "4444444444";
        // Enter and then "<b", typed inside the unclosed tag, are all plain: "0000" is the break's
        // two characters followed by "<b".
        QTest::newRow("inside an unclosed tag, before >") << page + "\r\n<div class=\"x\"" << true << "<b" << "0000";
        QTest::newRow("inside an unclosed tag, after >") << page + "\r\n<div class=\"x\"" << true << tag
                                                         << "00" + coloured;
    }

    void typingAtTheEndOfAnOpenedPage()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, enter);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        if (!file.isNull()) {
            const QString path = dir.filePath(QStringLiteral("page.htm"));
            QFile page(path);
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(file);
            page.close();
            // Queues the path as the prompter's answer, so the Open action opens this file without
            // interaction.
            m_prompter->openAnswers << QStringList{path};
            item("mnuOpenItem")->trigger();
            // The opened page is the active form, so m_doc and m_pane are pointed at it before any
            // keys are sent.
            m_doc = m_window->ActiveForm();
            m_pane = m_doc->Text1;
            QCOMPARE(m_doc->Caption(), path);
            QVERIFY(focusDocument());
        }

        QTest::keyClick(m_pane, Qt::Key_End, Qt::ControlModifier);
        // The length taken after Ctrl+End and before Enter marks where the added text begins, so
        // colours().mid(end) holds only the digits of what the keys added.
        const int end = m_pane->length();
        if (enter)
            QTest::keyClick(m_pane, Qt::Key_Return);
        QTest::keyClicks(m_pane, typed);
        QTEST(colours().mid(end), "expected");
    }

    void typedCharacterInATagTakesTheColourOfItsStart()
    {
        m_pane->setText("<table >");
        m_window->Smartcolor();
        m_pane->colorRange(6, 1, 0, true); // a plain, bold character before the caret
        m_pane->setSelStart(7);
        // w, typed at 7, takes colour 1 and no bold from the tag's start, not from the plain bold
        // character at 6.
        QTest::keyClicks(m_pane, "w");
        QCOMPARE(CharFormat::color(m_pane->formatAt(7)), 1u);
        QVERIFY(!CharFormat::bold(m_pane->formatAt(7)));
    }

    void typingInAScriptDocumentOnlyIndents()
    {
        // A caption naming a .css file; the checks below expect no colouring, only indentation.
        m_doc->setCaption("/tmp/style.css");
        m_pane->setText("\t\tp {");
        m_pane->setSelStart(m_pane->length());
        QTest::keyClicks(m_pane, "<");
        QTest::keyClick(m_pane, Qt::Key_Return);
        // Return after "<" copies the two leading tabs onto the new line, and every character
        // stays 0.
        QCOMPARE(m_pane->Text(), QStringLiteral("\t\tp {<\r\n\t\t"));
        QCOMPARE(colours(), QString(m_pane->length(), u'0'));
    }

    void enterAndTabKeepIndentation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("resultStart");
        QTest::addColumn<int>("resultLength");

        // The key and modifier are stored as int columns and cast back in the test.
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        QTest::newRow("enter after two tabs") << "\t\tx" << 3 << 0 << int(Qt::Key_Return) << none << "\t\tx\r\n\t\t" << 7 << 0;
        // Caret 1 counts one tab. The break and one tab go in between the two existing tabs, and
        // the caret ends at 4, after the new tab.
        QTest::newRow("enter between tabs") << "\t\tx" << 1 << 0 << int(Qt::Key_Return) << none << "\t\r\n\t\tx" << 4 << 0;
        QTest::newRow("enter at offset 0") << "\tx" << 0 << 0 << int(Qt::Key_Return) << none << "\r\n\tx" << 2 << 0;
        // The selection from 3 covers b, CR and LF, and ends at 6, the start of c. Both lines are
        // indented, and the new selection runs from 3 to 8, just before c.
        QTest::newRow("tab over lines 2 and 3") << "a\r\nb\r\nc\r\nd" << 3 << 3 << int(Qt::Key_Tab) << none
                                                << "a\r\n\tb\r\n\tc\r\nd" << 3 << 5;
        // A selection inside one line is replaced by a tab, with the caret after it at 2.
        QTest::newRow("tab within a line") << "abc" << 1 << 1 << int(Qt::Key_Tab) << none << "a\tc" << 2 << 0;
        // The selection 0 to 3 ends at the start of b, so a and b are indented while c is not,
        // matching the row above, where the line the selection ends on is included.
        QTest::newRow("tab ending after a break") << "a\r\nb\r\nc" << 0 << 3 << int(Qt::Key_Tab) << none
                                                  << "\ta\r\n\tb\r\nc" << 0 << 5;
        // Shift+Tab without a selection removes the leading tab of the caret's line. In this row
        // and the next, the result selects one unit at offset 3, the start of that line.
        QTest::newRow("shift tab, no selection") << "x\r\n\tab" << 5 << 0 << int(Qt::Key_Backtab) << shift
                                                 << "x\r\nab" << 3 << 1;
        QTest::newRow("shift tab, no leading tab") << "x\r\nab" << 4 << 0 << int(Qt::Key_Backtab) << shift
                                                   << "x\r\nab" << 3 << 1;
        // Only lines that start with a tab lose one, so the 9-unit selection shrinks to 7.
        QTest::newRow("shift tab over three lines") << "\ta\r\nb\r\n\tc" << 0 << 9 << int(Qt::Key_Backtab) << shift
                                                    << "a\r\nb\r\nc" << 0 << 7;
    }

    void enterAndTabKeepIndentation()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        m_pane->setText(text);
        m_pane->setSelStart(selStart);
        m_pane->setSelLength(selLength);
        // Casts back the int columns that the data method stored.
        QTest::keyClick(m_pane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(m_pane->Text(), "result");
        QTEST(m_pane->SelStart(), "resultStart");
        QTEST(m_pane->SelLength(), "resultLength");
    }

    void autoTabOffLeavesKeysToThePane()
    {
        store().write("QuorvaneX", "Settings", "AutoTab", "0");
        m_pane->setText("\tx");
        m_pane->setSelStart(2);
        // With AutoTab "0", Return inserts just CR LF, without copying the line's leading tab.
        QTest::keyClick(m_pane, Qt::Key_Return);
        QCOMPARE(m_pane->Text(), QStringLiteral("\tx\r\n"));
    }
};

QTEST_MAIN(TstEditingCore)
#include "tst_editingcore.moc"
