/*
 * Drives the style sheet editor dialog through the main window's menus and checks what it inserts
 * into the active document. Each test opens the editor from a named menu action and works its
 * widgets inside withEditor while the dialog is modal. It then closes the dialog with OK, Cancel,
 * Enter or Escape, and reads the pane's text, the form's Saver flag and the result of an undo.
 * Widgets are found by object name, and value combos are named by property index, so these names
 * tie the tests to the dialog's layout.
 */
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"
#include "support/testenvironment.h"

#include "builders/css.h"
#include "editor/documentwindow.h"
#include "textengine/richtextpane.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>

// The style sheet editor opened from the Tools menu in each of its shapes, its result in
// the document.
class TstStyleSheetEditor : public QObject, MainWindowCases
{
    Q_OBJECT

    void withEditor(MenuName opener, const std::function<void(CSS &)> &work)
    {
        // The action must be visible before it is triggered; withModalDialog runs work while the
        // dialog is shown, and its result must be true.
        QAction *item = m_window->menus().action(opener);
        QVERIFY(item->isVisible());
        QVERIFY(withModalDialog<CSS>(item, work));
    }

    // Returns the value combo for a property index, named cboStyle_ followed by that index.
    static QComboBox *combo(CSS &editor, int property)
    {
        return editor.findChild<QComboBox *>(QStringLiteral("cboStyle_%1").arg(property));
    }

    // Types into a value combo as a user does, then presses Enter.
    static void typeValue(CSS &editor, int property, const QString &text, bool enter = false)
    {
        // Focuses the edit first so the key clicks land where a user's typing would.
        QLineEdit *edit = combo(editor, property)->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }

