/*
 * Drives the form input, list and parameter builders through the main window's Tools items, acting
 * inside each modal dialog while withModalDialog keeps it open. Each case reads the dialog's
 * fields just before accepting and then compares the pane's text with the markup built from those
 * same fields, so the check holds whatever the markup looks like. The init step empties the pane
 * and sets Saver, so a cleared Saver shows an insertion and a kept one shows a cancel. The helpers
 * click grid cells and type into the focused widget, so input takes the same focus path a user's
 * keys would.
 */
#include "support/accesskeys.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "dialogs/cellgridview.h"
#include "dialogs/frminput.h"
#include "dialogs/frmlists.h"
#include "dialogs/frmparam.h"
#include "dialogs/inputmarkup.h"
#include "dialogs/listmarkup.h"
#include "dialogs/parammarkup.h"
#include "dialogs/rowgrid.h"
#include "dialogs/rowgridmodel.h"
#include "editor/documentwindow.h"
#include "textengine/richtextpane.h"
#include "shell/mdiform1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// The line break expected between text-area lines: Return then "b" in Text26 reads back as "a" +
// NL + "b".
const QString NL = QStringLiteral("\r\n");

// Maps the cell's model index to its on-screen rectangle and clicks the centre on the viewport,
// which is where an item view takes its mouse events. Shift as a modifier extends the selection,
// so listInColours selects column 1 of rows 0 to 2 this way.
void clickCell(RowGrid *rows, int row, int column, Qt::KeyboardModifiers modifiers = {})
{
    const QRect cell = rows->grid->visualRect(rows->cells().index(row, column));
    QTest::mouseClick(rows->grid->viewport(), Qt::LeftButton, modifiers, cell.center());
}

// Types into whatever has the keyboard, as a user does.
void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// A combo box's text is selected first so the typed text replaces it: cboListSize shows "1", and
// typing "3" gives "3", not "13".
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->lineEdit()->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

// The form input, list and parameter builders opened from the Tools menu of the running
// program, filled as a user fills them, inserting into the document.
class TstGridBuilderDialogs : public QObject, MainWindowCases
{
    Q_OBJECT

private slots:
    // Every case starts from an empty pane with Saver set, so a later !Saver shows the dialog
    // changed the document and a kept Saver shows it did not.
    void init()
    {
        startMainWindow();
        m_pane->setText(QString());
        m_window->ActiveForm()->Saver = true;
    }
    void cleanup() { stopMainWindow(); }

    void selectListFromTheGrid()
    {
        QVERIFY(item("mnuFormInputItem")->isVisible() && item("mnuFormInputItem")->isEnabled());
        InputFields read;
        // read is captured by reference so values read inside the dialog can still be compared
        // once it has closed.
        QVERIFY(withModalDialog<frmInput>(item("mnuFormInputItem"), [&read](frmInput &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(d.windowTitle(), QStringLiteral("Form Input"));
            QVERIFY(d.Option11->isChecked() && d.Picture6->isVisible());
            // Alt+L picks the list kind (Option10), which swaps the visible panel from Picture6 to
            // Picture4.
            QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
            QTRY_VERIFY(d.Option10->isChecked());
            QVERIFY(d.Picture4->isVisible() && !d.Picture6->isVisible());
            QCOMPARE(d.cboListSize->currentText(), QStringLiteral("1"));
            RowGrid *rows = d.options;
            QCOMPARE(rows->editor->objectName(), QStringLiteral("txtChange"));
            // Typing before any click fills the first option's text.
            typeInto(rows->editor, "One");
            d.findChild<QPushButton *>("cmdListPlus")->click();
            // The new row's value cell; clicking it moves the editor there, so the following
            // type() fills row 1, column 1.
            clickCell(rows, 1, 1);
            type("2");
            clickCell(rows, 1, 0);
            type("Two");
            clickCell(rows, 0, 1);
            type("1");
            typeInto(d.cboListSize, "3");
            d.chkMultiple->setChecked(true);
            typeInto(d.txtName, "n");
            // Read just before Return accepts the dialog, so these are the exact values the
            // inserted markup is built from.
            read = d.fields();
            QTest::keyClick(d.txtName, Qt::Key_Return);
        }));
        QCOMPARE(read.kind, InputFields::Listbox);
        QCOMPARE(read.name, QStringLiteral("n"));
        QCOMPARE(read.listSize, QStringLiteral("3"));
        QCOMPARE(read.multiple, Qt::Checked);
        QCOMPARE(read.options.size(), 2);
        QCOMPARE(read.options[0].text + "=" + read.options[0].value, QStringLiteral("One=1"));
        QCOMPARE(read.options[1].text + "=" + read.options[1].value, QStringLiteral("Two=2"));
        // Comparing against inputMarkup(read), rather than a fixed string, ties the inserted text
        // to the fields the dialog reported.
        QCOMPARE(m_pane->Text(), inputMarkup(read));
        QVERIFY(!m_window->ActiveForm()->Saver);
        QVERIFY(m_window->isEnabled());
    }

