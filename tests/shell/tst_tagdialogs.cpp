/*
 * Drives the program's tag dialogs, builders and wizards through its real main window, each opened
 * from its menu item or button and worked by clicks and keys as a user would, then compares the
 * document pane's text with what the matching markup function gives for the fields. Each test
 * starts a fresh main window in init and stops it in cleanup. The scripted prompter answers
 * colour, file, input and message questions from queues that a test fills before it opens the
 * dialog. The object tag tests first write a registry export into a private data folder so that
 * the builder reads known controls.
 */
#include "support/accesskeys.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/registryexports.h"
#include "support/runningmainwindow.h"

#include "dialogs/asp.h"
#include "dialogs/embedmarkup.h"
#include "dialogs/fontbrowser.h"
#include "dialogs/formmarkup.h"
#include "dialogs/frmanchors.h"
#include "dialogs/frmcontrols.h"
#include "dialogs/frmfonts.h"
#include "dialogs/frmforms.h"
#include "dialogs/frmiframe.h"
#include "dialogs/frmmarquees.h"
#include "dialogs/frmoptions.h"
#include "dialogs/frmsearchengines.h"
#include "dialogs/inscript.h"
#include "dialogs/linkmarkup.h"
#include "dialogs/objecttagmarkup.h"
#include "dialogs/scriptmarkup.h"
#include "dialogs/textstylemarkup.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "files/textfilecodec.h"
#include "platform/settingkeys.h"
#include "shell/mdiform1.h"
#include "shell/tagdialogcommands.h"
#include "site/sitepane.h"
#include "wizards/framewizard.h"
#include "wizards/hta.h"
#include "wizards/resumer.h"
#include "wizards/slideshow.h"
#include "wizards/toc.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// CRLF, the line ending that objectTag writes; previews are compared after turning it into a bare
// newline, as the plain-text preview shows it.
const QString NL = QStringLiteral("\r\n");

} // namespace

// The tag dialogs opened as a user opens them, filled from the keyboard, inserting into the
// running program's document.
class TstTagDialogs : public QObject, MainWindowCases
{
    Q_OBJECT

    // The export files the object tag builder reads: the user's data folder, and an empty
    // system one; with body, one file holding it.
    QString useControls(const QString &body = {})
    {
        // Points the system data lookup at a folder under the test settings, where nothing is
        // written, so only the user folder below can supply controls.
        qputenv("XDG_DATA_DIRS", (m_settings.path() + "/system").toUtf8());
        const QString folder = m_settings.path() + "/data/quorvanex/controls";
        // Emptying the folder first keeps an export left by an earlier test from reaching this
        // one, and an empty body leaves the folder with no export at all.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (!body.isEmpty()) {
            QFile file(folder + "/controls.reg");
            const QByteArray bytes = exportFile(body, false);
            // A failed or short write only warns; the test then goes on and fails on the controls
            // it expected.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qWarning("cannot write the export file");
        }
        // The folder is returned so a caller can add files or look at it; the tests here use only
        // the side effect.
        return folder;
    }

    // Three controls in registry order beta, Alpha, gamma, and a class that is none.
    QString threeControls()
    {
        QString body;
        // Registry order is B2, A1, N0, C3; N0 has no Control subkey, and only B2 has a ProgID.
        const struct { const char *clsid, *name, *progId; } classes[] = {
            {"{B2}", "beta", "Lib.Beta.1"},
            {"{A1}", "Alpha", nullptr},
            {"{N0}", nullptr, nullptr},
            {"{C3}", "gamma", nullptr},
        };
        for (const auto &c : classes) {
            // The key is left without its closing bracket so that each use below can end it with
            // "]" or add a subkey before closing it.
            const QString key = QStringLiteral("[HKEY_CLASSES_ROOT\\CLSID\\%1").arg(QString::fromLatin1(c.clsid));
            // For beta this writes the [..\{B2}] key with @="beta", then [..\{B2}\Control], then
            // [..\{B2}\ProgID] with @="Lib.Beta.1". For N0 it writes only the key with @="Not a
            // control".
            body += key + "]\r\n@=\"" + QString::fromLatin1(c.name ? c.name : "Not a control") + "\"\r\n";
            if (c.name)
                body += key + "\\Control]\r\n";
            if (c.progId)
                body += key + "\\ProgID]\r\n@=\"" + QString::fromLatin1(c.progId) + "\"\r\n";
        }
        return useControls(body);
    }

    // The controls threeControls() registers, as the builder reads them.
    static ControlRow control(const char *name)
    {
        // Builds the rows the builder is expected to read for threeControls: only beta carries a
        // ProgID, and every name other than beta and Alpha gets the {C3} class, so misspelt names
        // are not caught here.
        const QString n = QString::fromLatin1(name);
        if (n == "beta")
            return {"Lib.Beta.1", "{B2}", n};
        return {QString(), n == "Alpha" ? "{A1}" : "{C3}", n};
    }
    // The block the builder inserts for the controls named, written as options says.
    static QString block(const QList<const char *> &names, const ObjectTagOptions &options = {})
    {
        QList<ControlRow> chosen;
        for (const char *name : names)
            chosen << control(name);
        // With an empty list this yields the block inserted when no control is chosen, which
        // objectTagsWithoutControls expects.
        return objectTagBlock(chosen, options);
    }

