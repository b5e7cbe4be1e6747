/*
 * Drives the Premade Scripts dialog inside a running main window and checks what each tab inserts
 * into the active document pane. Every test gets a fresh window. It sets the pane text or
 * selection and opens the dialog through the Tools menu action. It then works the controls from a
 * callback while the dialog is modal, and afterwards compares the pane with the matching script
 * generator's output. File pickers, colour pickers and messages go through m_prompter. Its queued
 * answers are set before the dialog opens, and the messages and picker calls it records are
 * checked afterwards. Tab 0 is a catalogue of ready scripts; tabs 1 to 7 each generate one script
 * from their fields.
 */
#include "support/controls.h"
#include "support/gifimage.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "dialogs/cellgridview.h"
#include "dialogs/rowgrid.h"
#include "dialogs/rowgridmodel.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"
#include "wizards/frmscriptwizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

void clickCell(QTableView *grid, int row, int column)
{
    // This clicks the centre of the cell in viewport coordinates, so the view's own mouse handling
    // runs. setCurrentCell only moves the current index.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
}

void setCurrentCell(QTableView *grid, int row, int column)
{
    grid->setCurrentIndex(grid->model()->index(row, column));
}

// Collects one column from each row, in row order. at() asserts if a row has fewer cells.
QStringList column(const RowGrid &rows, int column)
{
    QStringList texts;
    for (const QStringList &row : rows.rowTexts())
        texts << row.at(column);
    return texts;
}

} // namespace

// The scripting tools opened from the Tools menu of the running program: every tab inserts
// its script into the document, and the generators' checks keep the dialog open.
class TstScriptWizard : public QObject, MainWindowCases
{
    Q_OBJECT

    bool withWizard(const std::function<void(frmScriptWizard &)> &work)
    {
        // The dialog opens through the same menu action a user triggers. Each test asserts the
        // bool that comes back.
        return withModalDialog<frmScriptWizard>(m_window->menus().action("mnuPrescriptsItem"), work);
    }

private slots:
    void init()
    {
        // Every test starts its own window and cleanup stops it, so no document or dialog state
        // carries over.
        startMainWindow();
        // The new document's first layout puts its caret back; let it run before a test
        // selects text.
        QApplication::processEvents();
    }
    void cleanup() { stopMainWindow(); }

