/*
 * Tests the Edit menu, the find dialog and the replacement across files in two layers. The pure
 * search rules (replaceOccurrences, replaceAllOccurrences, findNextOccurrence) are run from data
 * tables against a RichTextBox made on the spot. The GUI slots each call start(), seed the active
 * document with document(), then drive menu items, keys or dialog buttons; prompts are answered
 * and recorded by the scripted prompter, whose messages, inputs and answers most checks read. The
 * multi-file tests build a SiteFolder of real files in a temporary directory and compare raw
 * bytes, file modes and times before and after, either through the modal frmPowerReplace dialog or
 * by calling replaceInFiles directly. cleanup stops the main window after every slot, so each GUI
 * slot starts from a fresh window.
 */
#include "support/accesskeys.h"
#include "support/files.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/frmsearch.h"
#include "editor/multifilereplace.h"
#include "editor/textsearch.h"
#include "shell/frmpowerreplace.h"
#include "shell/mdiform1.h"
#include "shell/statuspanels.h"
#include "site/dirlist.h"
#include "site/filelist.h"
#include "textengine/richtextbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// A box with text, the caret at caret and length characters selected.
void place(RichTextBox &box, const QString &text, int caret, int length = 0)
{
    // The text goes in before the selection, so the caret and the length are measured against the
    // new text; the length is set after the start because it extends from it.
    box.setText(text);
    box.setSelStart(caret);
    box.setSelLength(length);
}

QString selection(const RichTextBox &box)
{
    // Reads the selection back in the "start+length" shape the tables use: a caret at 16 with two
    // characters selected gives "16+2", and a bare caret at 10 gives "10+0".
    return QStringLiteral("%1+%2").arg(box.SelStart()).arg(box.SelLength());
}

} // namespace

// The Edit menu, the find dialog and the replacement across files: the search rules as
// tables over a text, then the commands and dialogs in the running main window, on real
// files for the replacement across files.
class TstEditCommands : public QObject, MainWindowCases
{
    Q_OBJECT

    ScriptedPrompter &prompter() const { return *m_running->prompter; }

    // Every GUI slot calls this first; the helpers below then work on m_pane and m_doc, the
    // document that focusDocument leaves in front.
    void start()
    {
        startMainWindow();
        QVERIFY(focusDocument());
    }

    // A saved document holding text, the caret at caret with length characters selected.
    void document(const QString &text, int caret = 0, int length = 0)
    {
        // Same order as place(): text, then selection start, then length.
        m_pane->setText(text);
        m_pane->setSelStart(caret);
        m_pane->setSelLength(length);
        // Set last, once the text is in, so each slot begins with the document counted as saved;
        // the checks then read !Saver as "the command edited the text" and Saver as "nothing
        // changed".
        m_doc->Saver = true;
    }

    // The menu item defaults to Edit, Find; slots pass "mnuReplaceItem" to get the dialog in
    // replace mode.
    frmSearch &openSearch(MenuName opener = "mnuFindItem")
    {
        item(opener)->trigger();
        // The dialog is looked up as a child of the main window, so a dialog already open is
        // returned again rather than a second one, which findDialogStartsInFindMode relies on.
        auto *search = m_window->findChild<frmSearch *>();
        Q_ASSERT(search);
        return *search;
    }

private slots:
    // Stopping the window after each slot leaves no dialog, document or prompter state for the
    // next start().
    void cleanup() { stopMainWindow(); }

    // --- the search rules ---

    void replaceOccurrences_data()
    {
        // Each row runs through both the text function and the edit-by-edit box; count is the
        // number of replacements each reports.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        QTest::newRow("case ignored") << "TABLE Table table" << "table" << "td" << false << "td td td" << 3;
        QTest::newRow("case counts") << "TABLE Table table" << "Table" << "td" << true << "TABLE td table" << 1;
        // Scanning resumes after each match: "aa" at 0, "aa" at 2, then the lone "a" at 4 is left,
        // giving "bba" with 2.
        QTest::newRow("no overlap, from the first") << "aaaaa" << "aa" << "b" << false << "bba" << 2;
        // The replacement is not scanned again, so "abab" containing "ab" still yields exactly 2
        // replacements.
        QTest::newRow("replacement holds the text") << "ab ab" << "ab" << "abab" << false << "abab abab" << 2;
        QTest::newRow("removed") << "<b>x</b>" << "<b>" << "" << false << "x</b>" << 1;
        // A line break in the text to find matches the text's CRLF, so "a\nb" covers the four
        // characters "a\r\nb".
        QTest::newRow("across a line break") << "a\r\nb a b" << "a\nb" << "c" << false << "c a b" << 1;
        // A line break in the replacement is written out as CRLF.
        QTest::newRow("replacement with a line break") << "x" << "x" << "1\n2" << false << "1\r\n2" << 1;
        // An empty text to find matches nothing and reports 0 rather than looping.
        QTest::newRow("empty find") << "abc" << "" << "z" << false << "abc" << 0;
        QTest::newRow("not there") << "abc" << "d" << "z" << false << "abc" << 0;
        // A match starts and ends between the characters a user sees as one.
        const QString smile = QStringLiteral("\U0001F600");
        // The emoji is two UTF-16 units in the QString; it is matched as a whole.
        QTest::newRow("an emoji") << "a" + smile + "b" << smile << "x" << false << "axb" << 1;
        // smile[1] is only the second unit of the pair; a match inside a character is refused, so
        // nothing changes.
        QTest::newRow("half an emoji") << "a" + smile + "b" << QString(smile[1]) << "x" << false
                                       << "a" + smile + "b" << 0;
        // The first "e" carries a combining accent as one visible character and is skipped; only
        // the bare "e" becomes "x".
        QTest::newRow("a letter, not under its accent") << "e\u0301 e" << "e" << "x" << false << "e\u0301 x" << 1;
        // Flags pair up from the start of their run, however long it is.
        const QString flags = "<p>" + QString(QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA")).repeated(50) + "</p>";
        // The find text spans the second half of one flag and the first half of the next, so no
        // match lines up with a flag boundary.
        QTest::newRow("halves of two flags") << flags << QStringLiteral("\U0001F1F7\U0001F1E9") << "-" << false << flags << 0;
        // Every second pair of indicators is a whole flag, one per repeat, hence 50 replacements.
        QTest::newRow("whole flags in a run") << flags << QStringLiteral("\U0001F1E9\U0001F1EA") << "-" << false
                                              << "<p>" + QString(QStringLiteral("\U0001F1EB\U0001F1F7-")).repeated(50) + "</p>"
                                              << 50;
        // A lone first half of a surrogate pair as the replacement is written as U+FFFD.
        QTest::newRow("half a pair as the replacement") << "ab" << "b" << QString(smile[0]) << false << "a\uFFFD"
                                                        << 1;
    }
    // The one rule, for files as a text and for a document edit by edit.
    void replaceOccurrences()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(QString, expected);
        QFETCH(int, count);
        // Starts at -1 so that a count never written by the function fails the comparison instead
        // of passing as 0.
        int replaced = -1;
        // The table's bool maps onto Qt's case sensitivity for the text function; the box function
        // takes the bool itself.
        const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        QCOMPARE(::replaceOccurrences(text, find, replacement, cs, &replaced), expected);
        QCOMPARE(replaced, count);

        RichTextBox box;
        // Caret at 0 with nothing selected, so Replace All covers the whole text, as the text
        // function does; with a selection it would keep to it.
        place(box, text, 0);
        // The same row must give the same count and text edit by edit as on the plain string.
        QCOMPARE(replaceAllOccurrences(box, find, replacement, matchCase), count);
        QCOMPARE(box.Text(), expected);
    }