    void inputKindsShowTheirOwnFields()
    {
        InputFields read;
        QVERIFY(withModalDialog<frmInput>(item("mnuFormInputItem"), [&read](frmInput &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.Option9->click();
            QVERIFY(d.Picture9->isVisible());
            d.Option5->click();
            QVERIFY(!d.Picture9->isVisible() && d.Picture5->isVisible());
            d.Option8->click();
            typeInto(d.Text19, "20");
            typeInto(d.Text20, "40");
            typeInto(d.Text21, "v");
            d.Option12->click();
            // Text20 and Text21 were filled while another kind was chosen; after Option12 only
            // Text19 shows, and read.width comes out as its "20".
            QVERIFY(d.Text19->isVisible() && !d.Text20->isVisible() && !d.Text21->isVisible());
            // A pasted run of characters leaves its first.
            d.txtAccess->insert("xyz");
            QCOMPARE(d.txtAccess->text(), QStringLiteral("x"));
            QCOMPARE(d.txtAccess->cursorPosition(), 1);
            // A character outside the basic plane stays whole.
            d.txtAccess->clear();
            // The first character is a surrogate pair, two UTF-16 units, so one visible character
            // leaves the cursor at position 2.
            d.txtAccess->insert(QStringLiteral("\U0001F511\U0001F600"));
            QCOMPARE(d.txtAccess->text(), QStringLiteral("\U0001F511"));
            QCOMPARE(d.txtAccess->cursorPosition(), 2);
            read = d.fields();
            d.findChild<QPushButton *>("Command1")->click();
        }));
        QCOMPARE(read.kind, InputFields::FileSearch);
        QCOMPARE(read.accessKey, QStringLiteral("\U0001F511"));
        QCOMPARE(read.width, QStringLiteral("20"));
        QCOMPARE(m_pane->Text(), inputMarkup(read));

        m_pane->setText(QString());
        QVERIFY(withModalDialog<frmInput>(item("mnuFormInputItem"), [&read](frmInput &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // Each opening starts afresh.
            QVERIFY(d.Option11->isChecked() && d.txtAccess->text().isEmpty());
            d.Option9->click();
            typeInto(d.Text23, "30");
            typeInto(d.Text26, "a");
            // In the text area, Return adds a line instead of accepting the dialog; the "b" typed
            // next lands on the new line.
            QTest::keyClick(d.Text26, Qt::Key_Return);
            type("b");
            QTest::keyClick(d.Text26, Qt::Key_Tab);
            read = d.fields();
            d.findChild<QPushButton *>("Command1")->click();
        }));
        QCOMPARE(read.kind, InputFields::Textbox);
        QCOMPARE(read.columns, QStringLiteral("30"));
        QCOMPARE(read.areaText, "a" + NL + "b");
        QCOMPARE(read.accessKey, QString());
        QCOMPARE(m_pane->Text(), inputMarkup(read));
    }

    void listInColours()
    {
        ListFields read;
        QVERIFY(withModalDialog<frmLists>(item("mnuListBuilderItem"), [this, &read](frmLists &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(d.windowTitle(), QStringLiteral("The List Builder"));
            QVERIFY(d.Option2->isChecked() && d.Picture1->isVisible());
            QCOMPARE(d.Text3->text(), QStringLiteral("1"));
            QCOMPARE(d.Label4->text(), QStringLiteral("Regular Numbers"));
            QCOMPARE(d.Label5->text(), QStringLiteral("No Colors Set"));
            d.Option1->click();
            QVERIFY(!d.Picture1->isVisible());
            RowGrid *rows = d.rows;
            QCOMPARE(rows->cells().columnCount(), 2);
            // The grid starts with one row: plus, plus, minus, plus goes 1, 2, 3, 2, 3, which the
            // next check confirms.
            typeInto(rows->editor, "T");
            rows->plus->click();
            rows->plus->click();
            rows->minus->click();
            rows->plus->click();
            QCOMPARE(rows->rows(), 3);

            // A block of three definitions, coloured and typed together.
            clickCell(rows, 0, 1);
            clickCell(rows, 2, 1, Qt::ShiftModifier);
            // No colour answer is queued yet, so this picker is cancelled; the second click takes
            // 0x0000FF. Both openings are recorded, which gives the two "color" entries checked
            // after the dialog closes.
            d.Command3->click(); // cancelled: nothing changes
            QVERIFY(!d.UseItemColors);
            QCOMPARE(d.Label5->text(), QStringLiteral("No Colors Set"));
            m_prompter->colorAnswers.enqueue(0x0000FF);
            d.Command3->click();
            QVERIFY(d.UseItemColors);
            QCOMPARE(d.Label5->text(), QStringLiteral("Using Selected Colors"));
            rows->editor->setFocus();
            type("d");
            read = d.fields();
            QTest::keyClick(rows->editor, Qt::Key_Return);
        }));
        QCOMPARE(m_prompter->pickers, QStringList(2, "color"));
        QCOMPARE(read.kind, ListFields::Definition);
        QVERIFY(read.useItemColors);
        QStringList items;
        for (const ListItem &row : read.items)
            items << QStringLiteral("%1 %2 %3 %4").arg(row.text, row.definition).arg(row.textColor).arg(row.definitionColor, 0, 16);
        QCOMPARE(items, (QStringList{"T d 0 ff", " d 0 ff", " d 0 ff"}));
        QCOMPARE(m_pane->Text(), listMarkup(read));
    }

