/*
 * Drives the link dialog (frmAnchors) from its menu items and checks the tag it leaves in the
 * document pane, along with the pane's colouring, undo and saved flag. Each slot runs in a main
 * window started by init and stopped by cleanup. The pane's text, selection and caret are set
 * before the dialog opens, because the dialog takes its starting text from the selection and the
 * tag goes in at the caret. Each test hands withDialog a lambda that works the open modal dialog
 * and closes it; the assertions on the pane come after it returns. checkDialog holds the general
 * checks that are run against every TagDialog reached from the two Tools submenus.
 */
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "dialogs/frmanchors.h"
#include "dialogs/tagdialog.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"
#include "site/filelist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The road of a typical request: Tools, the link dialog, OK, the link in the document.
class TstLinkDialog : public QObject, MainWindowCases
{
    Q_OBJECT

    static void withDialog(QAction *opener, const std::function<void(frmAnchors &)> &work)
    {
        // A failing QVERIFY returns only from this helper, so the caller goes on with its own
        // checks, but the test is already marked failed.
        QVERIFY(withModalDialog<frmAnchors>(opener, work));
    }

    // Each tab in turn: its access keys, then each editable combo box it shows, typed into
    // with a listed entry in other letter case and with the start of one, then left.
    static void checkDialog(TagDialog &dialog)
    {
        const QString name = dialog.objectName();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QList<QTabBar *> tabBars = dialog.findChildren<QTabBar *>();
        // A dialog without a tab bar is treated as one page: the loop bound becomes 1 and no tab
        // is switched.
        QTabBar *tabs = tabBars.isEmpty() ? nullptr : tabBars.first();
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
            if (tabs)
                tabs->setCurrentIndex(tab);
            // The clash check runs again after each tab switch, so that every page's labels are
            // examined while that page is current.
            const QStringList clashes = TagDialog::accessKeyClashes(dialog);
            QVERIFY2(clashes.isEmpty(), qPrintable(name + ": " + clashes.join("; ")));
            for (QComboBox *combo : dialog.findChildren<QComboBox *>()) {
                // Skips boxes the user cannot type into or reach, and boxes with no list entry to
                // type a variant of.
                if (!combo->isEditable() || !combo->isVisibleTo(&dialog) || !combo->isEnabled() || combo->count() == 0)
                    continue;
                // The last list entry is the one typed. For "_top" the probes are "_TOP" (each
                // letter's case swapped) and "_to" (the last character dropped).
                const QString entry = combo->itemText(combo->count() - 1);
                QString otherCase;
                for (const QChar c : entry)
                    otherCase += c.isUpper() ? c.toLower() : c.toUpper();
                for (const QString &typed : {otherCase, entry.left(entry.size() - 1)}) {
                    // A one-character entry has an empty prefix, which would test nothing.
                    if (typed.isEmpty())
                        continue;
                    combo->setFocus();
                    // The old edit text is cleared first, so keyClicks produces exactly the probe
                    // and does not append to the text.
                    combo->clearEditText();
                    QTest::keyClicks(combo, typed);
                    // Focus is taken away before the check, because leaving the box is the moment
                    // a completer could replace the typed text with the list entry.
                    combo->clearFocus();
                    QVERIFY2(combo->currentText() == typed,
                             qPrintable(name + "/" + combo->objectName() + ": " + typed + " became " + combo->currentText()));
                }
            }
        }
    }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void linkFromTheToolsMenu()
    {
        QAction *anchor = m_window->menus().action("mnuAnchorItem");
        QVERIFY(anchor->isVisible());
        // The Tools submenu caption is checked as it is shown.
        QCOMPARE(m_window->menus().menu("mnuAM")->title(), QStringLiteral("A - J"));
        m_pane->setText("<p>Go Home now</p>");
        m_window->Smartcolor();
        // The selection starts at 6, the length of "<p>Go ", and its length of 4 covers "Home".
        m_pane->setSelStart(6);
        m_pane->setSelLength(4);
        // Saver is set beforehand so that the check after OK shows the insertion cleared it.
        m_window->ActiveForm()->Saver = true;

        withDialog(anchor, [](frmAnchors &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Links"));
            // Text2 and Text9 both start out as the selected text, and focus starts in Text1, the
            // address field.
            QCOMPARE(d.findChild<QLineEdit *>("Text2")->text(), QStringLiteral("Home"));
            QCOMPARE(d.findChild<QLineEdit *>("Text9")->text(), QStringLiteral("Home"));
            QCOMPARE(d.focusWidget(), d.findChild<QLineEdit *>("Text1"));
            d.findChild<QLineEdit *>("Text1")->setText("index.htm");
            d.findChild<QComboBox *>("Combo1")->setCurrentText("_top");
            d.findChild<QCheckBox *>("chkTVSelected")->setChecked(true);
            d.findChild<QPushButton *>("Command1")->click();
        });
        // The attributes come out in the order href, target, selected, and the selected text
        // becomes the link's content.
        const QString link = "<a href=\"index.htm\" target=\"_top\" selected=\"selected\">Home</a>";
        QCOMPARE(m_pane->Text(), "<p>Go " + link + " now</p>");
        QVERIFY(!m_window->ActiveForm()->Saver);
        QVERIFY(m_window->isEnabled());
        // The new link is coloured as a link, its text as plain text.
        QCOMPARE(CharFormat::color(m_pane->formatAt(6)), m_window->Color3);
        // link.indexOf("Home") is the offset of the link text within the tag, so adding 6 points
        // at the pane character that is inside the link but not part of its markup.
        QCOMPARE(CharFormat::color(m_pane->formatAt(6 + link.indexOf("Home"))), 0u);
        // A single undo restores the text as it was before the dialog, so the insertion is one
        // undo step.
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>Go Home now</p>"));
    }

    void keyboardAndPanels()
    {
        m_pane->setText("x");
        // The caret sits after "x", so the tag is appended with nothing replaced.
        m_pane->setSelStart(1);
        QAction *anchor = m_window->menus().action("mnuAnchorItem");
        // Escape cancels: nothing changes.
        withDialog(anchor, [](frmAnchors &d) {
            d.findChild<QLineEdit *>("Text1")->setText("ignored.htm");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(m_pane->Text(), QStringLiteral("x"));
        // The e-mail panel alone makes the link; Enter presses OK.
        withDialog(anchor, [](frmAnchors &d) {
            d.findChild<QLineEdit *>("Text1")->setText("ignored.htm");
            // Tab index 2 is the e-mail panel. The address typed into Text1 beforehand does not
            // appear in the result.
            d.findChild<QTabBar *>("TabStrip1")->setCurrentIndex(2);
            d.findChild<QLineEdit *>("Text6")->setText("me@example.org");
            d.findChild<QLineEdit *>("Text5")->setText("Write");
            QTest::keyClick(d.findChild<QLineEdit *>("Text5"), Qt::Key_Return);
        });
        // Only the mailto address and the panel's text make up the tag.
        QCOMPARE(m_pane->Text(), QStringLiteral("x<a href=\"mailto:me@example.org\">Write</a>"));
    }

    // The target box keeps what was typed, whatever its list holds; Enter in it presses OK.
    void typedTargetIsKeptAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        // Each row differs from a list entry only in case, in length, or by a trailing blank,
        // which are the cases an inline completer would overwrite.
        QTest::newRow("listed entry in other case") << "_TOP";
        QTest::newRow("start of a listed entry") << "_pa";
        QTest::newRow("listed entry with a blank") << "_self ";
    }
    void typedTargetIsKeptAsTyped()
    {
        QFETCH(QString, typed);
        withDialog(m_window->menus().action("mnuAnchorItem"), [&typed](frmAnchors &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto *target = d.findChild<QComboBox *>("Combo1");
            target->setFocus();
            QTest::keyClicks(target, typed);
            // Leaving the box is where the default completion would swap the text.
            d.findChild<QLineEdit *>("Text7")->setFocus();
            QCOMPARE(target->currentText(), typed);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            // Four entries are still there after Enter, so neither the typing nor Enter added the
            // typed text to the list.
            QCOMPARE(target->count(), 4);
        });
        // href stays empty because Text1 was never filled, and the target is written exactly as
        // typed, blank included.
        QCOMPARE(m_pane->Text(), "<a href=\"\" target=\"" + typed + "\"></a>");
    }

    void altOandAltCareOkAndCancel()
    {
        QAction *anchor = m_window->menus().action("mnuAnchorItem");
        withDialog(anchor, [](frmAnchors &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QVERIFY(TagDialog::accessKeyClashes(d).isEmpty());
            d.findChild<QLineEdit *>("Text1")->setText("a.htm");
            QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier);
            // The key is delivered as an event that closes the dialog, so the test polls until it
            // is hidden.
            QTRY_VERIFY(!d.isVisible());
        });
        QCOMPARE(m_pane->Text(), QString());
        withDialog(anchor, [](frmAnchors &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.findChild<QLineEdit *>("Text1")->setText("a.htm");
            QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(!d.isVisible());
        });
        QCOMPARE(m_pane->Text(), QStringLiteral("<a href=\"a.htm\"></a>"));
    }

    // Every dialog of the Tools menu, on each of its tabs: no access key is claimed twice,
    // and no editable combo box changes what was typed into it.
    void everyToolDialogKeepsTypedTextAndDistinctAccessKeys()
    {
        QStringList checked;
        for (const MenuName menuName : {MenuName("mnuAM"), MenuName("mnuAZ")}) {
            for (QAction *opener : m_window->menus().menu(menuName)->actions()) {
                // Disabled items, separators and submenu entries open no dialog and are passed
                // over.
                if (!opener->isEnabled() || opener->isSeparator() || opener->menu())
                    continue;
                // An item may open no modal dialog, or one of another kind.
                ModalSteps()
                    .then<QWidget>([&](QWidget &modal) {
                        if (auto *dialog = qobject_cast<TagDialog *>(&modal)) {
                            checkDialog(*dialog);
                            checked << dialog->objectName();
                        }
                    })
                    .run([opener] { opener->trigger(); });
                // A failure inside checkDialog returns only from the helper, so the walk checks
                // the test's state and stops at the first broken dialog.
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Requiring two known dialogs by name keeps a walk that opened nothing from passing.
        QVERIFY2(checked.contains("frmAnchors") && checked.contains("frmTables"), qPrintable(checked.join(' ')));
    }

    void linkToTheSelectedSiteFile()
    {
        QAction *link = m_window->menus().action("mnuWebsiteLinkItem");
        // With no file selected in the site list, the item prompts instead of opening the dialog.
        m_window->File2->setListIndex(-1);
        link->trigger();
        QCOMPARE(m_prompter->messages, QStringList{"No File Selected"});

        QTemporaryDir site;
        QFile page(site.filePath("about.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        // The temporary folder holds only about.htm, so list index 0 selects it.
        QVERIFY(m_window->File2->setPath(site.path()));
        m_window->File2->setListIndex(0);
        withDialog(link, [](frmAnchors &d) {
            // The dialog starts with the selected site file as its address.
            QCOMPARE(d.findChild<QLineEdit *>("Text1")->text(), QStringLiteral("about.htm"));
            d.findChild<QPushButton *>("Command1")->click();
        });
        QCOMPARE(m_pane->Text(), QStringLiteral("<a href=\"about.htm\"></a>"));
    }
};

QTEST_MAIN(TstLinkDialog)
#include "tst_linkdialog.moc"