    // Lists which of the three shape panels are visible in the dialog, in a fixed order.
    static QStringList shownPanels(CSS &editor)
    {
        QStringList shown;
        for (const char *name : {"picFull", "picInline", "picInTag"}) {
            if (editor.findChild<QWidget *>(QString::fromLatin1(name))->isVisibleTo(&editor))
                shown << QString::fromLatin1(name);
        }
        return shown;
    }

private slots:
    // Each test function gets startMainWindow before it and stopMainWindow after it.
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void fullSheetElementByElement()
    {
        QCOMPARE(m_window->menus().action("mnuStyleItem")->text(), QStringLiteral("Style Sheet..."));
        // The font combo's entries come from List6. The colour prompter is primed to answer 255,
        // which shows as #FF0000 because red sits in the low byte.
        m_window->List6 = QStringList{"Arial", "Verdana"};
        m_running->prompter->colorAnswers.enqueue(255);
        withEditor("mnuStyleItem", [](CSS &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Style Sheet Editor"));
            QCOMPARE(shownPanels(d), QStringList{"picFull"});
            QCOMPARE(combo(d, 0)->count(), 2);
            QCOMPARE(combo(d, 0)->itemText(1), QStringLiteral("Verdana"));
            auto *list = d.findChild<QListWidget *>("List1");
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(d.findChild<QLabel *>("lblStyle_13")->text(), QStringLiteral("background-color"));

            // Category panels: the values survive switching.
            auto *category = d.findChild<QComboBox *>("cboCategory");
            QCOMPARE(category->itemText(5), QStringLiteral("Printing Properties"));
            // The size is typed before switching category, so the switch back can show that it
            // survived.
            typeValue(d, 1, "12pt");
            category->setCurrentIndex(1);
            QCOMPARE(d.categoryPanels->currentWidget(), d.findChild<QWidget *>("picStyle_1"));
            d.findChild<QPushButton *>("Command9")->click(); // colour for background-color
            QCOMPARE(combo(d, 13)->currentText(), QStringLiteral("#FF0000"));
            category->setCurrentIndex(0);
            QCOMPARE(combo(d, 1)->currentText(), QStringLiteral("12pt"));

            // Enter in the element box adds the element and keeps the editor open.
            auto *add = d.findChild<QLineEdit *>("txtAdd");
            add->setFocus();
            QTest::keyClicks(add, "h1");
            QTest::keyClick(add, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(1)->text(), QStringLiteral("h1"));
            QVERIFY(add->text().isEmpty());
            // Adding an element does not move the selection away from body.
            QCOMPARE(list->currentRow(), 0);

            // Each element shows its own values.
            list->setCurrentRow(1);
            QCOMPARE(combo(d, 1)->currentText(), QString());
            // bold is set on h1 only, so body's weight stays empty.
            combo(d, 4)->setCurrentIndex(combo(d, 4)->findText("bold"));
            list->setCurrentRow(0);
            QCOMPARE(combo(d, 1)->currentText(), QStringLiteral("12pt"));
            QCOMPARE(combo(d, 4)->currentText(), QString());
            // Pressing Enter on the dialog closes it with OK.
            QTest::keyClick(&d, Qt::Key_Return);
        });
        // Rules follow the list order, and each holds only the properties that were set, in
        // property order.
        const QString expected = "<style type=\"text/css\">\r\n<!--\r\n/* <![CDATA[ */\r\n\r\n"
                                 "body {\r\n font-size: 12pt;\r\n background-color: #FF0000;\r\n}\r\n\r\n"
                                 "h1 {\r\n font-weight: bold;\r\n}\r\n\r\n"
                                 "/* ]]> */\r\n-->\r\n</style>";
        QCOMPARE(m_pane->Text(), expected);
        // Inserting clears the Saver flag, and a single undo removes the whole inserted block.
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QString());
    }

    void removingAnElementLeavesNoneSelected()
    {
        m_pane->setText("x");
        m_window->ActiveForm()->Saver = true; // as if just saved: a cancelled editor must keep it so
        withEditor("mnuStyleItem", [](CSS &d) {
            auto *list = d.findChild<QListWidget *>("List1");
            auto *add = d.findChild<QLineEdit *>("txtAdd");
            for (const char *element : {"h1", "p"}) {
                add->setText(QString::fromLatin1(element));
                d.findChild<QPushButton *>("Command1")->click();
            }
            d.findChild<QPushButton *>("Command1")->click(); // empty box: nothing added
            QCOMPARE(list->count(), 3);
            // Gives each of the three elements its own value: colour for body, size for h1 and
            // cursor for p.
            typeValue(d, 17, "RED");
            list->setCurrentRow(1);
            typeValue(d, 1, "12pt");
            list->setCurrentRow(2);
            typeValue(d, 61, "wait");
            list->setCurrentRow(0);

            // Removing body leaves no row selected and empties the combos.
            d.findChild<QPushButton *>("cmdRemoveStyle")->click();
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->currentRow(), -1);
            QCOMPARE(combo(d, 17)->currentText(), QString());
            QCOMPARE(combo(d, 1)->currentText(), QString());
            // With no element selected a value cannot be set.
            typeValue(d, 7, "left");
            QCOMPARE(combo(d, 7)->currentText(), QString());
            d.findChild<QPushButton *>("cmdRemoveStyle")->click(); // nothing selected: nothing happens
            QCOMPARE(list->count(), 2);

            list->setCurrentRow(0);
            QCOMPARE(combo(d, 1)->currentText(), QStringLiteral("12pt"));
            list->setCurrentRow(1);
            QCOMPARE(combo(d, 61)->currentText(), QStringLiteral("wait"));
            // StyleValues holds one entry for each element that remains.
            QCOMPARE(d.StyleValues().count(), 2);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // Escape cancelled the dialog, so the pane text and the Saver flag are untouched.
        QCOMPARE(m_pane->Text(), QStringLiteral("x"));
        QVERIFY(m_window->ActiveForm()->Saver);
    }

    void bareRulesWithoutStyleTags()
    {
        withEditor("mnuStyleItem", [](CSS &d) {
            // optWithoutStyle drops the style tags so only the rule is written; Command3 closes
            // the editor and inserts the result.
            d.findChild<QRadioButton *>("optWithoutStyle")->setChecked(true);
            typeValue(d, 2, "italic");
            d.findChild<QPushButton *>("Command3")->click();
        });
        QCOMPARE(m_pane->Text(), QStringLiteral("body {\r\n font-style: italic;\r\n}\r\n\r\n"));
    }

    void inlineElementAroundTheSelection()
    {
        QCOMPARE(m_window->menus().action("mnuInlineItem")->text(), QStringLiteral("Inline Style Sheet..."));
        m_pane->setText("<p>Hello</p>");
        // Selects Hello, five characters from offset 3, which the inline element will wrap.
        m_pane->setSelStart(3);
        m_pane->setSelLength(5);
        withEditor("mnuInlineItem", [](CSS &d) {
            QCOMPARE(shownPanels(d), QStringList{"picInline"});
            QCOMPARE(d.findChild<QLineEdit *>("txtInline")->text(), QStringLiteral("div"));
            // Typed text is kept as typed, even where an offered value differs only in case;
            // Enter presses OK.
            typeValue(d, 17, "Red", true);
        });
        // The div replaces the selection, with the selection on its own line between CR LF breaks.
        QCOMPARE(m_pane->Text(), QStringLiteral("<p><div style=\" color: Red;\">\r\nHello\r\n</div></p>"));
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>Hello</p>"));
    }

    void inTagStyleIsOneUndoableEdit()
    {
        QCOMPARE(m_window->menus().action("inStyleItem")->text(), QStringLiteral("In-tag Style..."));
        m_pane->setText("<p>Hi</p>");
        // The caret sits right after "<p", where the style attribute is inserted.
        m_pane->setSelStart(2);
        m_window->ActiveForm()->Saver = true;
        withEditor("inStyleItem", [](CSS &d) {
            QCOMPARE(shownPanels(d), QStringList{"picInTag"});
            // RED is chosen from the list and bold is typed afterwards, yet the output writes
            // font-weight first, in property order.
            combo(d, 17)->setCurrentIndex(combo(d, 17)->findText("RED"));
            typeValue(d, 4, "bold");
            d.findChild<QPushButton *>("Command3")->click();
        });
        QCOMPARE(m_pane->Text(), QStringLiteral("<p style=\" font-weight: bold; color: RED;\">Hi</p>"));
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>Hi</p>"));

        // The next opening shows the shape its opener asks for, whatever was used last.
        withEditor("mnuStyleItem", [](CSS &d) {
            QCOMPARE(shownPanels(d), QStringList{"picFull"});
            QCOMPARE(combo(d, 17)->currentText(), QString());
            // Command2 cancels, so the text below stays as it was.
            d.findChild<QPushButton *>("Command2")->click();
        });
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>Hi</p>"));
    }

    void colourPickerCancelled()
    {
        m_pane->setText("<p>");
        m_pane->setSelStart(2);
        withEditor("inStyleItem", [](CSS &d) {
            // Switches to category 2 to reach property 18's combo and its colour button.
            d.findChild<QComboBox *>("cboCategory")->setCurrentIndex(2);
            typeValue(d, 18, "navy");
            d.findChild<QPushButton *>("Command4")->click(); // the prompter answers Cancel
            QCOMPARE(combo(d, 18)->currentText(), QStringLiteral("navy"));
            d.findChild<QPushButton *>("Command3")->click();
        });
        // The prompter records each picker it was asked for. One colour picker was shown, and the
        // typed navy survived its cancel.
        QCOMPARE(m_running->prompter->pickers, QStringList{"color"});
        QCOMPARE(m_pane->Text(), QStringLiteral("<p style=\" border-bottom-color: navy;\">"));
    }
};

QTEST_MAIN(TstStyleSheetEditor)
#include "tst_stylesheeteditor.moc"
