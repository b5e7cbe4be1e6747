/*
 * Drives the special effects, paragraph, image map and table import tools through the running main
 * window, as a user would. Each test opens a tool from its menu item through openTool or
 * ModalSteps, which wait for the modal dialog and run the checks while it is shown. Answers for
 * colour, file and message prompts are queued on m_prompter beforehand and its records are read
 * afterwards. init starts a fresh main window and temporary folder for each test and cleanup tears
 * both down, so files written by one test never reach the next. Results are checked both in the
 * dialog's own fields and in the document pane's text.
 */
#include "support/controls.h"
#include "support/files.h"
#include "support/gifimage.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "builders/cstuff.h"
#include "builders/effectsmarkup.h"
#include "builders/frmimap.h"
#include "builders/frmparagraphs.h"
#include "builders/frmtables.h"
#include "builders/imagemapmarkup.h"
#include "builders/paragraphtext.h"
#include "builders/tablecellspage.h"
#include "builders/tablegrid.h"
#include "builders/tablegridmodel.h"
#include "builders/tableimporter.h"
#include "builders/tablemarkup.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextList>

#include <functional>

namespace {

const QString NL = QStringLiteral("\r\n");

// Selects [from, to) in the paragraph builder's text, as a drag of the mouse does.
void select(QTextEdit *edit, int from, int to)
{
    // Setting the position and then moving with KeepAnchor leaves the anchor at from and the caret
    // at to, so the caret ends after the selection.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// Opens a tool from its enabled menu item and runs work on it once it is active.
template <class Dialog>
void openTool(QAction *opener, const std::function<void(Dialog &)> &work)
{
    // Checking visibility and enabled state first fails the test at the menu if a user could not
    // have chosen the item.
    QVERIFY(opener->isVisible() && opener->isEnabled());
    QVERIFY(withModalDialog<Dialog>(opener, [&work](Dialog &d) {
        // The work waits until the dialog is the active window, so key clicks sent inside it reach
        // the dialog rather than the main window.
        QTRY_VERIFY(QApplication::activeWindow() == &d);
        work(d);
    }));
}

} // namespace

// The special effects, paragraph and image map builders and the table importer opened from
// the menus of the running program, used as a user uses them, inserting into the document.
class TstBuilderDialogs : public QObject, MainWindowCases
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        startMainWindow();
        m_dir = std::make_unique<QTemporaryDir>();
        // Saver is set before each test so a test can see an insertion reset it, as
        // slopedTextTakesTheSelection checks.
        m_window->ActiveForm()->Saver = true;
        // Laid out before a selection is made: a first layout would move the caret.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void cleanup()
    {
        stopMainWindow();
        // The main window is stopped before the temporary folder goes, while files it may hold
        // open still exist.
        m_dir.reset();
    }

    // --- special effects ----------------------------------------------------------------

    void slopedTextTakesTheSelection()
    {
        // "<p>" is three characters, so start 3 and length 5 select exactly "Hello", which the
        // dialog then shows in Text1.
        m_pane->setText("<p>Hello</p>");
        m_pane->setSelStart(3);
        m_pane->setSelLength(5);
        EffectsFields read;
        openTool<CStuff>(item("mnuSpecialEffectsItem"), [&read](CStuff &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Special Effects"));
            QVERIFY(d.Picture4->isVisible());
            QCOMPARE(d.Text1->text(), QStringLiteral("Hello"));
            // The Alt+P mnemonic switches panels: Picture1 appears and Picture4 is hidden.
            QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY(d.Picture1->isVisible());
            QVERIFY(!d.Picture4->isVisible());
            d.Combo2->setFocus();
            // Selecting the combo's text first makes the typed "3" replace the size instead of
            // being added to it.
            d.Combo2->lineEdit()->selectAll();
            QTest::keyClicks(d.Combo2, "3");
            // Fields are read before OK because the click closes the dialog.
            read = d.fields();
            d.findChild<QPushButton *>("Command1")->click();
        });
        QCOMPARE(read.panel, int(EffectsFields::SlopedText));
        QCOMPARE(read.slopedText, QStringLiteral("Hello"));
        QCOMPARE(read.smallest, QStringLiteral("1"));
        QCOMPARE(read.largest, QStringLiteral("3"));
        // Only the selection is replaced, so the paragraph tags around it stay.
        QCOMPARE(m_pane->Text(), "<p>" + effectMarkup(read).text + "</p>");
        QVERIFY(!m_window->ActiveForm()->Saver);
    }