    void replaceAllKeepsToTheSelection()
    {
        RichTextBox box;
        // Start 6, length 13 selects "[table table]" (offsets 6 to 18), so the two outer words
        // stay and the two inside are replaced, case ignored.
        place(box, QStringLiteral("table [table table] table"), 6, 13);
        QCOMPARE(replaceAllOccurrences(box, QStringLiteral("TABLE"), QStringLiteral("td"), false), 2);
        QCOMPARE(box.Text(), QStringLiteral("table [td td] table"));
        // An occurrence that only begins inside the selection is not in it.
        place(box, QStringLiteral("abcabc"), 0, 4);
        // Start 0, length 4 selects "abca": the "bc" at 1 is replaced, the one at 4 is not, giving
        // "aXabc" and a count of 1.
        QCOMPARE(replaceAllOccurrences(box, QStringLiteral("bc"), QStringLiteral("X"), false), 1);
        QCOMPARE(box.Text(), QStringLiteral("aXabc"));
    }

    void findNext_data()
    {
        // found is the offset returned (-1 for none); selected is the selection afterwards as
        // "start+length".
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("selected");
        // "0123456789" puts the occurrences at known offsets.
        QTest::newRow("one at the caret is passed over")
            << "0123456789ab cd ab" << 10 << 0 << "ab" << false << 16 << "16+2";
        // The only occurrence sits at the caret, so the search wraps round and selects it again at
        // 10.
        QTest::newRow("the one at the caret after wrapping")
            << "0123456789ab" << 10 << 0 << "ab" << false << 10 << "10+2";
        // The last "ab" at 6 is selected; searching from after it wraps to 0.
        QTest::newRow("last selected wraps to the first") << "ab ab ab" << 6 << 2 << "ab" << false << 0 << "0+2";
        QTest::newRow("case ignored") << "x TABLE" << 0 << 0 << "table" << false << 2 << "2+5";
        // Case counts and "TABLE" is upper case, so -1 and the caret stays "0+0".
        QTest::newRow("case counts") << "x TABLE" << 0 << 0 << "table" << true << -1 << "0+0";
        QTest::newRow("none keeps the selection") << "abc def" << 4 << 3 << "xyz" << false << -1 << "4+3";
        QTest::newRow("empty find") << "abc" << 1 << 1 << "" << false << -1 << "1+1";
        // "two\nthree" matches "two\r\nthree" at 5, so the selection is 3 + 2 + 5 = 10 characters
        // long.
        QTest::newRow("across lines") << "one\r\ntwo\r\nthree" << 0 << 0 << "two\nthree" << false << 5 << "5+10";
        // Two flags take 8 units and a space; the whole flag after it starts at 9 and is 4 units
        // long; the same pair straddling the first two flags at 2 is skipped.
        QTest::newRow("a flag, not the halves of two") << "\U0001F1EB\U0001F1F7\U0001F1EA\U0001F1F8 \U0001F1F7\U0001F1EA" << 0
                                                     << 0 << "\U0001F1F7\U0001F1EA" << false << 9 << "9+4";
    }
    void findNext()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, length);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(int, found);
        QFETCH(QString, selected);
        RichTextBox box;
        place(box, text, caret, length);
        // The function both returns the offset and moves the selection, so both are compared.
        QCOMPARE(findNextOccurrence(box, find, matchCase), found);
        QCOMPARE(selection(box), selected);
    }

    // --- the Edit menu ---

    void editMenuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // An empty shortcut means none: QKeySequence("") is the empty sequence the action must
        // have.
        const char *rows[][3] = {
            {"mnuUndoItem", "&Undo", "Ctrl+Z"}, {"mnuRedoItem", "Redo", "Ctrl+R"},
            {"mnuCutItem", "&Cut", "Ctrl+X"}, {"mnuCopyItem", "Cop&y", "Ctrl+C"},
            {"mnuItemPaste", "&Paste", "Ctrl+V"}, {"mnuDeleteItem", "&Delete", ""},
            {"mnuSelectItem", "Select All", ""}, {"mnuFindItem", "&Find...", "F3"},
            {"mnuReplaceItem", "&Replace...", "F4"}, {"mnuFileReplaceItem", "&Multi-File Replace...", "F5"},
            {"mnuCaseLowerItem", "LowerCase All Tags", ""}, {"mnuWrapItem", "Word Wrap", ""},
            {"mnuLineItem", "Goto Line...", "Ctrl+L"}};
        // The object name is both the row tag and the name column.
        for (const auto &row : rows)
            QTest::newRow(row[0]) << row[0] << row[1] << row[2];
    }
    void editMenuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        start();
        QAction *action = itemNamed(name);
        QVERIFY(action);
        // Visible and enabled right after start, with a document open.
        QVERIFY(action->isVisible() && action->isEnabled());
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    }

    // The shortcuts reach the menu from the editing pane.
    void shortcutsFromThePane()
    {
        start();
        document(QStringLiteral("one\r\ntwo"));
        // Ctrl+L asks for the line through the prompter; with no input queued the box is
        // cancelled, leaving only its title in messages.
        QTest::keyClick(m_pane, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(prompter().messages, QStringList{QStringLiteral("Goto Line...")});
        // F3 opens the find dialog without a modal loop, so the test carries on with it shown.
        QTest::keyClick(m_pane, Qt::Key_F3);
        auto *search = m_window->findChild<frmSearch *>();
        QVERIFY(search && search->isVisible());
        QVERIFY(!search->replaceMode());
        // The find dialog took the activation; the main window must be active again for the pane's
        // F4 to reach its menu.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_pane->SetFocus();
        QTest::keyClick(m_pane, Qt::Key_F4);
        // F4 brings the open dialog into replace mode rather than opening a second one.
        QCOMPARE(m_window->findChild<frmSearch *>(), search); // the same dialog, now replacing
        QVERIFY(search->replaceMode());
        QVERIFY(search->cmdReplace->isEnabled());
        // F5 opens the multi-file replace; keys must reach it from the pane too.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_pane->SetFocus();
        // F5 opens frmPowerReplace modally; withModalDialog runs the key press, waits for the
        // dialog, runs the empty step and closes it, returning whether it appeared.
        QVERIFY(withModalDialog<frmPowerReplace>([this] { QTest::keyClick(m_pane, Qt::Key_F5); },
                                                 [](frmPowerReplace &) {}));
    }

    void gotoLine_data()
    {
        QTest::addColumn<QString>("answer");
        // The document's lines start at 0 ("one"), 5 ("two"), 10 (empty), 12 ("fourth") and 20
        // ("fifth"); the caret starts at 2 with 1 selected.
        QTest::addColumn<QString>("selected"); // start+length afterwards
        QTest::addColumn<QStringList>("shown");
        const QStringList none;
        const QStringList missing{QStringLiteral("Line Does Not Exist")};
        // Lines start at 0, 5, 10, 12 and 20 ("fifth" has no line break after it).
        QTest::newRow("3") << "3" << "10+0" << none;
        QTest::newRow("2") << "2" << "5+3" << none;
        QTest::newRow("1 from offset 0") << "1" << "0+3" << none;
        QTest::newRow("5, the last") << "5" << "20+5" << none;
        // Past the last line: the message is shown and the caret collapses to 2 without a
        // selection.
        QTest::newRow("6") << "6" << "2+0" << missing;
        // Zero, negative and non-numeric answers do nothing and show nothing: the starting "2+1"
        // stays.
        QTest::newRow("0") << "0" << "2+1" << none;
        QTest::newRow("-2") << "-2" << "2+1" << none;
        QTest::newRow("empty") << "" << "2+1" << none;
        QTest::newRow("abc") << "abc" << "2+1" << none;
        QTest::newRow("a number, then letters") << "3abc" << "2+1" << none;
        QTest::newRow("a negative fraction") << "-0.5" << "2+1" << none;
        // 2.5 reads as a number that is not a line, so it is treated like a line past the end.
        QTest::newRow("2.5") << "2.5" << "2+0" << missing;
        // 3.0 counts as the whole number 3 and selects the empty third line.
        QTest::newRow("3.0, a whole number") << "3.0" << "10+0" << none;
        QTest::newRow("with a plus sign") << "+2" << "5+3" << none;
        QTest::newRow("blanks around") << " 4 " << "12+6" << none;
        // A number too big for an integer, and one too big for a double, are both past the end.
        QTest::newRow("beyond any number") << "99999999999999999999" << "2+0" << missing;
        QTest::newRow("beyond any double") << "1e400" << "2+0" << missing;
        // Negative overflow falls with the other negative answers: nothing happens.
        QTest::newRow("below any double, negative") << "-1e400" << "2+1" << none;
    }
    void gotoLine()
    {
        QFETCH(QString, answer);
        QFETCH(QString, selected);
        QFETCH(QStringList, shown);
        start();
        document(QStringLiteral("one\r\ntwo\r\n\r\nfourth\r\nfifth"), 2, 1);
        prompter().inputs.enqueue(answer);
        // The answer must be queued before the trigger, since the prompter reads it while the menu
        // command runs.
        item("mnuLineItem")->trigger();
        QCOMPARE(prompter().messages.first(), QStringLiteral("Goto Line..."));
        // The input box is offered one empty default.
        QCOMPARE(prompter().inputDefaults, QStringList{QString()});
        QCOMPARE(prompter().messages.mid(1), shown);
        QCOMPARE(selection(m_pane->document()), selected);
        // Moving the selection is not an edit, so the document stays saved.
        QVERIFY(m_doc->Saver);
    }

    // A line is selected whole, whatever characters it starts or ends with.
    void gotoLineSelectsWholeCharacters()
    {
        start();
        // One line holding an emoji with a modifier and a flag, between a first line that starts
        // with a lone combining accent and a last line of "e" plus an accent.
        const QString line = QStringLiteral("\U0001F44D\U0001F3FD and \U0001F1EB\U0001F1F7");
        document(QStringLiteral("\u0301x\r\n") + line + QStringLiteral("\r\ne\u0301"), 1, 0);
        prompter().inputs.enqueue(QStringLiteral("2"));
        item("mnuLineItem")->trigger();
        QCOMPARE(m_pane->SelText(), line);
        prompter().inputs.enqueue(QStringLiteral("3"));
        item("mnuLineItem")->trigger();
        QCOMPARE(m_pane->SelText(), QStringLiteral("e\u0301"));
    }

    void gotoLineCancelledChangesNothing()
    {
        start();
        document(QStringLiteral("one\r\ntwo"), 5, 2);
        item("mnuLineItem")->trigger(); // no answer queued: the box is cancelled
        QCOMPARE(selection(m_pane->document()), QStringLiteral("5+2"));
    }

    // Lowering tags edits the text and recolours it, and must take one undo step without touching
    // the redo entry made beforehand.
    void lowerCaseAllTags()
    {
        start();
        // Only tag and attribute names change case; the attribute value "Page.htm" and the text
        // between tags keep theirs.
        const QString upper = QStringLiteral("<TD ALIGN=LEFT>Text</TD>\r\n<A HREF=\"Page.htm\">Link</A>");
        const QString lower = QStringLiteral("<td align=left>Text</td>\r\n<a href=\"Page.htm\">Link</a>");
        document(QStringLiteral("redo me"));
        m_doc->ProcessRedo(); // a redo entry that the command must leave alone
        // Caret at 7 is inside the first tag; it stays at 7 since lowering keeps the length.
        document(upper, 7);
        item("mnuCaseLowerItem")->trigger();
        QCOMPARE(m_pane->Text(), lower);
        QCOMPARE(m_pane->SelStart(), 7);
        QVERIFY(!m_doc->Saver);
        // Offset 1 is in the tag name "td" and 16 is in "Text": different colours show the text
        // was colour coded again after lowering.
        QVERIFY(CharFormat::color(m_pane->formatAt(1)) != CharFormat::color(m_pane->formatAt(16)));
        // The redo entry made before still brings back "redo me"; two undos then step back through
        // the lowered and the original text.
        m_doc->HandleRedo();
        QCOMPARE(m_pane->Text(), QStringLiteral("redo me"));
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), lower);
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), upper);
    }

    void pasteOfRichTextInsertsPlainText()
    {
        start();
        document(QStringLiteral("[]"), 1);
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto *rich = new QMimeData;
        rich->setHtml(QStringLiteral("<p style=\"color:red\"><b>bold</b> words</p>"));
        rich->setText(QStringLiteral("bold words"));
        QApplication::clipboard()->setMimeData(rich);
        item("mnuItemPaste")->trigger();
        // Only the plain text goes in at the caret between the brackets; the HTML form is ignored.
        QCOMPARE(m_pane->Text(), QStringLiteral("[bold words]"));
        QVERIFY(!m_doc->Saver);
        // The paste is one undo step back to "[]".
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("[]"));
    }

    // Ctrl+V in the find dialog, opened with F3 from the pane, whatever the clipboard holds:
    // a clipboard with nothing on it (what the display hands out when nothing was copied or
    // the program that copied has gone) or a picture alone leaves the box as it was.
    void pasteIntoTheFindDialog_data()
    {
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("nothing copied") << "nothing" << "";
        QTest::newRow("clipboard cleared") << "cleared" << "";
        QTest::newRow("a picture alone") << "picture" << "";
        QTest::newRow("text") << "text" << "kiwi 😀";
    }
    void pasteIntoTheFindDialog()
    {
        QFETCH(QString, holds);
        QFETCH(QString, pasted);
        start();
        document(QStringLiteral("<p>kiwi</p>"), 3, 4);
        QClipboard *clipboard = QApplication::clipboard();
        if (holds == QLatin1String("nothing")) {
            // Each branch puts the clipboard into one of the row's states before the dialog opens.
            clipboard->setMimeData(new QMimeData);
        } else if (holds == QLatin1String("cleared")) {
            clipboard->clear();
        } else if (holds == QLatin1String("picture")) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::red);
            clipboard->setImage(picture);
        } else {
            clipboard->setText(pasted);
        }
        // F3 from the pane opens the dialog with the keyboard in its find box.
        QTest::keyClick(m_pane, Qt::Key_F3);
        auto *search = m_window->findChild<frmSearch *>();
        QVERIFY(search && search->isVisible());
        QCOMPARE(search->focusWidget(), search->Text1);
        QTest::keyClick(search->Text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(search->Text1->toPlainText(), pasted);
        // Text2 takes no input in find mode, so replace mode is switched on before Shift+Insert
        // pastes into it.
        search->setReplaceMode(true);
        QTest::keyClick(search->Text2, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(search->Text2->toPlainText(), pasted);
        // The document's own paste replaces the selection with text, and with nothing else:
        // without text the selection stays and the document stays saved.
        QTest::keyClick(m_pane, Qt::Key_V, Qt::ControlModifier);
        // With no text on the clipboard, Ctrl+V in the pane leaves the selected "kiwi" in place
        // and the document saved.
        if (pasted.isEmpty()) {
            QCOMPARE(m_pane->Text(), QStringLiteral("<p>kiwi</p>"));
            QCOMPARE(m_pane->SelText(), QStringLiteral("kiwi"));
            QVERIFY(m_doc->Saver);
        } else {
            QCOMPARE(m_pane->Text(), QStringLiteral("<p>%1</p>").arg(pasted));
            QVERIFY(!m_doc->Saver);
        }
    }

    void deleteAndSelectAll()
    {
        start();
        // Start 3, length 4 selects " two"; a redo entry is then made so the test can see whether
        // Delete replaces it.
        document(QStringLiteral("one two"), 3, 4);
        m_doc->ResetRedo();
        m_doc->ProcessRedo();
        item("mnuDeleteItem")->trigger();
        QCOMPARE(m_pane->Text(), QStringLiteral("one"));
        QVERIFY(!m_doc->Saver);
        // No snapshot of its own, and the redo entry stays.
        m_doc->HandleRedo();
        QCOMPARE(m_pane->Text(), QStringLiteral("one two"));
        item("mnuSelectItem")->trigger();
        // Select All covers the seven characters of "one two".
        QCOMPARE(selection(m_pane->document()), QStringLiteral("0+7"));
    }

    // --- find and replace ---

    void findDialogStartsInFindMode()
    {
        start();
        frmSearch &search = openSearch();
        QCOMPARE(search.windowTitle(), QStringLiteral("Find"));
        QVERIFY(!search.isModal());
        QCOMPARE(search.parentWidget(), m_window);
        // In find mode the replace box and both replace buttons are off, the box shown grey
        // (C0C0C0).
        QVERIFY(!search.Text2->isEnabled());
        QVERIFY(!search.cmdReplace->isEnabled());
        QVERIFY(!search.Command1->isEnabled());
        QCOMPARE(search.Text2->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(search.cmdReplace->toolTip(), QStringLiteral("Replaces the text currently selected in the editor."));
        // Check2 switches replace mode: everything comes on and the box turns white, and a second
        // click turns it off again.
        search.Check2->click();
        QVERIFY(search.Text2->isEnabled() && search.cmdReplace->isEnabled() && search.Command1->isEnabled());
        QCOMPARE(search.Text2->palette().color(QPalette::Base), QColor(Qt::white));
        search.Check2->click();
        QVERIFY(!search.Text2->isEnabled());
        // Edit, Replace brings the open dialog into replace mode; Edit, Find leaves it there.
        QCOMPARE(&openSearch("mnuReplaceItem"), &search);
        QVERIFY(search.replaceMode());
        QCOMPARE(&openSearch("mnuFindItem"), &search);
        QVERIFY(search.replaceMode());
    }

    void findNextThroughTheDialog()
    {
        start();
        // "one two\r\none two": the find text typed with Return is "two\none".
        document(QStringLiteral("one two\r\none two"), 0);
        frmSearch &search = openSearch();
        QTest::keyClicks(search.Text1, QStringLiteral("two"));
        QTest::keyClick(search.Text1, Qt::Key_Return); // a line break in the text to find
        QTest::keyClicks(search.Text1, QStringLiteral("one"));
        search.Command2->click();
        // The match runs from the first "two" at 4 over the CRLF to the second "one": 3 + 2 + 3 =
        // 8.
        QCOMPARE(selection(m_pane->document()), QStringLiteral("4+8"));
        // The search wraps back to the same match and shows no message on the way.
        search.Command2->click(); // the only one again, after wrapping, without a word
        QCOMPARE(selection(m_pane->document()), QStringLiteral("4+8"));
        QVERIFY(prompter().messages.isEmpty());
        search.Text1->setPlainText(QStringLiteral("three"));
        search.Command2->click();
        // Not found shows one message and leaves the selection where it was.
        QCOMPARE(prompter().messages, QStringList{QStringLiteral("Text Not Found")});
        QCOMPARE(selection(m_pane->document()), QStringLiteral("4+8"));
        // Finding never edits, so the document stays saved.
        QVERIFY(m_doc->Saver);
    }

    // In a long run of flags, the second half of one flag and the first half of the next are
    // not found, and Replace All leaves the page as it was.
    void halvesOfTwoFlagsAreNotFound()
    {
        start();
        const QString page = "<p>" + QString(QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA")).repeated(50) + "</p>";
        document(page);
        frmSearch &search = openSearch("mnuReplaceItem");
        search.Text1->setPlainText(QStringLiteral("\U0001F1F7\U0001F1E9"));
        search.Text2->setPlainText(QStringLiteral("-"));
        // Command2 is Find Next and Command1 Replace All; neither finds the half flags, so the
        // caret stays at 0.
        search.Command2->click();
        QCOMPARE(prompter().messages, QStringList{QStringLiteral("Text Not Found")});
        QCOMPARE(selection(m_pane->document()), QStringLiteral("0+0"));
        search.Command1->click();
        QCOMPARE(m_pane->Text(), page);
    }

    // Each access key presses its button from whichever text box has the keyboard, no two
    // buttons share one, and an Alt key that presses nothing types nothing into the text.
    void findDialogAccessKeys()
    {
        start();
        document(QStringLiteral("one table two table"));
        frmSearch &search = openSearch("mnuReplaceItem");
        // The dialog's buttons have the access keys D, F and R, each once.
        QCOMPARE(accessKeys(search), QStringLiteral("DFR"));
        // The dialog must be the active window for its access keys to work.
        search.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &search);
        QTest::keyClicks(search.Text1, QStringLiteral("table"));
        QTest::keyClick(search.Text1, Qt::Key_F, Qt::AltModifier);
        // Alt+F is Find Next: "table" first occurs at 4 in "one table two table".
        QTRY_COMPARE(selection(m_pane->document()), QStringLiteral("4+5"));
        search.Text2->setFocus();
        QTest::keyClicks(search.Text2, QStringLiteral("td"));
        // Alt with keys that no button has, with and without Shift, must type nothing into either
        // box.
        for (const Qt::Key unassigned : {Qt::Key_A, Qt::Key_T, Qt::Key_2})
            QTest::keyClick(search.Text2, unassigned, Qt::AltModifier);
        QTest::keyClick(search.Text1, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(search.Text1->toPlainText(), QStringLiteral("table"));
        QCOMPARE(search.Text2->toPlainText(), QStringLiteral("td"));
        m_pane->setSelLength(0); // Replace All, not Replace: every one is replaced
        // Alt+R is Replace All with nothing selected, so both words are replaced.
        QTest::keyClick(search.Text2, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(m_pane->Text(), QStringLiteral("one td two td"));
        QPointer<frmSearch> closing = &search;
        // Alt+D is Done; the QPointer turns null once the dialog has been deleted.
        QTest::keyClick(search.Text2, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(!closing);
    }

    // After a message the keyboard is back in the Find window, where it was, so Alt+F is
    // Find Next again rather than the main window's File menu.
    void keyboardComesBackAfterAMessage()
    {
        start();
        document(QStringLiteral("one two"));
        frmSearch &search = openSearch();
        search.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &search);
        search.Text1->setPlainText(QStringLiteral("absent"));
        // The keyboard is put on Find Next so the check can see it come back to the same button.
        search.Command2->setFocus();
        // The closing box hands the keyboard to the main window.
        prompter().whileAsking = [this] {
            m_window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), m_window);
        };
        QTest::keyClick(&search, Qt::Key_F, Qt::AltModifier); // the button's click follows shortly
        QTRY_COMPARE(prompter().messages, QStringList{QStringLiteral("Text Not Found")});
        // After the message the dialog is active again with its button focused, so the second
        // Alt+F below reaches Find Next and gives a second message.
        QTRY_COMPARE(QApplication::activeWindow(), &search);
        QCOMPARE(QApplication::focusWidget(), search.Command2);
        prompter().whileAsking = {};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(prompter().messages.size(), 2);
    }

    void replaceOneAtATime()
    {
        start();
        // "Table" at 0 is selected; Replace compares the selection with the text to find as typed,
        // so it moves on and replaces the "table" at 8.
        document(QStringLiteral("Table x table y table"), 0, 5);
        frmSearch &search = openSearch("mnuReplaceItem");
        search.Text1->setPlainText(QStringLiteral("table"));
        search.Text2->setPlainText(QStringLiteral("td"));
        // "Table" is selected: not the text to find as typed, so the next one is replaced.
        search.cmdReplace->click();
        QCOMPARE(m_pane->Text(), QStringLiteral("Table x td y table"));
        QVERIFY(!m_doc->Saver);
        // The selection is the text to find: replaced without moving on.
        m_pane->setSelStart(13);
        m_pane->setSelLength(5);
        search.cmdReplace->click();
        QCOMPARE(m_pane->Text(), QStringLiteral("Table x td y td"));
        // Nothing selected: the next one found is replaced, here after wrapping.
        search.cmdReplace->click();
        QCOMPARE(m_pane->Text(), QStringLiteral("td x td y td"));
        // Each Replace is its own undo step: one undo brings back only the last one.
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("Table x td y td"));
        QVERIFY(prompter().messages.isEmpty());
    }

    // A selection of the user's own is not replaced when the search finds nothing.
    void replaceWithNothingFoundKeepsTheSelection()
    {
        start();
        document(QStringLiteral("keep this"), 5, 4);
        frmSearch &search = openSearch("mnuReplaceItem");
        search.Text1->setPlainText(QStringLiteral("absent"));
        search.Text2->setPlainText(QStringLiteral("X"));
        // The selected "this" stays and no edit is made; only the message is shown.
        search.cmdReplace->click();
        QCOMPARE(prompter().messages, QStringList{QStringLiteral("Text Not Found")});
        QCOMPARE(m_pane->Text(), QStringLiteral("keep this"));
        QVERIFY(m_doc->Saver);
        search.Text1->clear(); // an empty text to find replaces nothing either
        search.cmdReplace->click();
        QCOMPARE(m_pane->Text(), QStringLiteral("keep this"));
    }

    void replaceAll()
    {
        start();
        // Three tags in three cases; the caret at 12 is inside the last one.
        document(QStringLiteral("<TABLE>\r\n<Table>\r\n<table>"), 12);
        m_window->Smartcolor();
        // Caret and saved flag are set again after the colour coding, so Replace All starts from a
        // known selection and a saved document.
        m_pane->setSelStart(12);
        m_doc->Saver = true;
        // The text with its colours, to compare with after undo.
        const RichTextSnapshot before = m_pane->TextRTF();
        frmSearch &search = openSearch("mnuReplaceItem");
        search.Text1->setPlainText(QStringLiteral("table"));
        search.Text2->setPlainText(QStringLiteral("a"));
        // The pointer as each move of the caret finds it: the last move, Replace All's own
        // after the colour coding, still under the hourglass.
        struct PointerAtCaretMoves : RichTextBoxListener
        {
            const MDIform1 *window = nullptr;
            QList<int> seen;
            void selectionEdited() override { seen << window->MousePointer(); }
        } pointer;
        pointer.window = m_window;
        m_pane->document().addListener(&pointer);
        search.Command1->click();
        m_pane->document().removeListener(&pointer);
        QVERIFY(!pointer.seen.isEmpty());
        QCOMPARE(pointer.seen.last(), int(MDIform1::HourglassPointer));
        QCOMPARE(m_window->MousePointer(), int(MDIform1::DefaultPointer));
        // All three, in any case, become "a", and the caret stays at 12.
        QCOMPARE(m_pane->Text(), QStringLiteral("<a>\r\n<a>\r\n<a>"));
        QCOMPARE(selection(m_pane->document()), QStringLiteral("12+0"));
        QVERIFY(!m_doc->Saver);
        // Recoloured: the table tags became links and take the link colour.
        for (int i : {0, 1, 2, 5, 12})
            QCOMPARE(CharFormat::color(m_pane->formatAt(i)), m_window->Color3);
        m_doc->HandleUndo();
        // One undo restores text and formats together.
        QVERIFY(m_pane->TextRTF().sameContentAs(before));

        // With a selection, only the selection changes; case counts when asked.
        document(QStringLiteral("Table [Table table] Table"), 6, 13);
        search.Check1->setChecked(true);
        search.Text1->setPlainText(QStringLiteral("Table"));
        search.Text2->setPlainText(QStringLiteral("tbody"));
        search.Command1->click();
        QCOMPARE(m_pane->Text(), QStringLiteral("Table [tbody table] Table"));
        QCOMPARE(selection(m_pane->document()), QStringLiteral("6+0"));
    }

    // On a page of many blocks, every one of them edited: undo brings back the text and its
    // colours exactly, redo the replacement, and both can be repeated.
    void replaceAllUndoAndRedoOnALargePage()
    {
        start();
        QString page;
        // Blocks are added until the page reaches 200000 characters; each holds "table" twice and
        // a non-ASCII letter, so the edits are spread across the whole page.
        for (int i = 0; page.size() < 200000; ++i)
            page += QStringLiteral("<table border=\"%1\">\r\n<tr><td>cell \u00e9 %1</td></tr>\r\n</table>\r\n").arg(i);
        document(page, 5000);
        m_window->Smartcolor();
        // Colour 0x123456 with the flag on over offsets 10 to 12, checked at 11 after each undo.
        m_pane->colorRange(10, 3, 0x123456, true); // a format the colour coding would not give
        const RichTextSnapshot before = m_pane->TextRTF();
        frmSearch &search = openSearch("mnuReplaceItem");
        search.Text1->setPlainText(QStringLiteral("table"));
        search.Text2->setPlainText(QStringLiteral("a"));
        search.Command1->click();
        QVERIFY(!m_pane->Text().contains(QStringLiteral("table")));
        const RichTextSnapshot after = m_pane->TextRTF();
        QVERIFY(!after.sameContentAs(before));

        // Two rounds show undo and redo can follow each other more than once with the same
        // results.
        for (int round = 0; round < 2; ++round) {
            item("mnuUndoItem")->trigger();
            QVERIFY(m_pane->TextRTF().sameContentAs(before));
            // Undo also brings back the caret at 5000.
            QCOMPARE(m_pane->SelStart(), 5000);
            QCOMPARE(m_pane->formatAt(11), CharFormat::pack(0x123456, true));
            item("mnuRedoItem")->trigger();
            QVERIFY(m_pane->TextRTF().sameContentAs(after));
        }
        // An edit after the undo changes what it brought back, and undo returns to it again.
        item("mnuUndoItem")->trigger();
        // PortableColor inserts at the caret, so the inserted tag lands at 100.
        m_pane->setSelStart(100);
        m_window->PortableColor(QStringLiteral("<b>x</b>"));
        QCOMPARE(m_pane->textRange(100, 8), QStringLiteral("<b>x</b>"));
        // The edit after the undo is undone back to the page before the replacement.
        item("mnuUndoItem")->trigger();
        QVERIFY(m_pane->TextRTF().sameContentAs(before));
    }

    void replaceAllThenCloseAsksToSave()
    {
        start();
        document(QStringLiteral("a b a"));
        frmSearch &search = openSearch("mnuReplaceItem");
        search.Text1->setPlainText(QStringLiteral("a"));
        search.Text2->setPlainText(QStringLiteral("c"));
        search.Command1->click();
        QVERIFY(!m_doc->Saver);
        // Cancel on the save question keeps the document open.
        prompter().answers.enqueue(Prompter::Cancel);
        m_doc->close();
        // Replace All left it unsaved, so closing asks.
        QCOMPARE(prompter().messages, QStringList{QStringLiteral("Do you want to save your document")});
        QCOMPARE(m_window->documents().size(), 1);
    }

    void replaceAllWithNothingToReplace()
    {
        start();
        document(QStringLiteral("abc"), 1);
        frmSearch &search = openSearch("mnuReplaceItem");
        search.Text2->setPlainText(QStringLiteral("z"));
        // An empty find text and one that is absent both leave the text and the saved flag as they
        // were.
        for (const QString &find : {QString(), QStringLiteral("xyz")}) {
            search.Text1->setPlainText(find);
            search.Command1->click();
            QCOMPARE(m_pane->Text(), QStringLiteral("abc"));
            QVERIFY(m_doc->Saver);
        }
        // The snapshot is taken all the same.
        m_pane->setText(QStringLiteral("changed"));
        // Undo returns "abc" in place of "changed", so Replace All pushed an undo snapshot even
        // with nothing replaced.
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("abc"));
    }

    void actsOnTheWindowActiveAtTheClick()
    {
        start();
        document(QStringLiteral("first x"));
        frmSearch &search = openSearch("mnuReplaceItem");
        DocumentWindow *second = m_window->newDocumentWindow();
        second->Text1->setText(QStringLiteral("second x"));
        // The second document is made active after the dialog opened, so the commands must look up
        // the active window at each click.
        m_window->mdiArea->setActiveSubWindow(second);
        search.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&search));
        search.Text1->setPlainText(QStringLiteral("x"));
        search.Text2->setPlainText(QStringLiteral("y"));
        search.Command2->click();
        // "second x" has its "x" at 7.
        QCOMPARE(selection(second->Text1->document()), QStringLiteral("7+1"));
        search.Command1->click();
        QCOMPARE(second->Text1->Text(), QStringLiteral("second y"));
        QCOMPARE(m_pane->Text(), QStringLiteral("first x"));
        m_window->mdiArea->setActiveSubWindow(m_doc);
        // With nothing selected in the first document, Replace finds the next "x" there and
        // replaces it.
        search.cmdReplace->click();
        QCOMPARE(m_pane->Text(), QStringLiteral("first y"));
    }

    void withNoDocumentOpen()
    {
        start();
        frmSearch &search = openSearch("mnuReplaceItem");
        QPointer<frmSearch> guard(&search);
        // Marked saved, so closing the only document asks nothing.
        m_doc->Saver = true;
        m_doc->close();
        // Text5 shows the count of open documents.
        QCOMPARE(m_window->Text5->text(), QStringLiteral("0"));
        search.Text1->setPlainText(QStringLiteral("x"));
        // Find Next, Replace and Replace All each show their message; Replace's ends with a
        // period.
        search.Command2->click();
        search.cmdReplace->click();
        search.Command1->click();
        QCOMPARE(prompter().messages, (QStringList{QStringLiteral("No Documents Open"),
                                                   QStringLiteral("No Documents Open."),
                                                   QStringLiteral("No Documents Open")}));
        // Done closes the dialog; however it closes, the main window is usable again.
        search.Command3->click();
        QTRY_VERIFY(!guard);
        // The window is disabled by hand; closing the dialog by another way than Done must still
        // enable it again.
        m_window->setEnabled(false);
        openSearch().close();
        QVERIFY(m_window->isEnabled());
        // The next opening starts afresh.
        QVERIFY(openSearch().Text1->toPlainText().isEmpty());
    }

    // --- replacement across files ---

    void multiFileReplace();
    void multiFileReplaceLeavesOpenDocumentsAlone();
    void multiFileReplaceProgress();
    void multiFileReplaceWritesAsSaveDoes();
};