private slots:
    void init()
    {
        // Each test gets a new main window, so nothing carries over between tests except stored
        // settings.
        startMainWindow();
        // The two faces become the font list the dialogs offer. The counts of 2 checked later, and
        // the Monospace row of the font browser, come from here.
        m_window->List6 = {"Serif", "Monospace"};
    }
    void cleanup() { stopMainWindow(); }

    void fontWrapsTheSelection()
    {
        selectWord("<p>Go Home now</p>", "Home");
        FontFields read;
        // read is filled inside the dialog just before Return, so the expected markup is built
        // from the fields exactly as OK saw them.
        QVERIFY(withModalDialog<frmFonts>(item("mnuFontItem"), [&read](frmFonts &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Font Wizard"));
            QCOMPARE(d.Combo2->count(), 2);
            QCOMPARE(d.Combo3->itemText(0), QStringLiteral("AQUA"));
            // Typed text stays as typed, even where a listed item matches it but for case.
            typeInto(d.Combo2, "serif");
            typeInto(d.Combo4, "Mono");
            d.Combo1->setFocus();
            // Typing 3 into the empty size box sets its text; no list entry is picked.
            QTest::keyClick(d.Combo1, Qt::Key_3);
            QCOMPARE(d.Combo1->currentText(), QStringLiteral("3"));
            read = d.fields();
            QTest::keyClick(d.Combo1, Qt::Key_Return);
        }));
        QCOMPARE(read.primaryFace, QStringLiteral("serif"));
        QCOMPARE(read.secondaryFace, QStringLiteral("Mono"));
        QCOMPARE(read.size, QStringLiteral("3"));
        // The colour is never touched, so it stays empty rather than taking a default.
        QCOMPARE(read.color, QString());
        QCOMPARE(read.selection, QStringLiteral("Home"));
        QCOMPARE(m_pane->Text(), "<p>Go " + fontMarkup(read) + " now</p>");
        // Inserting marks the document as changed, and a single undo step below puts the old text
        // back.
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>Go Home now</p>"));
    }

    void marqueeFromTheSelection()
    {
        selectWord("x News y", "News");
        // The prompter answers the colour question with 255, and the combo then shows it as
        // #FF0000.
        m_prompter->colorAnswers.enqueue(255);
        MarqueeFields read;
        QVERIFY(withModalDialog<frmMarquees>(item("mnuMarqueeItem"), [&read](frmMarquees &d) {
            QCOMPARE(d.Text1->text(), QStringLiteral("News"));
            QCOMPARE(d.cboFontFace->count(), 2);
            d.Command4->click();
            QCOMPARE(d.Combo8->currentText(), QStringLiteral("#FF0000"));
            // The second tab hides Text1; the fields read afterwards still hold the message taken
            // from the selection.
            d.TabStrip1->setCurrentIndex(1);
            typeInto(d.Combo2, "slide");
            QVERIFY(!d.Text1->isVisible());
            read = d.fields();
            QTest::keyClick(d.Combo4, Qt::Key_Return);
        }));
        QCOMPARE(read.message, QStringLiteral("News"));
        QCOMPARE(read.fontColor, QStringLiteral("#FF0000"));
        QCOMPARE(read.behavior, QStringLiteral("slide"));
        // Direction was never touched, so LEFT is the dialog's default.
        QCOMPARE(read.direction, QStringLiteral("LEFT"));
        QCOMPARE(m_pane->Text(), "x " + marqueeMarkup(read) + " y");
    }

    // No field cuts its text at a line edit's default 32,767 characters: a selection taken in
    // comes whole, and any box takes a pasted address of any length. Every dialog, builder and
    // wizard with text boxes or editable combos, as its item opens it.
    void fieldsTakeTextOfAnyLength_data()
    {
        // One row per opener; the test body tells wizards apart from menu items by name.
        QTest::addColumn<QString>("opener");
        for (const char *name :
             {"mnuAnchorItem", "mnuImageItem", "mnuBGSItem", "mnuFontItem", "mnuMarqueeItem", "mnuHRule",
              "mnuJavaItem", "mnuFloatingFrameItem", "mnuFormWItem", "mnuScriptsItem", "mnuIntagItem",
              "mnuFormInputItem", "mnuListBuilderItem", "mnuParametersItem", "mnuObjectTags", "mnuTableItem",
              "mnuStyleItem", "mnuInlineItem", "mnuSpecialEffectsItem", "mnuImageMapItem", "mnuQuickstartItem",
              "mnuPrescriptsItem", "mnuVRMLItem", "mnuPIMItem"})
            QTest::newRow(name) << QString::fromLatin1(name);
        // The gallery's page wizards and the frame builder (behind its question of rows or
        // columns first), made as their openers make them.
        for (const char *wizard : {"Slideshow", "TOC", "Resumer", "HTA", "FrameWizard"})
            QTest::newRow(wizard) << QString::fromLatin1(wizard);
    }
    void fieldsTakeTextOfAnyLength()
    {
        QFETCH(QString, opener);
        // An empty controls folder keeps the object tag builder from reading any export of the
        // user's while it opens.
        useControls();
        // 40,006 characters, more than a line edit's default maximum, with markers at both ends so
        // that a cut from either end shows.
        const QString selection = "begin" + QString(40000, u'x') + "end";
        selectWord(selection, selection);
        int fields = 0;
        const auto check = [&](QDialog &d) {
            for (QLineEdit *edit : d.findChildren<QLineEdit *>()) {
                // The line edit inside a spin box is skipped: it belongs to the number box and
                // never takes free text.
                if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                    continue;
                ++fields;
                // An editable combo's inner edit usually has no name, so the combo's name is used
                // in the failure message.
                const QString name = edit->objectName().isEmpty() ? edit->parentWidget()->objectName() : edit->objectName();
                QVERIFY2(edit->maxLength() > selection.size(), qPrintable(name));
                // Text taken from the selection is all of it.
                QVERIFY2(edit->text().size() < 100 || edit->text() == selection, qPrintable(name));
            }
        };
        // Wizards are built directly and never shown; wizardNames below must keep this order,
        // since a name's index picks the factory.
        const std::function<std::unique_ptr<QDialog>()> wizards[] = {
            [this] { return std::make_unique<Slideshow>(*m_window, m_window); },
            [this] { return std::make_unique<TOC>(*m_window, m_window); },
            [this] { return std::make_unique<Resumer>(*m_window, m_window); },
            [this] { return std::make_unique<HTA>(*m_window, m_window); },
            [this] { return std::make_unique<FrameWizard>(*m_window, FrameOrder::RowsFirst, m_window); },
        };
        const QStringList wizardNames{"Slideshow", "TOC", "Resumer", "HTA", "FrameWizard"};
        if (const qsizetype w = wizardNames.indexOf(opener); w >= 0) {
            // Filled before it is shown, as its opener could.
            const std::unique_ptr<QDialog> wizard = wizards[w]();
            check(*wizard);
        } else {
            QVERIFY(withModalDialog<QDialog>(itemNamed(opener), check));
        }
        // At least one field must have been checked, so a dialog with no text box cannot pass
        // unchecked.
        QVERIFY(fields > 0);
    }

    // A marquee made over a long selection holds all of it; a long address pasted into the
    // link dialog is written whole.
    void longTextReachesTheDocument()
    {
        const QString selection = "begin" + QString(40000, u'x') + "end";
        selectWord(selection, selection);
        // Command1 is the marquee dialog's OK; nothing else is changed, so the expected markup has
        // only the message set.
        QVERIFY(withModalDialog<frmMarquees>(item("mnuMarqueeItem"),
                                                [](frmMarquees &d) { child<QPushButton>(d, "Command1")->click(); }));
        MarqueeFields marquee;
        marquee.message = selection;
        QCOMPARE(m_pane->Text(), marqueeMarkup(marquee));

        // 50,000 characters of payload, more than the default limit by a wide margin.
        const QString address = "data:image/png;base64," + QString(50000, u'A') + "==";
        selectWord("Home", "Home");
        QVERIFY(withModalDialog<frmAnchors>(item("mnuAnchorItem"), [&](frmAnchors &d) {
            d.Text1->insert(address); // as a paste does
            child<QPushButton>(d, "Command1")->click();
        }));
        LinkFields link;
        link.url = address;
        link.caption = QStringLiteral("Home");
        QCOMPARE(m_pane->Text(), linkMarkup(link));
    }

    // The input box a command asks in takes a pasted address whole.
    void inputBoxTakesALongAddress()
    {
        const QString address = "data:text/html," + QString(40000, u'p');
        // With no prompter installed the real QInputDialog appears, which is what this test needs
        // to fill.
        Prompter::install(nullptr); // the boxes on screen
        std::optional<QString> answer;
        const bool asked = withModalDialog<QInputDialog>(
            [&answer] { answer = Prompter::current().input(QStringLiteral("Enter URL")); },
            [&address](QInputDialog &box) {
                box.findChild<QLineEdit *>()->insert(address);
                box.accept();
            });
        // The scripted prompter is put back before any check, because a failing QVERIFY returns at
        // once.
        Prompter::install(m_prompter);
        QVERIFY(asked);
        // The answer matches only if the box returned the text whole and did not treat it as
        // cancelled.
        QCOMPARE(answer, std::optional<QString>(address));
    }

    // Each dialog opened from its Tools item, untouched, and its OK: what it inserts is what its
    // markup gives for the fields as the dialog shows them at first.
    void toolsItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("expected");
        // Only height and width differ from the default fields in the rule dialog's first state.
        RuleFields rule;
        rule.height = QStringLiteral("4");
        rule.width = QStringLiteral("100%");
        QTest::newRow("rule") << "mnuHRule" << "Horizontal Rule" << "cmdOK" << ruleMarkup(rule);
        AppletFields applet;
        // The applet dialog opens with 100 in width, height and both spacings.
        applet.width = applet.height = applet.hspace = applet.vspace = QStringLiteral("100");
        QTest::newRow("applet") << "mnuJavaItem" << "Java Applet" << "Command1" << appletMarkup(applet);
        FloatingFrameFields frame;
        frame.align = QStringLiteral("TOP");
        QTest::newRow("floating frame") << "mnuFloatingFrameItem" << "Floating Frame" << "Command2"
                                        << floatingFrameMarkup(frame);
        QTest::newRow("form") << "mnuFormWItem" << "Form Builder" << "Command1" << formMarkup(FormFields());
        // "keep" stands for the pane left as it was: OK with no engine picked inserts nothing.
        QTest::newRow("search form, nothing picked") << "mnuSearchEnginesItem" << "Insert Internet Searches"
                                                     << "Command2" << "keep";
        ScriptTagFields script;
        script.language = QStringLiteral("Javascript");
        QTest::newRow("script tag") << "mnuScriptsItem" << "Insert Script" << "Command1" << scriptTagMarkup(script);
    }
    void toolsItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, ok);
        // The selection shows whether a dialog replaced it or left it alone.
        selectWord("keep", "keep");
        QAction *opener = itemNamed(item);
        // Each item must be reachable from the menu before it is used.
        QVERIFY(opener->isVisible() && opener->isEnabled());
        QVERIFY(withModalDialog<TagDialog>(opener, [&](TagDialog &d) {
            QCOMPARE(d.windowTitle(), caption);
            d.findChild<QPushButton *>(ok)->click();
        }));
        QTEST(m_pane->Text(), "expected");
        // The main window must be usable again once the modal dialog has closed.
        QVERIFY(m_window->isEnabled());
    }

    // Access keys within a dialog never collide, and Alt+O and Alt+C stay OK's and Cancel's.
    void accessKeysAreUnique_data()
    {
        QTest::addColumn<QString>("item");
        for (const char *name : {"mnuFontItem", "mnuMarqueeItem", "mnuHRule", "mnuJavaItem", "mnuFloatingFrameItem",
                                 "mnuFormWItem", "mnuSearchEnginesItem", "mnuScriptsItem", "mnuASPItem", "mnuIntagItem"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void accessKeysAreUnique()
    {
        QFETCH(QString, item);
        QString keys;
        // Collects the keys while the dialog is open; a repeat prints the whole list on failure.
        QVERIFY(withModalDialog<TagDialog>(itemNamed(item), [&](TagDialog &d) { keys = accessKeys(d); }));
        QVERIFY2(repeatedAccessKeys(keys).isEmpty(), qPrintable(keys));
    }

    void floatingFrameFindsItsPage()
    {
        m_pane->setText(QString());
        // Only one file answer is queued, so the second browse has no answer and acts as a cancel.
        m_prompter->openAnswers.enqueue({"/somewhere/inner.htm"});
        QVERIFY(withModalDialog<frmIFrame>(item("mnuFloatingFrameItem"), [](frmIFrame &d) {
            d.Command3->click();
            // The picked full path is cut to its file name in the source box.
            QCOMPARE(d.Text2->text(), QStringLiteral("inner.htm"));
            d.Command3->click(); // cancelled: the page stays
            QCOMPARE(d.Text2->text(), QStringLiteral("inner.htm"));
            d.Check1->setChecked(true);
            d.Check2->setChecked(true);
            d.findChild<QPushButton *>("Command2")->click();
        }));
        FloatingFrameFields frame;
        frame.align = QStringLiteral("TOP");
        frame.source = QStringLiteral("inner.htm");
        frame.border = frame.scrollBars = Qt::Checked;
        QCOMPARE(m_pane->Text(), floatingFrameMarkup(frame));
        // Both browses reached the file picker, the cancelled one included.
        QCOMPARE(m_prompter->pickers.size(), 2);
    }

    void formForMail()
    {
        m_pane->setText(QString());
        // The first mail question gets an empty answer and the second gets the address.
        m_prompter->inputs.enqueue(QString());
        m_prompter->inputs.enqueue(QStringLiteral("me@example.org"));
        QVERIFY(withModalDialog<frmForms>(item("mnuFormWItem"), [](frmForms &d) {
            d.Command3->click(); // an empty answer changes nothing
            QCOMPARE(d.Text1->text(), QString());
            d.Command3->click();
            // The address is turned into a mailto URL with a subject, and the method, encoding and
            // name are set to match.
            QCOMPARE(d.Text1->text(), QStringLiteral("mailto:me@example.org?subject=Posted Data"));
            QCOMPARE(d.Combo3->currentText(), QStringLiteral("POST"));
            QCOMPARE(d.Combo2->currentText(), QStringLiteral("multipart/form-data"));
            QCOMPARE(d.txtName->text(), QStringLiteral("MailForm"));
            d.findChild<QPushButton *>("Command1")->click();
        }));
        FormFields mailed;
        // The expected fields go through the same mail setup that the dialog applied to its own
        // fields.
        useMailHandling(mailed, QStringLiteral("me@example.org"));
        QCOMPARE(m_pane->Text(), formMarkup(mailed));
        // Two questions were asked, one for each Command3 click.
        QCOMPARE(m_prompter->messages, QStringList(2, "Enter E-mail address"));
    }

    void searchFormByDoubleClick()
    {
        m_pane->setText(QString());
        QVERIFY(withModalDialog<frmSearchEngines>(item("mnuSearchEnginesItem"), [](frmSearchEngines &d) {
            QListWidgetItem *yahoo = d.List1->findItems("Yahoo", Qt::MatchExactly).first();
            const QRect rect = d.List1->visualItemRect(yahoo);
            // One click selects the entry before the double click, which inserts the form and
            // closes the dialog.
            QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(d.List1->viewport(), Qt::LeftButton, {}, rect.center());
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(m_pane->Text(), searchFormMarkup(QStringLiteral("Yahoo")));
    }

    void aspButtonsNeedAPick()
    {
        m_pane->setText(QString());
        QVERIFY(withModalDialog<ASP>(item("mnuASPItem"), [](ASP &d) {
            // With nothing picked, neither button inserts anything or closes the dialog; the
            // checks that follow show this.
            d.Command1->click();
            d.Command2->click();
            QCOMPARE(QApplication::activeModalWidget(), &d);
            d.Combo2->setCurrentIndex(d.Combo2->findText("End If"));
            d.Combo1->setCurrentIndex(d.Combo1->findText("QUERY_STRING"));
            // Command2 builds a conditional from Combo2's statement and Combo1's variable.
            d.Command2->click();
        }));
        const QString endIf = aspMarkup({AspFields::Conditional, QStringLiteral("QUERY_STRING"), QStringLiteral("End If")});
        QCOMPARE(m_pane->Text(), endIf);
        QVERIFY(withModalDialog<ASP>(item("mnuASPItem"), [](ASP &d) {
            d.Combo1->setCurrentIndex(d.Combo1->findText("QUERY_STRING"));
            // Command1 builds a server variable only; its text goes after the first insertion,
            // where the caret was left.
            d.Command1->click();
        }));
        QCOMPARE(m_pane->Text(), endIf + aspMarkup({AspFields::ServerVariable, QStringLiteral("QUERY_STRING"), QString()}));
    }

    // Enter after a pick from the keyboard takes the OK beside the list picked from.
    void aspEnterTakesTheListsOwnOk()
    {
        const auto pickAndEnter = [this](const char *list) {
            return withModalDialog<ASP>(item("mnuASPItem"), [list](ASP &d) {
                // The dialog has to be the active window before key events reach the focused
                // combo.
                d.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                QComboBox *combo = child<QComboBox>(d, QString::fromLatin1(list));
                combo->setFocus();
                // Down on an unpicked combo picks its first entry, and Return then presses the OK
                // beside that list.
                QTest::keyClick(combo, Qt::Key_Down);
                QTest::keyClick(combo, Qt::Key_Return);
            });
        };
        // Down picks each list's first entry.
        m_pane->setText(QString());
        QVERIFY(pickAndEnter("Combo2"));
        // Combo2's first entry is "Else", and no variable was picked.
        const QString first = aspMarkup({AspFields::Conditional, QString(), QStringLiteral("Else")});
        QCOMPARE(m_pane->Text(), first);
        QVERIFY(pickAndEnter("Combo1"));
        QCOMPARE(m_pane->Text(),
                 first + aspMarkup({AspFields::ServerVariable, serverVariableNames().first(), QString()}));
    }

    void inTagScriptAtTheCaret()
    {
        m_pane->setText("<a href=\"x\">y</a>");
        // Offset 2 puts the caret just after "<a", inside the tag; the expected text is the markup
        // inserted there.
        m_pane->setSelStart(2);
        // Marking the document unchanged first shows that the insertion itself clears the flag.
        m_window->ActiveForm()->Saver = true;
        QVERIFY(withModalDialog<InScript>(item("mnuIntagItem"), [this](InScript &d) {
            QTest::keyClick(&d, Qt::Key_Return);
            // Return with both boxes empty only warns, and the dialog stays modal and open.
            QCOMPARE(m_prompter->messages, QStringList{"Please fill out both the Event box and the Code box."});
            QCOMPARE(QApplication::activeModalWidget(), &d);
            typeInto(d.cboEvent, "onclick");
            d.txtString->setFocus();
            QTest::keyClicks(d.txtString, "go()");
            QTest::keyClick(d.txtString, Qt::Key_Return);
        }));
        InTagScriptFields script;
        script.language = QStringLiteral("Javascript");
        script.event = QStringLiteral("onclick");
        script.code = QStringLiteral("go()");
        QCOMPARE(m_pane->Text(), QStringLiteral("<a href=\"x\">y</a>").insert(2, inTagScriptMarkup(script)));
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("<a href=\"x\">y</a>"));
    }

    void fontBrowserWritesTheSelection()
    {
        selectWord("font-family: X;", "X");
        // The site pane's font browser button, clicked as the user clicks it.
        QPushButton *aa = m_window->Picture11->command93(SiteToolButton::FontBrowser);
        QVERIFY(withModalDialog<FontBrowser>([aa] { aa->click(); }, [](FontBrowser &b) {
            QCOMPARE(b.windowTitle(), QStringLiteral(" Font Browser"));
            // One row for each face in the font list set in init, each shown in its own face.
            QCOMPARE(b.Grid1->rowCount(), 2);
            QCOMPARE(b.Grid1->item(1, 0)->font().family(), QStringLiteral("Monospace"));
            const QRect cell = b.Grid1->visualItemRect(b.Grid1->item(1, 0));
            QTest::mouseClick(b.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(b.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
            // A double click replaces the selected "X" with the face and closes the browser.
            QVERIFY(!b.isVisible());
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("font-family: Monospace;"));
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("font-family: X;"));

        // From the keyboard: Enter on a name.
        selectWord("font-family: X;", "X");
        QVERIFY(withModalDialog<FontBrowser>([this] { showFontBrowser(*m_window); }, [](FontBrowser &b) {
            b.Grid1->setFocus();
            // Row 0 is Serif, the first face in the list.
            b.Grid1->setCurrentCell(0, 0);
            QTest::keyClick(b.Grid1, Qt::Key_Return);
            QVERIFY(!b.isVisible());
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("font-family: Serif;"));
    }

    void fontBrowserWithoutADocumentStaysOpen()
    {
        // With every document closed the browser has nowhere to write.
        m_window->mnuCloseAll_Click();
        QVERIFY(!m_window->hasDocument());
        QVERIFY(withModalDialog<FontBrowser>([this] { showFontBrowser(*m_window); }, [](FontBrowser &b) {
            b.Grid1->setCurrentCell(0, 0);
            QTest::keyClick(b.Grid1, Qt::Key_Return);
            // Return does nothing without a document; only Command1 closes the browser.
            QVERIFY(b.isVisible());
            b.Command1->click();
            QVERIFY(!b.isVisible());
        }));
    }

    void objectTagsFromTheExportFile()
    {
        // Registers beta, Alpha, the non-control and gamma, in that registry order.
        threeControls();
        m_pane->setText(QString());
        QAction *opener = item("mnuObjectTags");
        QVERIFY(opener->isVisible() && opener->isEnabled());
        QVERIFY(withModalDialog<frmControls>(opener, [](frmControls &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Pick Your ActiveX Control"));
            QStringList names;
            for (int i = 0; i < d.lstControls->count(); ++i)
                names << d.lstControls->item(i)->text();
            // Sorted without regard to case, and the class with no Control subkey is left out.
            QCOMPARE(names, (QStringList{"Alpha", "beta", "gamma"}));
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // The list holds the keyboard as soon as the dialog opens.
            QCOMPARE(QApplication::focusWidget(), d.lstControls);
            // Down then Return takes the second row, beta.
            QTest::keyClick(d.lstControls, Qt::Key_Down);
            QTest::keyClick(d.lstControls, Qt::Key_Return);
        }));
        QCOMPARE(m_pane->Text(), block({"beta"}));
        QVERIFY(!m_window->ActiveForm()->Saver);
        QVERIFY(m_window->isEnabled());

        // Two entries, by the menu that comes with the right button's release.
        m_pane->setText(QString());
        QVERIFY(withModalDialog<frmControls>(opener, [](frmControls &d) {
            d.lstControls->item(2)->setSelected(true);
            d.lstControls->item(0)->setSelected(true);
            const QRect gamma = d.lstControls->visualItemRect(d.lstControls->item(2));
            // The menu opens when the right button is released, not when it is pressed.
            QTest::mouseRelease(d.lstControls->viewport(), Qt::RightButton, {}, gamma.center());
            QTRY_VERIFY(d.mnuSub->isVisible());
            // Copy is the menu's default entry, and its Options entry has the O access key.
            QCOMPARE(d.mnuSub->defaultAction(), d.mnuCopy0);
            QCOMPARE(d.mnuCopy2->text(), QStringLiteral("&Options..."));
            QTest::mouseClick(d.mnuSub, Qt::LeftButton, {}, d.mnuSub->actionGeometry(d.mnuCopy0).center());
            QVERIFY(!d.isVisible());
        }));
        // gamma was selected first, yet the block follows list order, Alpha before gamma.
        QCOMPARE(m_pane->Text(), block({"Alpha", "gamma"}));

        // A double click takes the entry clicked; Cancel inserts nothing.
        m_pane->setText(QString());
        QVERIFY(withModalDialog<frmControls>(opener, [](frmControls &d) {
            const QRect alpha = d.lstControls->visualItemRect(d.lstControls->item(0));
            QTest::mouseClick(d.lstControls->viewport(), Qt::LeftButton, {}, alpha.center());
            QTest::mouseDClick(d.lstControls->viewport(), Qt::LeftButton, {}, alpha.center());
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(m_pane->Text(), block({"Alpha"}));
        // Cancel, Command1, leaves the pane holding only the earlier Alpha block.
        QVERIFY(withModalDialog<frmControls>(opener, [](frmControls &d) {
            d.lstControls->item(1)->setSelected(true);
            d.Command1->click();
        }));
        QCOMPARE(m_pane->Text(), block({"Alpha"}));
        QVERIFY(m_window->isEnabled());
    }

    void objectTagsWithoutControls()
    {
        // The folder exists but holds no export, so the list is empty.
        useControls();
        m_pane->setText(QString());
        QVERIFY(withModalDialog<frmControls>(item("mnuObjectTags"), [](frmControls &d) {
            QCOMPARE(d.lstControls->count(), 0);
            QCOMPARE(d.options().txtPreview->toPlainText(), QStringLiteral("No controls registered."));
            // Copy from the keyboard: the menu key, then the first item.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            // A keyboard context event opens the same menu that the right button opens.
            QApplication::sendEvent(d.lstControls, &menuKey);
            QTRY_VERIFY(d.mnuSub->isVisible());
            QTest::keyClick(d.mnuSub, Qt::Key_Down);
            QTest::keyClick(d.mnuSub, Qt::Key_Return);
        }));
        // Copy with no controls still inserts the block for an empty choice.
        QCOMPARE(m_pane->Text(), block({}));
    }

    void objectTagOptions()
    {
        threeControls();
        m_pane->setText(QString());
        QVERIFY(withModalDialog<frmControls>(item("mnuObjectTags"), [](frmControls &d) {
            // mnuCopy2 is the Options entry; triggering it opens the options dialog modally.
            const auto openOptions = [&d] { d.mnuCopy2->trigger(); };
            QVERIFY(withModalDialog<frmOptions>(openOptions, [](frmOptions &o) {
                QVERIFY(TagDialog::accessKeyClashes(o).isEmpty());
                // Defaults: class ID, object tag, the first case and the second line choice, with
                // no code base, so the code box is disabled.
                QVERIFY(o.optID[0]->isChecked() && o.optTag[0]->isChecked() && o.optCase[0]->isChecked() &&
                        o.optLine[1]->isChecked() && !o.chkCode->isChecked() && !o.txtCode->isEnabled());
                QCOMPARE(o.txtWidth->text(), QStringLiteral("80"));
                // With no entry chosen, the table's first row: beta, first in registry order.
                QCOMPARE(o.txtPreview->toPlainText(), objectTag(control("beta"), ObjectTagOptions()).replace(NL, "\n"));
                o.optCase[1]->click();
                QVERIFY(o.txtPreview->toPlainText().startsWith("<object"));
                // Cancel drops every change made in the options dialog, the case switch included.
                o.cmdCancel->click();
            }));
            frmOptions &o = d.options();
            QVERIFY(!o.isVisible());
            // The cancelled case switch was neither applied nor written to settings.
            QCOMPARE(int(o.options().tagCase), 0);
            QVERIFY(o.optCase[0]->isChecked());
            QVERIFY(!Keys::ObjectTagCase.isStored());

            // The current row, not a selection, decides the preview, which now shows gamma.
            d.lstControls->setCurrentRow(2);
            QVERIFY(withModalDialog<frmOptions>(openOptions, [](frmOptions &o) {
                QVERIFY(o.txtPreview->toPlainText().contains("\"gamma\""));
                o.optLine[0]->click();
                o.optID[1]->click();
                o.optTag[1]->click();
                o.txtWidth->setFocus();
                o.txtWidth->selectAll();
                QTest::keyClicks(o.txtWidth, "120px");
                QTest::keyClick(&o, Qt::Key_I, Qt::AltModifier);
                QTRY_VERIFY(o.chkCode->isChecked());
                QVERIFY(o.txtCode->isEnabled());
                QCOMPARE(o.txtCode->text(), QStringLiteral("http://"));
                // Return from a text box accepts the options dialog.
                QTest::keyClick(o.txtHeight, Qt::Key_Return);
            }));
            QVERIFY(!o.isVisible());
            // The list keeps its choice; Copy takes it.
            d.lstControls->item(0)->setSelected(true);
            d.lstControls->item(1)->setSelected(true);
            // Alpha and beta are added to the selection that gamma already has, so Copy takes all
            // three.
            d.mnuCopy0->trigger();
        }));
        ObjectTagOptions chosen;
        chosen.tagClassId = false;
        chosen.obj = false;
        chosen.lines = false;
        // "120px" was typed, and the width is kept as the number 120.
        chosen.width = 120;
        chosen.inclCode = 1;
        QCOMPARE(m_pane->Text(), block({"Alpha", "beta", "gamma"}, chosen));
        // Accepted options are stored at once, with booleans written as the strings "False" and
        // "True".
        QCOMPARE(Keys::ObjectTagClassID.read(), QStringLiteral("False"));
        QCOMPARE(Keys::ObjectTagObj.read(), QStringLiteral("False"));
        QCOMPARE(Keys::ObjectTagLines.read(), QStringLiteral("False"));
        QCOMPARE(Keys::ObjectTagWidth.read(), QStringLiteral("120"));
        QCOMPARE(Keys::ObjectTagInclCode.read(), QStringLiteral("1"));

        // The next opening starts from the stored options.
        QVERIFY(withModalDialog<frmControls>(item("mnuObjectTags"), [](frmControls &d) {
            // The options are read back from settings when the builder opens again.
            frmOptions &o = d.options();
            QVERIFY(o.optLine[0]->isChecked() && o.optTag[1]->isChecked() && o.chkCode->isChecked());
            QCOMPARE(o.txtWidth->text(), QStringLiteral("120"));
        }));
    }
};

// Builds the application and runs every private slot in order, with init before each one and
// cleanup after it.
QTEST_MAIN(TstTagDialogs)
#include "tst_tagdialogs.moc"