    void threeDTextWithPickedColours()
    {
        // The first colour prompt is answered with 0xFF and the second is cancelled.
        m_prompter->colorAnswers << std::optional<ColorValue>(0xFF) << std::nullopt;
        EffectsFields read;
        openTool<CStuff>(item("mnuSpecialEffectsItem"), [this, &read](CStuff &d) {
            QCOMPARE(d.Combo4->currentText(), QStringLiteral("Arial"));
            QCOMPARE(d.Combo5->currentText(), QStringLiteral("30"));
            d.Label22->click();
            // colorStarts records the colour each prompt opened with, here the swatch's earlier
            // value.
            QCOMPARE(m_prompter->colorStarts.value(0), 0xC0C0C0u);
            QCOMPARE(CStuff::swatchColor(d.Label22), 0xFFu);
            // A cancelled colour dialog leaves the swatch as it was.
            d.Label23->click();
            QCOMPARE(CStuff::swatchColor(d.Label23), 0xC00000u);
            QTest::keyClicks(d.Text17, "Hi");
            read = d.fields();
            // Return in Text17 accepts the dialog just as OK does.
            QTest::keyClick(d.Text17, Qt::Key_Return);
        });
        QCOMPARE(read.panel, int(EffectsFields::Text3D));
        QCOMPARE(read.text3D, QStringLiteral("Hi"));
        QCOMPARE(read.backColor, 0xFFu);
        QCOMPARE(read.frontColor, 0xC00000u);
        QCOMPARE(read.font, QStringLiteral("Arial"));
        QCOMPARE(read.fontSize, QStringLiteral("30"));
        QCOMPARE(m_pane->Text(), effectMarkup(read).text);
    }