namespace {

// A site folder with files of each kind the replacement meets.
struct SiteFolder
{
    // Removed with everything in it when the SiteFolder goes.
    QTemporaryDir dir;
    // A name so long that no temporary file can be named beside it: written in place.
    const QString longName = QString(251, u'u') + QStringLiteral(".htm");
    // Marked read-only by its owner: left alone even by root.
    const QString readOnly = QStringLiteral("e-read-only.htm");

    // Each test builds its own folder, so the tests never share files.
    SiteFolder()
    {
        // UTF-8 with LF endings; the accented letter is two bytes.
        write(QStringLiteral("a-utf8-lf.htm"), "<TABLE>\n<td>caf\xC3\xA9 Table</td>\n</table>\n");
        // Windows-1252 with CRLF; the bytes E9 and 80 are single characters there, not valid
        // UTF-8.
        write(QStringLiteral("b-cp1252-crlf.htm"), "<table>\r\n<td>caf\xE9 \x80</td>\r\n</TABLE>\r\n");
        write(QStringLiteral("c-untouched.htm"), "<table>\n");
        // A page with nothing to find.
        write(QStringLiteral("d-nothing-to-find.html"), "<p>plain</p>\r\n");
        // Not of a type the file pattern lists.
        write(QStringLiteral("notes.doc"), "table\n");
        write(longName, "<table>\n");
        write(readOnly, "<table>\n");
        ::chmod(QFile::encodeName(path(readOnly)).constData(), 0444);
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        // The subfolder's file must never be reached by a run on the top folder.
        write(QStringLiteral("sub/deeper.htm"), "<table>\n");
    }
    // Names may hold a subfolder, as "sub/deeper.htm" does.
    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const { QVERIFY(writeFileBytes(path(name), bytes)); }
    QByteArray bytes(const QString &name) const { return readFileBytes(path(name)); }
};

} // namespace