    void orderedListNumbering()
    {
        ListFields read;
        QVERIFY(withModalDialog<frmLists>(item("mnuListBuilderItem"), [&read](frmLists &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // On a single row, minus leaves one row: the grid never drops below one.
            d.rows->minus->click();
            QCOMPARE(d.rows->rows(), 1);
            d.List1->setFocus();
            // Home moves the numbering list to its first entry, "Large Letters", which
            // read.numbering then reports.
            QTest::keyClick(d.List1, Qt::Key_Home);
            QCOMPARE(d.Label4->text(), QStringLiteral("Large Letters"));
            // With Text3 emptied, the list's start number reads back as an empty string.
            d.Text3->clear();
            typeInto(d.rows->editor, "x");
            read = d.fields();
            QTest::keyClick(d.rows->editor, Qt::Key_Return);
        }));
        QCOMPARE(read.kind, ListFields::Ordered);
        QCOMPARE(read.numbering, int(ListFields::LargeLetters));
        QCOMPARE(read.start, QString());
        QCOMPARE(read.items.size(), 1);
        QCOMPARE(read.items[0].text, QStringLiteral("x"));
        QCOMPARE(m_pane->Text(), listMarkup(read));
    }

    void parametersFromRows()
    {
        QList<ParamRow> read;
        QVERIFY(withModalDialog<frmParam>(item("mnuParametersItem"), [&read](frmParam &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(d.windowTitle(), QStringLiteral("Insert Parameters"));
            RowGrid *rows = d.rows;
            QVERIFY(rows->editor->hasFocus());
            type("width"); // before any click: row 0, column 0
            // Minus on the only row keeps it, along with the "width" already typed into it.
            d.findChild<QPushButton *>("cmdMinus")->click();
            QCOMPARE(rows->rows(), 1);
            d.findChild<QPushButton *>("cmdPlus")->click();
            clickCell(rows, 0, 1);
            type("200");
            clickCell(rows, 1, 0);
            type("auto");
            read = d.fields();
            QTest::keyClick(rows->editor, Qt::Key_Return);
        }));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].name + "=" + read[0].value, QStringLiteral("width=200"));
        // Row 1 got only a name, so its value is empty and the pair reads "auto=".
        QCOMPARE(read[1].name + "=" + read[1].value, QStringLiteral("auto="));
        QCOMPARE(m_pane->Text(), paramMarkup(read));
        QVERIFY(m_window->isEnabled());
    }

    // One row per Tools item; the case opens each dialog as TagDialog, so a single cancel path
    // covers all three builders.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("item");
        for (const char *name : {"mnuFormInputItem", "mnuListBuilderItem", "mnuParametersItem"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void cancelChangesNothing()
    {
        QFETCH(QString, item);
        m_pane->setText("keep");
        m_window->ActiveForm()->Saver = true;
        QVERIFY(withModalDialog<TagDialog>(itemNamed(item), [](TagDialog &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // Typing before Escape makes sure a cancel throws away entered text, not just an
            // untouched dialog.
            QTest::keyClicks(QApplication::focusWidget(), "typed");
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("keep"));
        QVERIFY(m_window->ActiveForm()->Saver);
        QVERIFY(m_window->isEnabled());
    }

    // Access keys of what is showing never collide, and Alt+O and Alt+C stay OK's and Cancel's.
    void accessKeysAreUnique()
    {
        // Fails when any access key repeats among the showing widgets, or when O or C is absent.
        const auto check = [](QWidget &d) {
            const QString keys = accessKeys(d, true);
            QVERIFY2(repeatedAccessKeys(keys).isEmpty(), qPrintable(keys));
            QVERIFY2(keys.contains(u'O') && keys.contains(u'C'), qPrintable(keys));
        };
        QVERIFY(withModalDialog<frmInput>(item("mnuFormInputItem"), [&check](frmInput &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // Every kind button is clicked in turn, because each kind shows its own fields and so
            // its own set of access keys.
            for (QRadioButton *kind : d.findChildren<QRadioButton *>()) {
                kind->click();
                check(d);
            }
        }));
        QVERIFY(withModalDialog<frmLists>(item("mnuListBuilderItem"), [&check](frmLists &d) { check(d); }));
        QVERIFY(withModalDialog<frmParam>(item("mnuParametersItem"), [&check](frmParam &d) { check(d); }));
    }
};

QTEST_MAIN(TstGridBuilderDialogs)
#include "tst_gridbuilderdialogs.moc"