    // A refused OK says why and leaves the dialog open with its fields.
    void checksKeepTheDialogOpen()
    {
        // With an empty pane there is no selection, so the gradient text panel has no text and OK
        // refuses.
        m_pane->setText(QString());
        EffectsFields read;
        openTool<CStuff>(item("mnuSpecialEffectsItem"), [this, &read](CStuff &d) {
            d.TabStrip1->setCurrentIndex(EffectsFields::GradientText);
            auto *ok = d.findChild<QPushButton *>("Command1");
            ok->click();
            QCOMPARE(m_prompter->messages, QStringList{"A string of text must be specified"});
            QVERIFY(d.isVisible());

            d.TabStrip1->setCurrentIndex(EffectsFields::GradientDivider);
            // Steps never hold nothing or a zero: it becomes 1, selected, so typing replaces it.
            d.Text3->setFocus();
            d.Text3->selectAll();
            QTest::keyClick(d.Text3, Qt::Key_Delete);
            QCOMPARE(d.Text3->text(), QStringLiteral("1"));
            QCOMPARE(d.Text3->selectedText(), QStringLiteral("1"));
            // Typing "0" over the selected "1" still leaves "1", since a zero is never kept.
            QTest::keyClicks(d.Text3, "0");
            QCOMPARE(d.Text3->text(), QStringLiteral("1"));
            // setText skips the keystroke handling, so a fraction reaches OK's own check, which
            // rejects it with the range message.
            d.Text3->setText("0.4");
            ok->click();
            // value(1) is the second message, after the earlier refusal.
            QCOMPARE(m_prompter->messages.value(1), QStringLiteral("Steps must be a number from 1 to 32767"));
            QVERIFY(d.isVisible());
            d.Text3->selectAll();
            QTest::keyClicks(d.Text3, "2");
            read = d.fields();
            ok->click();
        });
        QCOMPARE(read.panel, int(EffectsFields::GradientDivider));
        QCOMPARE(read.dividerSteps, QStringLiteral("2"));
        // Height 5 and the colours 0 and 0xFFFFFF are the panel's defaults, left untouched.
        QCOMPARE(read.dividerHeight, QStringLiteral("5"));
        QCOMPARE(read.dividerColor1, 0u);
        QCOMPARE(read.dividerColor2, 0xFFFFFFu);
        QCOMPARE(m_pane->Text(), effectMarkup(read).text);
        // Cancel inserts nothing.
        openTool<CStuff>(item("mnuSpecialEffectsItem"), [](CStuff &d) {
            d.Text17->setText("x");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // The pane was empty before, so it ends with the divider's end comment only if the
        // cancelled dialog added nothing after it.
        QVERIFY(m_pane->Text().endsWith("<!-- End Gradient Divider-->"));
    }

    // --- paragraph builder ---------------------------------------------------------------

    void boldTogglesOverAMixedSelection()
    {
        openTool<frmParagraphs>(item("mnuParagraphItem"), [](frmParagraphs &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Paragraph Builder"));
            // Command3 is labelled with the bullet character U+2022.
            QCOMPARE(d.Command3->text(), QString(QChar(0x2022)));
            QCOMPARE(d.focusWidget(), d.Text1);
            QTest::keyClicks(d.Text1, "plain bold");
            // Positions 6 to 10 cover "bold" in "plain bold".
            select(d.Text1, 6, 10);
            d.Command8->click();
            // bolds lists the bold flag of each run in the first paragraph, so {false, true} means
            // the text split into two runs at the selection.
            const auto bolds = [&d] {
                QList<bool> flags;
                for (const RichRun &run : d.document().paragraphs.value(0).runs)
                    flags << run.format.bold;
                return flags;
            };
            QCOMPARE(bolds(), (QList<bool>{false, true}));
            QCOMPARE(d.focusWidget(), d.Text1);
            select(d.Text1, 0, 10);
            d.Command8->click();
            // Over a mixed selection the first click makes everything bold, merging into one run,
            // and the second click makes it all plain.
            QCOMPARE(bolds(), (QList<bool>{true}));
            d.Command8->click();
            QCOMPARE(bolds(), (QList<bool>{false}));
        });
    }

    // Tab is a character in the text, but Ctrl+Tab and Ctrl+Shift+Tab leave it (by the Tab
    // key alone, or as the desktop reports Shift+Tab) without typing anything.
    void ctrlTabLeavesTheText()
    {
        openTool<frmParagraphs>(item("mnuParagraphItem"), [](frmParagraphs &d) {
            QCOMPARE(d.focusWidget(), d.Text1);
            QTest::keyClicks(d.Text1, "a");
            QTest::keyClick(d.Text1, Qt::Key_Tab);
            QCOMPARE(d.Text1->toPlainText(), QStringLiteral("a\t"));
            QCOMPARE(d.focusWidget(), d.Text1);

            // Walks the focus chain to the widget plain Tab would reach, skipping any that take no
            // tab focus, are hidden or are disabled.
            QWidget *after = d.Text1->nextInFocusChain();
            while (!(after->focusPolicy() & Qt::TabFocus) || !after->isVisible() || !after->isEnabled())
                after = after->nextInFocusChain();
            QTest::keyClick(d.Text1, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(d.focusWidget(), after);

            // Shift+Tab can arrive either as Tab with Shift or as Backtab, so both are tried.
            const struct { Qt::Key key; Qt::KeyboardModifiers modifiers; } backwards[] = {
                {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
            };
            for (const auto &back : backwards) {
                // Focus is put back in Text1 on each pass because the previous key moved it away.
                d.Text1->setFocus(Qt::TabFocusReason);
                QTest::keyClick(d.Text1, back.key, back.modifiers);
                QVERIFY(d.focusWidget() != d.Text1);
                // Going backwards must not land on the widget that Ctrl+Tab reached going
                // forwards.
                QVERIFY(d.focusWidget() != after);
            }
            // The text still holds only the one typed tab, so none of the Ctrl keys typed
            // anything.
            QCOMPARE(d.Text1->toPlainText(), QStringLiteral("a\t"));
        });
    }

    void sizeBoxFollowsTheCaret()
    {
        openTool<frmParagraphs>(item("mnuParagraphItem"), [](frmParagraphs &d) {
            QTest::keyClicks(d.Text1, "big small odd");
            select(d.Text1, 0, 3);
            // Picked from the list.
            d.Combo1->setCurrentIndex(d.Combo1->findText("24"));
            // setCurrentIndex alone does not emit activated, so the signal is emitted as a user's
            // pick from the list would.
            emit d.Combo1->activated(d.Combo1->currentIndex());
            select(d.Text1, 10, 13);
            // "odd", at positions 10 to 13, is given 11 points, a size not in the list.
            d.Text1->setFontPointSize(11);
            QTest::keyClick(d.Text1, Qt::Key_Home);
            // Home then Right leaves the caret after "b", inside the 24-point run.
            QTest::keyClick(d.Text1, Qt::Key_Right);
            QCOMPARE(d.Combo1->currentText(), QStringLiteral("24"));
            // A size not listed leaves the box showing the last size.
            QTest::keyClick(d.Text1, Qt::Key_End);
            QCOMPARE(d.Combo1->currentText(), QStringLiteral("24"));
            // Five Left keys from 13 reach position 8, after the first "l" of "small", which kept
            // the default 12.
            QTest::keyClick(d.Text1, Qt::Key_Left);
            QTest::keyClick(d.Text1, Qt::Key_Left);
            QTest::keyClick(d.Text1, Qt::Key_Left);
            QTest::keyClick(d.Text1, Qt::Key_Left);
            QTest::keyClick(d.Text1, Qt::Key_Left);
            QCOMPARE(d.Combo1->currentText(), QStringLiteral("12"));
            const RichDocument rich = d.document();
            // The first run keeps the size picked from the list and the last run the size set
            // directly.
            QCOMPARE(rich.paragraphs[0].runs[0].format.fontSize, 24.0);
            QCOMPARE(rich.paragraphs[0].runs.last().format.fontSize, 11.0);
        });
    }

    // Formatted text saved as RTF and opened again; failures say so and change nothing.
    void savesAndOpensRtfAndText()
    {
        // The mixed-case ".Rtf" extension is still saved as RTF, as the file's opening bytes show
        // below.
        const QString rtf = m_dir->filePath("para.Rtf");
        RichDocument saved;
        m_prompter->colorAnswers << std::optional<ColorValue>(0xFF0000);
        openTool<frmParagraphs>(item("mnuParagraphItem"), [&](frmParagraphs &d) {
            QTest::keyClicks(d.Text1, "Title");
            QTest::keyClick(d.Text1, Qt::Key_Return);
            QTest::keyClicks(d.Text1, "item");
            // The bullet button marks the paragraph holding the caret, the second one, as
            // bulleted.
            d.Command3->click();
            select(d.Text1, 0, 5);
            d.Command5->click();
            d.Command11->click();
            d.Command12->click();
            d.Command13->click();
            saved = d.document();
            QVERIFY(saved.paragraphs[1].bullet);
            QCOMPARE(saved.paragraphs[0].alignment, RichAlignment::Center);

            m_prompter->saveAnswers << rtf;
            d.mnuSaveItem->trigger();
            QVERIFY(m_prompter->messages.isEmpty());
            QVERIFY(readFileBytes(rtf).startsWith("{\\rtf1"));
            // A folder that is not there: the save fails and says so.
            m_prompter->saveAnswers << m_dir->filePath("missing/para.rtf");
            d.mnuSaveItem->trigger();
            // Comparing with a one-entry list also proves the first, successful save raised no
            // message.
            QCOMPARE(m_prompter->messages, QStringList{"Cannot save file.  It may be locked or read-only."});
            // Plain text under a name without extension.
            m_prompter->saveAnswers << m_dir->filePath("plain");
            d.mnuSaveItem->trigger();
            // A name without an extension is saved as plain text, its paragraphs joined by CR LF.
            QCOMPARE(readFileBytes(m_dir->filePath("plain")), QByteArray("Title\r\nitem"));
        });

        QVERIFY(writeFileBytes(m_dir->filePath("codes.txt"), "{\\rtf1 x}"));
        QVERIFY(writeFileBytes(m_dir->filePath("broken.rtf"), "{\\rtf1 {x"));
        openTool<frmParagraphs>(item("mnuParagraphItem"), [&](frmParagraphs &d) {
            // A second opening of the builder starts with an empty document.
            QVERIFY(d.Text1->document()->isEmpty());
            m_prompter->openAnswers << QStringList{rtf};
            d.mnuOpenItem->trigger();
            QCOMPARE(d.document().paragraphs, saved.paragraphs);
            // After opening, the caret is at the start with nothing selected.
            QCOMPARE(d.Text1->textCursor().position(), 0);
            QVERIFY(!d.Text1->textCursor().hasSelection());

            m_prompter->messages.clear();
            // Three answers are queued for the three triggers in order: broken RTF, a missing
            // file, and a cancelled prompt.
            m_prompter->openAnswers << QStringList{m_dir->filePath("broken.rtf")} << QStringList{m_dir->filePath("gone.rtf")}
                                    << QStringList{};
            d.mnuOpenItem->trigger();
            d.mnuOpenItem->trigger();
            d.mnuOpenItem->trigger(); // cancelled
            // Only two messages: a cancelled prompt says nothing, and neither failure changed the
            // document.
            QCOMPARE(m_prompter->messages.size(), 2);
            QVERIFY(m_prompter->messages[0].startsWith("Cannot open file.  It is not valid RTF"));
            QCOMPARE(m_prompter->messages[1], QStringLiteral("Cannot open file.  It may be missing or locked."));
            QCOMPARE(d.document().paragraphs, saved.paragraphs);

            // A text file shows RTF codes as text.
            m_prompter->openAnswers << QStringList{m_dir->filePath("codes.txt")};
            d.mnuOpenItem->trigger();
            QCOMPARE(d.Text1->toPlainText(), QStringLiteral("{\\rtf1 x}"));
            // Plain text opens in the default font, Times New Roman.
            QCOMPARE(d.document().paragraphs[0].runs[0].format.fontName, QStringLiteral("Times New Roman"));
        });
    }

    // Files of thousands of one-letter runs arrive run by run. Lines break at word
    // boundaries, or anywhere in a file holding a word longer than any line; each file
    // opened decides anew. A long paragraph keeps its layout for the caret.
    void openedFilesKeepTheirRunsAndWrapTheirWords_data()
    {
        // Each row gives a file name, its bytes, the number of runs expected and whether lines
        // should break anywhere.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("anywhere");
        const QByteArray head("{\\rtf1\\ansi ");
        // "{\b a}{\i b}" repeated 2500 times gives 5000 alternating one-letter runs with no space,
        // one word of 5000 letters.
        QTest::newRow("5,000 runs in one word")
            << "word.rtf" << head + QByteArray("{\\b a}{\\i b}").repeated(2500) + "}" << 5000 << true;
        QTest::newRow("5,000 runs in words")
            << "words.rtf" << head + QByteArray("{\\b a }{\\i b }").repeated(2500) + "}" << 5000 << false;
        // 199 a's and a "b" make a 200-letter word that still wraps at word boundaries, while the
        // 201-letter word in the next row wraps anywhere; the third run is the plain " c".
        QTest::newRow("word of 200 letters")
            << "200.rtf" << head + "{\\b " + QByteArray(199, 'a') + "}{\\i b} c}" << 3 << false;
        QTest::newRow("word of 201 letters")
            << "201.rtf" << head + "{\\b " + QByteArray(200, 'a') + "}{\\i b} c}" << 3 << true;
        QTest::newRow("text of one long word") << "word.txt" << QByteArray(5000, 'x') << 1 << true;
        QTest::newRow("text of words, a long paragraph")
            << "words.txt" << QByteArray("one two ").repeated(2000) << 1 << false;
    }
    void openedFilesKeepTheirRunsAndWrapTheirWords()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, runs);
        QFETCH(bool, anywhere);
        QVERIFY(writeFileBytes(m_dir->filePath(name), bytes));
        // long.txt is one word of 300 letters, opened first so the second file has to choose its
        // wrap mode anew.
        QVERIFY(writeFileBytes(m_dir->filePath("long.txt"), QByteArray(300, 'y')));
        openTool<frmParagraphs>(item("mnuParagraphItem"), [&](frmParagraphs &d) {
            m_prompter->openAnswers << QStringList{m_dir->filePath("long.txt")} << QStringList{m_dir->filePath(name)};
            d.mnuOpenItem->trigger();
            QCOMPARE(d.Text1->wordWrapMode(), QTextOption::WrapAnywhere);
            d.mnuOpenItem->trigger();
            QVERIFY(m_prompter->messages.isEmpty());

            QCOMPARE(d.Text1->wordWrapMode(),
                     anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
            const QTextBlock paragraph = d.Text1->document()->firstBlock();
            // The layout cache is on exactly when the paragraph is longer than LongParagraph.
            QCOMPARE(paragraph.layout()->cacheEnabled(), paragraph.length() > ParagraphEditor::LongParagraph);
            const RichDocument shown = d.document();
            QCOMPARE(shown.paragraphs.size(), 1);
            const QList<RichRun> &shownRuns = shown.paragraphs[0].runs;
            QCOMPARE(shownRuns.size(), runs);
            if (name.endsWith(".txt"))
                QCOMPARE(shownRuns[0].text, QString::fromLatin1(bytes));
            // The loop is skipped for single-run text files.
            for (int i = 0; i < runs && runs > 1; ++i) {
                // Runs alternate bold and italic from the first; in the three-run rows the last
                // run is the plain " c", so it is neither, which the i + 1 < runs test allows for.
                QCOMPARE(shownRuns[i].format.bold, i % 2 == 0 && i + 1 < runs);
                QCOMPARE(shownRuns[i].format.italic, i % 2 == 1);
            }
        });
    }

    // The clipboard carries RTF both ways; plain text pastes as plain text.
    void clipboardCarriesRtf()
    {
        openTool<frmParagraphs>(item("mnuParagraphItem"), [](frmParagraphs &d) {
            QTest::keyClicks(d.Text1, "ab");
            select(d.Text1, 0, 2);
            // Command10 italicises "ab", as the pasted run's format below shows.
            d.Command10->click();
            d.mnuCopyItem->trigger();
            const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
            // A copy offers RTF alongside the plain text.
            QVERIFY(copied->hasFormat("text/rtf"));
            QCOMPARE(copied->text(), QStringLiteral("ab"));
            QTest::keyClick(d.Text1, Qt::Key_End);
            d.Command10->click(); // typing after it is upright
            d.mnuPasteItem->trigger();
            QCOMPARE(d.Text1->toPlainText(), QStringLiteral("abab"));
            // The pasted RTF keeps its italic even though typing at the caret is now upright.
            QVERIFY(d.document().paragraphs[0].runs.last().format.italic);

            QGuiApplication::clipboard()->setText("plain");
            d.mnuPasteItem->trigger();
            QCOMPARE(d.Text1->toPlainText(), QStringLiteral("ababplain"));
            select(d.Text1, 0, 2);
            d.mnuCutItem->trigger();
            QCOMPARE(d.Text1->toPlainText(), QStringLiteral("abplain"));
            // A cut also puts RTF on the clipboard, here under application/rtf.
            QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat("application/rtf"));
            d.mnuUndoItem->trigger();
            QCOMPARE(d.Text1->toPlainText(), QStringLiteral("ababplain"));
            d.mnuSelectItem->trigger();
            QCOMPARE(d.Text1->textCursor().selectedText(), QStringLiteral("ababplain"));
        });
    }

    void okInsertsTheParagraph()
    {
        // Start 6 and length 1 select the "x" after "<body>".
        m_pane->setText("<body>x</body>");
        m_pane->setSelStart(6);
        m_pane->setSelLength(1);
        RichDocument read;
        openTool<frmParagraphs>(item("mnuParagraphItem"), [&read](frmParagraphs &d) {
            // The "<" is typed as a character and kept as plain text in the run.
            QTest::keyClicks(d.Text1, "a<b");
            read = d.document();
            d.findChild<QPushButton *>("Command1")->click();
        });
        QCOMPARE(read.paragraphs.size(), 1);
        QCOMPARE(read.paragraphs[0].runs.size(), 1);
        QCOMPARE(read.paragraphs[0].runs[0].text, QStringLiteral("a<b"));
        QCOMPARE(read.paragraphs[0].runs[0].format.fontName, QStringLiteral("Times New Roman"));
        QCOMPARE(read.paragraphs[0].runs[0].format.fontSize, 12.0);
        // The paragraph's markup replaces the selected "x" between the body tags.
        QCOMPARE(m_pane->Text(), "<body>" + paragraphMarkup(read) + "</body>");
        // Cancel inserts nothing, and the next opening starts empty.
        openTool<frmParagraphs>(item("mnuParagraphItem"), [](frmParagraphs &d) {
            QVERIFY(d.Text1->document()->isEmpty());
            QTest::keyClicks(d.Text1, "gone");
            // Command2 cancels the builder.
            d.findChild<QPushButton *>("Command2")->click();
        });
        QVERIFY(!m_pane->Text().contains("gone"));
    }

    // --- image map -----------------------------------------------------------------------

    void hotspotsOnAPicture()
    {
        const QString picture = m_dir->filePath("nav.gif");
        QVERIFY(writeGif(picture, 120, 90));
        m_pane->setText(QString());
        ImageMapFields read;
        openTool<frmImap>(item("mnuImageMapItem"), [&](frmImap &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Image Map Builder"));
            QVERIFY(!d.Picture2->isVisible());
            m_prompter->openAnswers << QStringList{picture};
            d.mnuOpen->trigger();
            // pickers records the open prompt's folder, the site folder, and the picture filter.
            QCOMPARE(m_prompter->pickers.last(), "open " + m_window->siteFolder() + " " + frmImap::PictureFilter);
            QVERIFY(d.Picture2->isVisible());
            QCOMPARE(d.Picture2->size(), QSize(120, 90));
            // A small picture needs no scrolling.
            QCOMPARE(d.Picture1->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(d.Picture1->verticalScrollBar()->maximum(), 0);

            // Left and right clicks both add a point.
            QTest::mouseClick(d.Picture2, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseClick(d.Picture2, Qt::RightButton, {}, QPoint(50, 10));
            d.txtURL->setText("a.htm");
            d.Command3->click();
            // Two points are too few, so Command3 refuses with a message and keeps the points.
            QCOMPARE(m_prompter->messages, QStringList{"There must a least be three coordinates"});
            QCOMPARE(entries(d.List2), (QStringList{"10, 10, ", "50, 10, "}));
            QCOMPARE(d.Picture2->points().size(), 2);
            QTest::mouseClick(d.Picture2, Qt::LeftButton, {}, QPoint(30, 40));
            d.Command3->click();
            // With a third point the hotspot is made from the points, the link and an empty title,
            // and the points and link are cleared.
            QCOMPARE(entries(d.List1), QStringList{hotspotArea({"10, 10, ", "50, 10, ", "30, 40, "}, "a.htm", QString())});
            QVERIFY(d.List2->count() == 0 && d.txtURL->text().isEmpty() && d.Picture2->points().isEmpty());

            // Clearing the points keeps the hotspots, the link and the title.
            QTest::mouseClick(d.Picture2, Qt::LeftButton, {}, QPoint(1, 2));
            d.txtURL->setText("b.htm");
            d.txtPop->setText("B");
            // Command4 clears only the points.
            d.Command4->click();
            QVERIFY(d.List2->count() == 0 && d.Picture2->points().isEmpty());
            QCOMPARE(d.List1->count(), 1);
            QCOMPARE(d.txtURL->text(), QStringLiteral("b.htm"));
            QCOMPARE(d.txtPop->text(), QStringLiteral("B"));

            // Cancelling the picture dialog keeps the picture and its hotspots; a file that
            // is no picture says so and keeps them too.
            m_prompter->openAnswers << QStringList{};
            d.mnuOpen->trigger();
            QVERIFY(writeFileBytes(m_dir->filePath("bad.gif"), "not a picture"));
            m_prompter->openAnswers << QStringList{m_dir->filePath("bad.gif")};
            d.mnuOpen->trigger();
            QCOMPARE(m_prompter->messages.last(),
                     QStringLiteral("Cannot open the picture.  It may be missing, locked or not a picture."));
            QCOMPARE(d.List1->count(), 1);
            // The bad file leaves the earlier picture in use.
            QCOMPARE(d.pictureName(), QStringLiteral("nav.gif"));

            d.Text2->setText("nav");
            // Fields are read before OK because the click closes the dialog.
            read = d.fields();
            d.findChild<QPushButton *>("Command1")->click();
        });
        QCOMPARE(read.pictureName, QStringLiteral("nav.gif"));
        QCOMPARE(read.mapName, QStringLiteral("nav"));
        QCOMPARE(read.areas, QStringList{hotspotArea({"10, 10, ", "50, 10, ", "30, 40, "}, "a.htm", QString())});
        QCOMPARE(m_pane->Text(), imageMapMarkup(read));
    }

    // Points are measured on the picture however it is scrolled; a new picture starts afresh.
    void scrolledPictureAndASecondPicture()
    {
        const QString large = m_dir->filePath("large.gif");
        QVERIFY(writeGif(large, 900, 700));
        const QString small = m_dir->filePath("small.gif");
        QVERIFY(writeGif(small, 20, 20));
        openTool<frmImap>(item("mnuImageMapItem"), [&](frmImap &d) {
            m_prompter->openAnswers << QStringList{large};
            d.mnuOpen->trigger();
            QScrollBar *h = d.Picture1->horizontalScrollBar();
            QScrollBar *v = d.Picture1->verticalScrollBar();
            QCOMPARE(h->objectName(), QStringLiteral("HScroll2"));
            // Each scroll maximum is the picture size less the viewport's, so the picture can
            // scroll exactly to its far edge.
            QCOMPARE(h->maximum(), 900 - d.Picture1->viewport()->width());
            QCOMPARE(v->maximum(), 700 - d.Picture1->viewport()->height());
            h->setValue(200);
            v->setValue(100);
            // Scrolling moves Picture2 to negative offsets, and clicks are measured in Picture2's
            // own coordinates, so (250, 150) is recorded as it is.
            QCOMPARE(d.Picture2->pos(), QPoint(-200, -100));
            QTest::mouseClick(d.Picture2, Qt::LeftButton, {}, QPoint(250, 150));
            QCOMPARE(entries(d.List2), QStringList{"250, 150, "});
            // An entry added straight to the list, and a link, let the next picture show that it
            // clears both.
            d.List1->addItem("<area>");
            d.txtURL->setText("x");

            m_prompter->openAnswers << QStringList{small};
            d.mnuOpen->trigger();
            QVERIFY(d.List1->count() == 0 && d.List2->count() == 0 && d.txtURL->text().isEmpty());
            QCOMPARE(h->value(), 0);
            QCOMPARE(h->maximum(), 0);
            QCOMPARE(d.pictureName(), QStringLiteral("small.gif"));
        });
    }

    // --- table importer ------------------------------------------------------------------

    void importsATableIntoTheBuilder()
    {
        const QString file = m_dir->filePath("table.txt");
        // The second line has three cells, so the table has three columns and the first row gets
        // an empty third cell.
        QVERIFY(writeFileBytes(file, "a,b\r\nc,d,e"));
        m_pane->setText(QString());
        QAction *import = item("mnuImport3");
        QVERIFY(import->isVisible() && import->isEnabled());
        QCOMPARE(import->text(), QStringLiteral("Import Table Into Current Document..."));
        m_prompter->openAnswers << QStringList{file};
        QString assembled;
        // ModalSteps handles each dialog in the order it appears, and run returns how many steps
        // were reached.
        const int steps = ModalSteps()
            .then<TableImporter>([&](TableImporter &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Delimited Text Table Importer"));
                QCOMPARE(d.lblFilename->text(), file);
                // The delimiter starts as Tab and is changed to Comma to match the file.
                QCOMPARE(d.cboDelimiter->currentText(), QStringLiteral("Tab"));
                d.cboDelimiter->setCurrentText("Comma");
                d.findChild<QPushButton *>("Command2")->click();
            })
            .then<frmTables>([&](frmTables &b) {
                QCOMPARE(b.table().rows(), 2);
                QCOMPARE(b.table().columns(), 3);
                QCOMPARE(b.Picture4->Label14->text(), QStringLiteral("2"));
                QCOMPARE(b.Picture4->Label15->text(), QStringLiteral("3"));
                QCOMPARE(b.table().cell(0, 2).text, QString());
                QCOMPARE(b.table().cell(1, 2).text, QStringLiteral("e"));
                // The markup is built from the builder's table before the click inserts it, to
                // compare with the pane afterwards.
                assembled = tableMarkup(b.table(), b.settings());
                b.findChild<QPushButton *>("Command3")->click();
            })
            .run([import] { import->trigger(); });
        QCOMPARE(steps, 2);
        // The first picker is the import's file prompt, opened in the site folder with the text
        // file filter.
        QCOMPARE(m_prompter->pickers.first(), "open " + m_window->siteFolder() + " Delimited Text Files (*.txt)|*.txt");
        QCOMPARE(m_pane->Text(), assembled);
    }

    // A builder kept open keeps its settings and column widths; every cell is made afresh.
    // A file that cannot be read leaves it untouched.
    void retainedBuilderAndUnreadableFile()
    {
        // The main window keeps one table builder, so changes made here survive until the import
        // opens it.
        frmTables &builder = m_window->tableBuilder();
        TableGrid *grid = builder.Picture4->Grid1;
        grid->cells().setColumnWidth(0, 3000);
        grid->cells().changeAllCells([](TableCell &c) {
            c.fontSize = 24;
            c.foreColor = 0xFF;
            c.text = "old";
        });
        // Three clicks take the table to five rows, so the import must reduce it again.
        for (int i = 0; i < 3; ++i)
            builder.Picture4->cmdRowPlus->click(); // five rows
        const QString file = m_dir->filePath("tabs.txt");
        QVERIFY(writeFileBytes(file, "1\t2\t3\n"));
        m_prompter->openAnswers << QStringList{file};
        const int steps = ModalSteps()
            .then<TableImporter>([](TableImporter &d) { QTest::keyClick(&d, Qt::Key_Return); })
            .then<frmTables>([](frmTables &b) {
                QCOMPARE(b.table().rows(), 2);
                QCOMPARE(b.table().columns(), 3);
                // Column 0 keeps its 3000 width, the new column 2 gets the default, and every cell
                // loses the old size, colour and text.
                QCOMPARE(b.table().columnWidth(0), 3000);
                QCOMPARE(b.table().columnWidth(2), TableModel::DefaultColumnWidth);
                QCOMPARE(b.table().cell(0, 0).text, QStringLiteral("1"));
                QCOMPARE(b.table().cell(0, 0).fontSize, 12.0);
                QCOMPARE(b.table().cell(0, 0).foreColor, 0u);
                QCOMPARE(b.table().cell(1, 0).text, QString());
                b.findChild<QPushButton *>("Command4")->click();
            })
            .run([this] { item("mnuImport3")->trigger(); });
        QCOMPARE(steps, 2);

        // A folder in place of the file: a message, no builder, nothing changed.
        QVERIFY(QDir(m_dir->path()).mkdir("folder.txt"));
        m_prompter->openAnswers << QStringList{m_dir->filePath("folder.txt")};
        // Only one step is reached: the builder never opens after the failed read.
        QCOMPARE(ModalSteps()
                     .then<TableImporter>([](TableImporter &d) { d.findChild<QPushButton *>("Command2")->click(); })
                     .run([this] { item("mnuImport3")->trigger(); }),
                 1);
        QCOMPARE(m_prompter->messages,
                 QStringList{"Cannot import file.  It is a folder, a named pipe or a device, not a file."});
        QVERIFY(!QApplication::activeModalWidget());
        // The builder still holds the earlier import's first cell.
        QCOMPARE(m_window->tableBuilder().table().cell(0, 0).text, QStringLiteral("1"));
        QCOMPARE(m_pane->Text(), QString());

        // Cancelling the file dialog opens nothing.
        item("mnuImport3")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(TstBuilderDialogs)
#include "tst_builderdialogs.moc"