void TstEditCommands::multiFileReplace()
{
    start();
    SiteFolder site;
    QVERIFY(site.dir.isValid());
    QVERIFY(m_window->Dir1->setPath(site.dir.path()));
    // Every top-level file, found by listing, plus the one in the subfolder.
    const QMap<QString, QByteArray> original = [&] {
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(site.dir.path()).entryList(QDir::Files))
            files[name] = site.bytes(name);
        files[QStringLiteral("sub/deeper.htm")] = site.bytes(QStringLiteral("sub/deeper.htm"));
        return files;
    }();
    // The seven top-level files and the one in sub.
    QCOMPARE(original.size(), 8);
    // Returns the first file, outside those named as changed, whose bytes differ from the start;
    // an empty string when there is none.
    const auto unchangedBut = [&](const QStringList &changed) {
        for (auto it = original.cbegin(); it != original.cend(); ++it) {
            if (!changed.contains(it.key()) && site.bytes(it.key()) != it.value())
                return it.key();
        }
        return QString();
    };

    // The menu action opens the dialog modally; the whole check runs inside it, and ran is false
    // if the dialog never came.
    const bool ran = withModalDialog<frmPowerReplace>(item("mnuFileReplaceItem"), [&](frmPowerReplace &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Multiple File Replace"));
        // The dialog starts in the site folder, given canonical.
        QCOMPARE(dialog.File1->Path(), QFileInfo(site.dir.path()).canonicalFilePath());
        QCOMPARE(dialog.File1->Pattern(),
                 QStringLiteral("*.asa;*.asp;*.css;*.hta;*.htm;*.html;*.inc;*.js;*.jsp;*.smil;*.txt;*.vbs;*.xml"));
        QStringList listed;
        for (int i = 0; i < dialog.File1->count(); ++i)
            listed << dialog.File1->item(i)->text();
        // Six files: notes.doc fails the pattern and the subfolder is not listed; sorted by name,
        // so "e-read-only.htm" comes before the long name.
        QCOMPARE(listed, (QStringList{QStringLiteral("a-utf8-lf.htm"), QStringLiteral("b-cp1252-crlf.htm"),
                                      QStringLiteral("c-untouched.htm"), QStringLiteral("d-nothing-to-find.html"),
                                      site.readOnly, site.longName}));
        // Option1, the selected files only, is the default.
        QVERIFY(dialog.Option1->isChecked());
        QTest::keyClicks(dialog.txtFind, QStringLiteral("table"));
        QTest::keyClicks(dialog.txtReplace, QStringLiteral("tbody"));

        // Nothing selected: nothing is done.
        dialog.Command1->click();
        // With no file selected nothing changes and nothing is shown.
        QCOMPARE(unchangedBut({}), QString());
        QVERIFY(prompter().messages.isEmpty());

        // The selected files only; each keeps its encoding and line ends.
        dialog.File1->item(0)->setSelected(true);
        // The first two listed files: UTF-8 and Windows-1252.
        dialog.File1->item(1)->setSelected(true);
        dialog.Command1->click();
        QVERIFY(prompter().messages.isEmpty());
        // Case ignored, "TABLE", "Table" and "table" all change; the UTF-8 letter stays two bytes
        // and LF stays.
        QCOMPARE(site.bytes("a-utf8-lf.htm"), QByteArray("<tbody>\n<td>caf\xC3\xA9 tbody</td>\n</tbody>\n"));
        // The Windows-1252 bytes E9 and 80 come back as they were, with CRLF.
        QCOMPARE(site.bytes("b-cp1252-crlf.htm"), QByteArray("<tbody>\r\n<td>caf\xE9 \x80</td>\r\n</tbody>\r\n"));
        QCOMPARE(unchangedBut({"a-utf8-lf.htm", "b-cp1252-crlf.htm"}), QString());

        // Case counts when asked: only "Table" written so.
        site.write("a-utf8-lf.htm", "<TABLE>\n<td>Table</td>\n</table>\n");
        // Check1 is match case.
        dialog.Check1->setChecked(true);
        dialog.txtFind->setPlainText(QStringLiteral("Table"));
        dialog.txtReplace->setPlainText(QStringLiteral("Row"));
        dialog.File1->clearSelection();
        dialog.File1->item(0)->setSelected(true);
        dialog.Command1->click();
        // Only "Table" written so is replaced; "TABLE" and "table" stay.
        QCOMPARE(site.bytes("a-utf8-lf.htm"), QByteArray("<TABLE>\n<td>Row</td>\n</table>\n"));

        // Every listed file, not those of the subfolder or of other types; the read-only one
        // is listed and the others are done, the long-named one in place.
        site.write("b-cp1252-crlf.htm", original.value("b-cp1252-crlf.htm"));
        // The Windows-1252 file is put back first so the run on all files finds its tags again.
        dialog.Check1->setChecked(false);
        dialog.txtFind->setPlainText(QStringLiteral("table"));
        dialog.txtReplace->setPlainText(QStringLiteral("tbody"));
        // Option2 is every listed file.
        dialog.Option2->setChecked(true);
        dialog.Command1->click();
        // One message names the read-only file and no other.
        QCOMPARE(prompter().messages, QStringList{QStringLiteral("These files were not changed:\n\n") + site.readOnly
                                                  + QStringLiteral(": marked read-only; left unchanged")});
        QCOMPARE(site.bytes("c-untouched.htm"), QByteArray("<tbody>\n"));
        // The long name leaves no room for a temporary name beside it, yet it is written.
        QCOMPARE(site.bytes(site.longName), QByteArray("<tbody>\n"));
        QCOMPARE(site.bytes("b-cp1252-crlf.htm"), QByteArray("<tbody>\r\n<td>caf\xE9 \x80</td>\r\n</tbody>\r\n"));
        QCOMPARE(unchangedBut({"a-utf8-lf.htm", "b-cp1252-crlf.htm", "c-untouched.htm", site.longName}), QString());
        // Seven top-level entries, hidden files included, as at the start: no temporary file is
        // left.
        QVERIFY(QDir(site.dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 7); // no temporary left

        // A replacement that Windows-1252 cannot hold leaves that file as it was.
        prompter().messages.clear();
        dialog.txtFind->setPlainText(QStringLiteral("caf\u00E9"));
        // The check mark has no Windows-1252 byte, so that file is refused whole.
        dialog.txtReplace->setPlainText(QStringLiteral("caf\u2713"));
        const QByteArray cp1252 = site.bytes("b-cp1252-crlf.htm");
        dialog.Command1->click();
        QCOMPARE(site.bytes("b-cp1252-crlf.htm"), cp1252);
        QCOMPARE(prompter().messages.size(), 1);
        // The one message names the Windows-1252 file.
        QVERIFY(prompter().messages[0].contains(QStringLiteral("b-cp1252-crlf.htm: the replacement has characters")));

        // An empty text to find changes nothing.
        prompter().messages.clear();
        const QByteArray before = site.bytes("c-untouched.htm");
        // The time is compared too: with nothing to find, the file is not written at all.
        const QDateTime written = QFileInfo(site.path("c-untouched.htm")).lastModified();
        dialog.txtFind->clear();
        dialog.Command1->click();
        QCOMPARE(site.bytes("c-untouched.htm"), before);
        QCOMPARE(QFileInfo(site.path("c-untouched.htm")).lastModified(), written);
        QVERIFY(prompter().messages.isEmpty());
        // The status bar's message panel is left empty.
        QVERIFY(m_window->StatusBar1->panelText(StatusPanel::Message).isEmpty());
    });
    QVERIFY(ran);
}