    void catalogueDoubleClick_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("language");
        // The language is stored as an int and cast back to ScriptLanguage when the expected
        // script is built.
        QTest::newRow("link") << "List1" << "Back to Top of Page Link" << int(ScriptLanguage::JavaScript);
        QTest::newRow("javascript date") << "List1" << "Current Date Script" << int(ScriptLanguage::JavaScript);
        QTest::newRow("vbscript date") << "List2" << "Current Date Script" << int(ScriptLanguage::VBScript);
    }
    void catalogueDoubleClick()
    {
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(int, language);
        // The selected word is replaced by the insertion, so the pane should read "a " + script +
        // " b".
        selectWord("a keep b", "keep");
        QAction *opener = m_window->menus().action("mnuPrescriptsItem");
        QVERIFY(opener->isVisible() && opener->isEnabled());
        QVERIFY(withWizard([&](frmScriptWizard &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Premade Scripts"));
            QCOMPARE(d.TabStrip1->count(), 8);
            QCOMPARE(d.TabStrip1->tabText(2), QStringLiteral("Random Background Color IVB Script)"));
            QVERIFY(d.Picture1->isVisible());
            auto *box = d.findChild<QListWidget *>(list);
            // The first click picks the entry and the double-click inserts it and closes the
            // dialog. first() asserts if the entry is missing from the list.
            const QRect rect = box->visualItemRect(box->findItems(entry, Qt::MatchExactly).first());
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, rect.center());
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(m_pane->Text(), "a " + premadeScript(ScriptLanguage(language), entry) + " b");
        // Inserting clears the form's Saver flag, while cancelling leaves it set (see
        // cancelChangesNothing). A single undo brings back the whole earlier text.
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("a keep b"));
    }

    // Enter inserts the picked entry; with none picked it does nothing.
    void catalogueKeyboard()
    {
        selectWord("keep", "keep");
        QVERIFY(withWizard([this](frmScriptWizard &d) {
            d.List2->setFocus();
            QTest::keyClick(d.List2, Qt::Key_Return);
            // Home picks the first entry without inserting. The dialog is still modal and the pane
            // is unchanged.
            QTest::keyClick(d.List2, Qt::Key_Home); // the first key only picks the first entry
            QCOMPARE(QApplication::activeModalWidget(), &d);
            QCOMPARE(m_pane->Text(), QStringLiteral("keep"));
            QTest::keyClick(d.List2, Qt::Key_End);
            // End picks List2's last entry and Return inserts it in place of the selected "keep".
            QTest::keyClick(d.List2, Qt::Key_Return);
        }));
        QCOMPARE(m_pane->Text(), premadeScript(ScriptLanguage::VBScript, "Last Modified Script"));
    }

    void cancelChangesNothing()
    {
        selectWord("a keep b", "keep");
        QVERIFY(withWizard([](frmScriptWizard &d) {
            // Tab 5 is the status bar message. Command6 is Cancel, so the typed text is dropped,
            // and both text and selection stay as they were.
            d.TabStrip1->setCurrentIndex(5);
            QTest::keyClicks(d.txtMessage, "lost");
            d.Command6->click();
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("a keep b"));
        QCOMPARE(m_pane->SelText(), QStringLiteral("keep"));
        QVERIFY(m_window->ActiveForm()->Saver);
    }

    void popupImage()
    {
        m_pane->setText(QString());
        QTemporaryDir dir;
        const QString gif = dir.filePath("pic.gif");
        QVERIFY(writeGif(gif, 40, 30));
        // One queued file answers the first Browse, and the empty queue makes the second one a
        // cancel.
        m_prompter->openAnswers.enqueue({gif});
        QVERIFY(withWizard([](frmScriptWizard &d) {
            d.TabStrip1->setCurrentIndex(1);
            QVERIFY(d.Picture7->isVisible() && !d.Picture1->isVisible());
            QCOMPARE(d.popupTxtID->text(), QStringLiteral("Popup1"));
            // With the image and ending width empty, OK shows the message checked below and the
            // dialog stays.
            d.Command1->click(); // no image, no ending width
            QCOMPARE(QApplication::activeModalWidget(), &d);
            d.Command5->click();
            QCOMPARE(d.popupTxtImage->text(), QStringLiteral("pic.gif"));
            // The ending width comes from the image: writeGif made it 40 wide.
            QCOMPARE(d.popupTxtEnd->text(), QStringLiteral("40"));
            QVERIFY(!d.Image1->pixmap().isNull());
            d.Command5->click(); // cancelled: everything stays
            QCOMPARE(d.popupTxtImage->text(), QStringLiteral("pic.gif"));
            d.popupTxtBegin->setFocus();
            // Return in the begin box submits. "2" in the expected script is the value the box
            // already held, since the test never types into it.
            QTest::keyClick(d.popupTxtBegin, Qt::Key_Return);
        }));
        QCOMPARE(m_prompter->messages, QStringList{"Please make sure all text boxes have a value."});
        // The picker is recorded as "open", the site folder and the image filter.
        QCOMPARE(m_prompter->pickers.first(),
                 "open " + m_window->siteFolder() + " Image Files (*.gif,*.jpg,*.bmp)|*.gif;*.jpg;*.bmp");
        QCOMPARE(m_pane->Text(), popupImageScript({"Popup1", "pic.gif", "2", "40"}));
    }

    void randomBackground()
    {
        m_pane->setText(QString());
        // Colours are read with red in the low byte, so 255 shows as #FF0000 and 0xFF0000 as
        // #0000FF. The cancelled middle answer is why three clicks add only two entries.
        m_prompter->colorAnswers << 255 << std::nullopt << 0xFF0000;
        QVERIFY(withWizard([](frmScriptWizard &d) {
            d.TabStrip1->setCurrentIndex(2);
            for (int i = 0; i < 3; ++i)
                d.BCCommand1->click();
            QCOMPARE(d.BCList1->count(), 2);
            // Remove with no selected entry leaves the list as it is.
            d.BCCommand2->click(); // nothing selected
            QCOMPARE(d.BCList1->count(), 2);
            d.BCList1->item(0)->setSelected(true);
            d.BCList1->setCurrentRow(0);
            // Removing row 0 takes out #FF0000, which leaves #0000FF for the script.
            d.BCCommand2->click();
            QCOMPARE(d.BCList1->count(), 1);
            d.BCOk->click();
        }));
        QCOMPARE(m_pane->Text(), randomBackgroundScript({"#0000FF"}));
    }

    // The grid holds what is typed in its box, and "-" stops at one row.
    void randomTextRows()
    {
        m_pane->setText(QString());
        QVERIFY(withWizard([](frmScriptWizard &d) {
            d.TabStrip1->setCurrentIndex(3);
            RowGrid *rows = d.textRows;
            QCOMPARE(rows->editor->objectName(), QStringLiteral("TextText1"));
            QCOMPARE(rows->rows(), 2);
            // The box and grid start with two rows, and before any click the box edits row 0.
            QTest::keyClicks(rows->editor, "One"); // before any click the box edits the first cell
            clickCell(rows->grid, 1, 0);
            QCOMPARE(rows->editor->text(), QString());
            QTest::keyClicks(rows->editor, "Two");
            clickCell(rows->grid, 0, 0);
            QCOMPARE(rows->editor->text(), QStringLiteral("One"));
            QCOMPARE(rows->editor->selectedText(), QStringLiteral("One"));
            QCOMPARE(column(*rows, 0), (QStringList{"One", "Two"}));

            rows->plus->click();
            QCOMPARE(rows->rows(), 3);
            // Three removals from three rows end at one, because "-" never removes the last row.
            for (int i = 0; i < 3; ++i)
                rows->minus->click();
            QCOMPARE(rows->rows(), 1);
            rows->plus->click();
            // "One" survives the removals, and the row added afterwards starts empty.
            QCOMPARE(column(*rows, 0), (QStringList{"One", ""}));

            // Typing on the grid goes on in the box, in place of the cell's text.
            rows->grid->setFocus();
            setCurrentCell(rows->grid, 1, 0);
            QTest::keyClick(rows->grid, 'H');
            QCOMPARE(d.focusWidget(), rows->editor);
            QTest::keyClicks(rows->editor, "i");
            QCOMPARE(rows->cells().text(1, 0), QStringLiteral("Hi"));
            // TextCommand2 is this tab's OK, and the grid's column becomes the list of texts in
            // the script.
            d.TextCommand2->click();
        }));
        QCOMPARE(m_pane->Text(), randomTextScript({"One", "Hi"}));
    }

    void linkBox()
    {
        m_pane->setText(QString());
        QVERIFY(withWizard([](frmScriptWizard &d) {
            d.TabStrip1->setCurrentIndex(4);
            RowGrid *rows = d.linkRows;
            QCOMPARE(rows->grid->objectName(), QStringLiteral("LBGrid1"));
            QCOMPARE(rows->rows(), 1);
            typeInto(d.LBtxtCaption, "Choose");
            // Column 0 holds the caption and column 1 the address.
            clickCell(rows->grid, 0, 0);
            QTest::keyClicks(rows->editor, "Home");
            clickCell(rows->grid, 0, 1);
            QTest::keyClicks(rows->editor, "index.htm");
            rows->plus->click();
            clickCell(rows->grid, 1, 0);
            QTest::keyClicks(rows->editor, "News");
            // Moving along the grid from the keyboard brings each cell's text into the box.
            rows->grid->setFocus();
            QTest::keyClick(rows->grid, Qt::Key_Up);
            QCOMPARE(rows->editor->text(), QStringLiteral("Home"));
            // Setting the current cell also moves the box to it, so "news.htm" lands in row 1,
            // column 1.
            setCurrentCell(rows->grid, 1, 1);
            QTest::keyClicks(rows->editor, "news.htm");
            // Return in the caption box submits. "LinkBox" is the name the box starts with.
            QTest::keyClick(d.LBText1, Qt::Key_Return);
        }));
        QCOMPARE(m_pane->Text(),
                 linkBoxScript({"LinkBox", "Choose", {{"Home", "index.htm"}, {"News", "news.htm"}}}));
    }

    void statusBarFromTheKeyboard()
    {
        m_pane->setText(QString());
        QVERIFY(withWizard([](frmScriptWizard &d) {
            d.activateWindow();
            // Key presses are sent only once the dialog is the active window, so the tab switching
            // is tested as a user would do it.
            QTRY_COMPARE(QApplication::activeWindow(), &d);
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(&d, Qt::Key_PageDown, Qt::ControlModifier);
            QVERIFY(d.Picture5->isVisible());
            QTest::keyClicks(d.txtMessage, "Welcome");
            QTest::keyClick(d.txtMessage, Qt::Key_Return);
        }));
        QCOMPARE(m_pane->Text(), statusBarScript("Welcome"));
    }

    void rolloverWithASeededName()
    {
        m_pane->setText(QString());
        // The first Browse gets a full path and the second an empty answer, which counts as
        // cancel. Only the file name reaches the box.
        m_prompter->openAnswers << QStringList{"/pictures/a.gif"} << QStringList{};
        QVERIFY(withWizard([](frmScriptWizard &d) {
            d.TabStrip1->setCurrentIndex(6);
            // Seeding fixes the generated name, so the test can rebuild it with its own generator
            // seeded with 3.
            d.seedRandom(3);
            d.Command2->click();
            d.Command3->click(); // cancelled
            QCOMPARE(d.txtMainImage->text(), QStringLiteral("a.gif"));
            QCOMPARE(d.txtRollImage->text(), QString());
            typeInto(d.txtRollImage, "b.gif");
            typeInto(d.txtRollURL, "next.htm");
            d.Command4->click();
        }));
        QRandomGenerator seeded(3);
        QCOMPARE(m_pane->Text(), rolloverScript({"a.gif", "b.gif", "next.htm"}, rolloverName(seeded)));
        QCOMPARE(m_prompter->pickers.first(), "open " + m_window->siteFolder() + " All Files|*.*");
    }

    void changingBackground()
    {
        m_pane->setText(QString());
        m_prompter->colorAnswers << 0x0000FF << std::nullopt;
        QVERIFY(withWizard([this](frmScriptWizard &d) {
            d.TabStrip1->setCurrentIndex(7);
            QCOMPARE(d.txtCBSteps->text(), QStringLiteral("20"));
            // A non-numeric value, zero and a value above 1000 each raise a message and keep the
            // dialog open, which gives three messages.
            for (const char *steps : {"abc", "0", "5000"}) {
                typeInto(d.txtCBSteps, steps);
                QTest::keyClick(d.txtCBSteps, Qt::Key_Return);
                QCOMPARE(QApplication::activeModalWidget(), &d);
            }
            QCOMPARE(m_prompter->messages.size(), 3);
            QCOMPARE(m_prompter->messages.last(),
                     QStringLiteral("The Steps box must be filled with a numeric value of 1000 or less."));
            // The first colour gets 0x0000FF, shown as #FF0000. The second picker is cancelled, so
            // that colour stays 0xFFFFFF. The script receives the raw values.
            d.lblCBColor1->click();
            d.lblCBColor2->click(); // cancelled: stays white
            QCOMPARE(d.lblCBColor1->toolTip(), QStringLiteral("#FF0000"));
            typeInto(d.txtCBSteps, "2");
            d.Command7->click();
        }));
        QCOMPARE(m_pane->Text(), changingBackgroundScript({0x0000FF, 0xFFFFFF, "2"}));
    }

    // Each generator's OK stands straight above Cancel, as wide as it.
    void panelOkStandsAboveCancel()
    {
        QVERIFY(withWizard([](frmScriptWizard &d) {
            const auto onScreen = [](const QWidget *button) {
                return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            };
            // Tab 0, the catalogue, is left out, and each other tab is checked for its OK button.
            for (int tab = 1; tab < d.TabStrip1->count(); ++tab) {
                d.TabStrip1->setCurrentIndex(tab);
                // Pending events are let run so the new tab's layout is in place before positions
                // are read.
                QApplication::processEvents();
                QPushButton *ok = nullptr;
                // If several visible "&OK" buttons were found, the last one would be the one
                // compared.
                for (QPushButton *button : d.findChildren<QPushButton *>())
                    if (button->isVisible() && button->text() == "&OK")
                        ok = button;
                QVERIFY2(ok, qPrintable(d.TabStrip1->tabText(tab)));
                const QRect above = onScreen(ok);
                const QRect cancel = onScreen(d.Command6);
                // The left and right edges are compared in screen coordinates, so OK must match
                // Cancel's position and width exactly, and sit wholly above it.
                QVERIFY2(above.left() == cancel.left() && above.right() == cancel.right(),
                         qPrintable(QStringLiteral("%1: OK %2-%3, Cancel %4-%5")
                                        .arg(d.TabStrip1->tabText(tab))
                                        .arg(above.left()).arg(above.right()).arg(cancel.left()).arg(cancel.right())));
                QVERIFY(above.bottom() < cancel.top());
            }
        }));
    }

    // On every tab the access keys differ, and Alt+O and Alt+C stay OK's and Cancel's.
    void accessKeysPerTab()
    {
        QVERIFY(withWizard([](frmScriptWizard &d) {
            for (int tab = 0; tab < d.TabStrip1->count(); ++tab) {
                d.TabStrip1->setCurrentIndex(tab);
                QString keys;
                const auto add = [&keys](const QString &text) {
                    // mnemonic gives the Alt combination for the letter after "&". key() drops the
                    // modifier and keeps the letter.
                    const QKeySequence key = QKeySequence::mnemonic(text);
                    if (!key.isEmpty())
                        keys += QChar(key[0].key());
                };
                // Only visible labels and buttons are counted, so each tab is checked against what
                // it shows.
                for (const QLabel *label : d.findChildren<QLabel *>())
                    if (label->isVisible())
                        add(label->text());
                for (const QAbstractButton *button : d.findChildren<QAbstractButton *>())
                    if (button->isVisible())
                        add(button->text());
                QString seen;
                for (const QChar key : std::as_const(keys)) {
                    // A letter seen before fails the test and names the letter and the tab.
                    QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("%1 twice on tab %2").arg(key).arg(tab)));
                    seen += key;
                }
            }
        }));
    }
};

// The dialogs and the main window are widgets, so this needs a full application object.
QTEST_MAIN(TstScriptWizard)
#include "tst_scriptwizard.moc"