void TstEditCommands::multiFileReplaceLeavesOpenDocumentsAlone()
{
    start();
    SiteFolder site;
    QVERIFY(m_window->Dir1->setPath(site.dir.path()));
    const QString open = site.path("c-untouched.htm");
    // The file is loaded in the document that is in front.
    QVERIFY(m_doc->loadFile(open));
    m_doc->Saver = true;
    // The document's text is edited, so it now differs from the file on disk.
    m_pane->setSelStart(1);
    m_pane->setSelText(QStringLiteral("edited "));

    QVERIFY(withModalDialog<frmPowerReplace>(item("mnuFileReplaceItem"), [&](frmPowerReplace &dialog) {
        dialog.txtFind->setPlainText(QStringLiteral("table"));
        dialog.txtReplace->setPlainText(QStringLiteral("tbody"));
        // Every listed file, the open one among them.
        dialog.Option2->setChecked(true);
        dialog.Command1->click();
    }));
    // The open file's bytes on disk are left alone.
    QCOMPARE(site.bytes("c-untouched.htm"), QByteArray("<table>\n"));
    // The pane keeps its own edit; the file's LF is shown as CRLF there.
    QCOMPARE(m_pane->Text(), QStringLiteral("<edited table>\r\n"));
    QCOMPARE(prompter().messages.size(), 1);
    // One message names the open file and why it was skipped.
    QVERIFY(prompter().messages[0].contains(QStringLiteral("c-untouched.htm: open in a document window; left unchanged")));
    // The other files are still done in the same run.
    QCOMPARE(site.bytes("a-utf8-lf.htm"), QByteArray("<tbody>\n<td>caf\xC3\xA9 tbody</td>\n</tbody>\n"));
}

// The run reports each file before it does it.
void TstEditCommands::multiFileReplaceProgress()
{
    // No window here: replaceInFiles is called directly.
    SiteFolder site;
    QStringList told;
    MultiFileReplace job;
    job.folder = site.dir.path();
    // One real file, one that does not exist and one that is a folder.
    job.names = QStringList{QStringLiteral("a-utf8-lf.htm"), QStringLiteral("gone.htm"), QStringLiteral("sub")};
    job.find = QStringLiteral("table");
    // The callback is told the zero-based index, the count and the name before each file is done.
    const MultiFileOutcome outcome = replaceInFiles(job, {}, [&](int index, int count, const QString &name) {
        told << QStringLiteral("%1/%2 %3").arg(index).arg(count).arg(name);
    });
    QCOMPARE(told, (QStringList{"0/3 a-utf8-lf.htm", "1/3 gone.htm", "2/3 sub"}));
    // Only the real file changes, with three replacements: "TABLE", "Table" and "table" with case
    // ignored.
    QCOMPARE(outcome.filesChanged, 1);
    QCOMPARE(outcome.replacements, 3);
    QCOMPARE(outcome.problems.size(), 2);
    // The missing file and the folder each give a problem, in list order.
    QVERIFY(outcome.problems[0].reason.startsWith(QStringLiteral("could not be read")));
    QCOMPARE(outcome.problems[1].reason, QStringLiteral("not a file"));
    // An empty list of extensions gives an empty pattern; otherwise each gets "*" and they are
    // joined with ";".
    QCOMPARE(documentFilePattern({}), QString());
    QCOMPARE(documentFilePattern({QStringLiteral(".htm"), QStringLiteral(".css")}), QStringLiteral("*.htm;*.css"));
}

// Each file is written as File, Save writes a document: another hard link sees the new
// text, the mode stays, and a file its owner marked read-only is left alone.
void TstEditCommands::multiFileReplaceWritesAsSaveDoes()
{
    SiteFolder site;
    const QString linked = site.path(QStringLiteral("sub/linked.htm"));
    // A second hard link to the same file; it sees the new text only if the file is written in
    // place rather than replaced by a new one under its name.
    QCOMPARE(::link(QFile::encodeName(site.path("a-utf8-lf.htm")).constData(), QFile::encodeName(linked).constData()), 0);
    // A mode other than the default, to show the write keeps it.
    QCOMPARE(::chmod(QFile::encodeName(site.path("c-untouched.htm")).constData(), 0640), 0);
    MultiFileReplace job;
    job.folder = site.dir.path();
    job.names = QStringList{QStringLiteral("a-utf8-lf.htm"), QStringLiteral("c-untouched.htm"), site.readOnly};
    // Only "<table>" with a left bracket: "</table>" does not contain it and stays.
    job.find = QStringLiteral("<table>");
    job.replacement = QStringLiteral("<tbody>");

    const MultiFileOutcome outcome = replaceInFiles(job);
    // The UTF-8 file and the 0640 one change; the read-only one is reported instead.
    QCOMPARE(outcome.filesChanged, 2);
    QCOMPARE(outcome.problems.size(), 1);
    QCOMPARE(outcome.problems[0].name, site.readOnly);
    QCOMPARE(outcome.problems[0].reason, QStringLiteral("marked read-only; left unchanged"));
    // The link shows "<TABLE>" replaced with case ignored, and "Table" and "</table>" untouched.
    QCOMPARE(readFileBytes(linked), QByteArray("<tbody>\n<td>caf\xC3\xA9 Table</td>\n</table>\n"));
    QCOMPARE(fileMode(site.path("c-untouched.htm")), 0640u);
    QCOMPARE(site.bytes(site.readOnly), QByteArray("<table>\n"));
    // The read-only file keeps both its bytes and its 0444 mode.
    QCOMPARE(fileMode(site.path(site.readOnly)), 0444u);
}

QTEST_MAIN(TstEditCommands)
#include "tst_editcommands.moc"
