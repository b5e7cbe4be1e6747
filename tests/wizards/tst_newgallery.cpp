/*
 * Drives the New gallery and the wizards it opens inside a running main window. It checks the
 * windows made, their captions and numbering, the text each wizard writes and how undo treats it.
 * ModalSteps queues one handler per modal dialog expected, then runs an opener that brings up the
 * first. The tests expect run to return how many dialogs were handled: 1 for the gallery alone, 2
 * for a pick followed by one wizard. pickThen covers the common path of opening the gallery from
 * the File menu, picking by caption, then working on the next dialog. Each test starts with one
 * document, New 1, and NewNum at 1.
 */
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "builders/css.h"
#include "dialogs/tagdialog.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/form26.h"
#include "shell/mdiform1.h"
#include "site/sitepane.h"
#include "wizards/formwizard.h"
#include "wizards/framewizard.h"
#include "wizards/frmquickstart.h"
#include "wizards/hta.h"
#include "wizards/newwizards.h"
#include "wizards/pageskeleton.h"
#include "wizards/resumer.h"
#include "wizards/slideshow.h"
#include "wizards/toc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

// Registers NewChoice with the meta-type system so it can serve as a QTest data column read by
// QFETCH.
Q_DECLARE_METATYPE(NewChoice)

namespace {

const QString NL = QStringLiteral("\r\n");

void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Selecting all first makes the typed text replace what the box held instead of joining it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void retype(QComboBox *combo, const QString &text)
{
    // Works only on an editable combo box, since only that has a line edit to take the keys.
    retype(combo->lineEdit(), text);
}

// Enter in a box of several lines starts a new line.
void typeLines(QPlainTextEdit *edit, const QStringList &lines)
{
    edit->setFocus();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Return is pressed between lines only, so no empty line follows the last.
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines[i]);
    }
}

// Picks the item in the gallery by a click on its caption.
void pickByCaption(NewWizards &gallery, NewChoice item)
{
    // Clicking the caption, not the icon, checks the label's own route to the item.
    QTest::mouseClick(gallery.label(item), Qt::LeftButton);
}

} // namespace

// The New gallery and the page wizards it starts, driven in the running program.
class TstNewGallery : public QObject, MainWindowCases
{
    Q_OBJECT

    void openGallery()
    {
        // The menu item must be shown, enabled and bound to Ctrl+N. trigger opens the modal
        // gallery, so it must run inside ModalSteps::run.
        QAction *item = m_window->menus().action("mnuNewItem");
        QVERIFY(item && item->isVisible() && item->isEnabled());
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        item->trigger();
    }
    // Picks item in the gallery, then works on the dialog that follows.
    template <class Dialog>
    int pickThen(NewChoice item, std::function<void(Dialog &)> work)
    {
        // Two steps, so a pick that reaches its wizard and ends returns 2.
        return ModalSteps()
            .then<NewWizards>([item](NewWizards &d) { pickByCaption(d, item); })
            .template then<Dialog>(std::move(work))
            .run([this] { openGallery(); });
    }
    // The document window the main window takes as active, and the text of its editor.
    DocumentWindow *active() const { return m_window->ActiveForm(); }
    QString activeText() const { return active()->Text1->Text(); }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void galleryItems()
    {
        // Nine items, each a caption label whose buddy is its 32 by 32 icon button, with the
        // caption as the button's accessible name. Cancel closes the gallery, so run counts 1.
        QCOMPARE(ModalSteps().then<NewWizards>([](NewWizards &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("New..."));
            const struct { const char *label, *picture, *caption; } items[] = {
                {"Label1", "Picture2", "Blank Document"},   {"Label2", "Picture3", "Quickstart Wizard"},
                {"Label3", "Picture4", "Resume Wizard"},    {"Label4", "Picture5", "Frame Builder"},
                {"Label5", "Picture6", "Slide Show Wizard"}, {"Label6", "Picture7", "Structural Tags"},
                {"Label7", "Picture8", "Table of Contents"}, {"Label8", "Picture9", "HTML Application"},
                {"Label9", "Picture10", "External Style Sheet"},
            };
            for (const auto &item : items) {
                auto *label = d.findChild<QLabel *>(QString::fromLatin1(item.label));
                auto *picture = d.findChild<QToolButton *>(QString::fromLatin1(item.picture));
                QVERIFY(label && picture);
                QCOMPARE(label->text().remove(u'&'), QString::fromLatin1(item.caption));
                QCOMPARE(picture->accessibleName(), QString::fromLatin1(item.caption));
                QCOMPARE(picture->iconSize(), QSize(32, 32));
                // The buddy lets the caption's access key press the icon.
                QCOMPARE(label->buddy(), picture);
            }
            QCOMPARE(d.Command1->text(), QStringLiteral("&Cancel"));
            // The gallery's access keys must not clash.
            QCOMPARE(TagDialog::accessKeyClashes(d), QStringList());
            d.Command1->click();
        }).run([this] { openGallery(); }), 1);
    }

    void cancelMakesNoWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void cancelMakesNoWindow()
    {
        QFETCH(QString, how);
        // All three routes close the gallery without making a document, so one window remains,
        // NewNum stays 1 and the window count reads 1.
        QCOMPARE(ModalSteps().then<NewWizards>([how](NewWizards &d) {
            if (how == "cancel")
                d.Command1->click();
            else if (how == "escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            QVERIFY(!d.isVisible());
        }).run([this] { openGallery(); }), 1);
        QCOMPARE(m_window->documents().size(), 1);
        QCOMPARE(m_window->NewNum, 1);
        QCOMPARE(m_window->Text5->text(), QStringLiteral("1"));
    }

    // Each pick numbers its window on from NewNum, whichever way the gallery was opened and
    // the item picked.
    void blankDocumentsAreNumberedOn()
    {
        // New needs no open document.
        active()->close();
        // With no document open, Text5 reads 0.
        QCOMPARE(m_window->Text5->text(), QStringLiteral("0"));
        // From 3, each pick raises NewNum before naming the window, so picks 0 to 2 make New 4,
        // New 5 and New 6 while Text5 counts 1 to 3.
        m_window->NewNum = 3;
        // Each opener pairs with the pick of the same index below.
        const std::function<void()> openers[] = {
            [this] { openGallery(); },
            [this] { m_window->Picture11->command44(0)->click(); }, // the toolbar's New
            [this] { openGallery(); },
        };
        const std::function<void(NewWizards &)> picks[] = {
            [](NewWizards &d) { pickByCaption(d, NewChoice::BlankDocument); },
            [](NewWizards &d) { d.picture(NewChoice::BlankDocument)->click(); },
            // The caption's access key presses the icon.
            [](NewWizards &d) {
                // Access keys go to the active window.
                QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&d));
                // Alt+B is the access key of Blank Document, and the gallery closes once the item
                // opens.
                QTest::keyClick(&d, Qt::Key_B, Qt::AltModifier);
                QTRY_VERIFY(!d.isVisible());
            },
        };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ModalSteps().then<NewWizards>(picks[i]).run(openers[i]), 1);
            QCOMPARE(m_window->NewNum, 4 + i);
            QCOMPARE(m_window->Text5->text(), QString::number(1 + i));
            QCOMPARE(m_window->documents().size(), 1 + i);
            DocumentWindow *made = m_window->documents().last();
            QCOMPARE(active(), made);
            QCOMPARE(made->Caption(), QStringLiteral("New %1").arg(4 + i));
            // A blank document is a Form26 with an empty editor and Saver true.
            QVERIFY(qobject_cast<Form26 *>(made));
            QVERIFY(made->Text1->Text().isEmpty());
            QVERIFY(made->Saver);
            // The first window after all were closed opens as large as the first of all,
            // not shrunk to its title bar.
            QVERIFY(made->isMaximized());
            QVERIFY(made->Text1->isVisible());
            // The editor must be taller than 100 pixels, so the window's content shows at a
            // working size.
            QVERIFY(made->Text1->height() > 100);
        }
    }

    // The item with the keyboard shows its focus mark from the start, and Enter, the keypad's
    // Enter or Space opens it; none of them cancels the gallery.
    void keyboardOpensTheFocusedItem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void keyboardOpensTheFocusedItem()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QCOMPARE(ModalSteps().then<NewWizards>([&](NewWizards &d) {
            QToolButton *blank = d.picture(NewChoice::BlankDocument);
            QToolButton *tags = d.picture(NewChoice::StructuralTags);
            // The first icon starts with the focus, and its grab is kept to compare its look with
            // and without focus.
            QCOMPARE(QApplication::focusWidget(), blank);
            const QImage marked = blank->grab().toImage();
            // Tab moves from Blank Document to Structural Tags.
            QTest::keyClick(blank, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), tags);
            QVERIFY2(blank->grab().toImage() != marked, "the first item shows no focus mark");
            QTest::keyClick(tags, Qt::Key_Backtab, Qt::ShiftModifier);
            // After Backtab, the icon looks as it did when first grabbed, so the focus mark was
            // there from the start.
            QCOMPARE(blank->grab().toImage(), marked);
            // Key and modifiers arrive as ints from the data rows and are cast back.
            QTest::keyClick(blank, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(!d.isVisible());
        }).run([this] { openGallery(); }), 1);
        // A second document, New 2, now stands beside New 1.
        QCOMPARE(m_window->documents().size(), 2);
        QCOMPARE(active()->Caption(), QStringLiteral("New 2"));
    }

    // Beside a document of its own size a new one opens at a size to work in.
    void newWindowBesideAnUnmaximisedOne()
    {
        // New 1 is restored to normal size first, so the new window cannot take a maximised state
        // from it.
        active()->showNormal();
        QCOMPARE(ModalSteps().then<NewWizards>([](NewWizards &d) { pickByCaption(d, NewChoice::BlankDocument); })
                     .run([this] { openGallery(); }),
                 1);
        DocumentWindow *made = m_window->documents().last();
        QCOMPARE(active(), made);
        // Not maximised, yet its editor is over 100 pixels tall.
        QVERIFY(!made->isMaximized());
        QVERIFY(made->Text1->isVisible());
        QVERIFY(made->Text1->height() > 100);
    }

    void structuralTagsAreOneUndoableEdit()
    {
        QCOMPARE(ModalSteps().then<NewWizards>([](NewWizards &d) {
            pickByCaption(d, NewChoice::StructuralTags);
        }).run([this] { openGallery(); }), 1);
        QCOMPARE(active()->Caption(), QStringLiteral("New 2"));
        // Structural Tags writes the XHTML skeleton straight into New 2 with no further dialog, so
        // run counts 1.
        QCOMPARE(activeText(),
                 "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">" + NL +
                     "<html xmlns=\"http://www.w3.org/1999/xhtml\">" + NL + "<head>" + NL + "<title></title>" + NL +
                     "</head>" + NL + "<body>" + NL + NL + "</body>" + NL + "</html>");
        // Saver is false after the write, and the text at position 0 has the main window's Color5.
        QVERIFY(!active()->Saver);
        QCOMPARE(CharFormat::color(active()->Text1->formatAt(0)), m_window->Color5);
        // One undo removes the whole skeleton.
        active()->HandleUndo();
        QCOMPARE(activeText(), QString());
    }

    // The skeleton is in place, caret between head and body, before the frame builder
    // shows; the frameset lands there; the skeleton itself is no undo step.
    void frameBuilderWritesIntoTheSkeleton()
    {
        // framesetSkeleton gives the text expected once the frame builder shows. The caret then
        // stands one before framesetCaret's position.
        const QString skeleton = framesetSkeleton();
        const int ran = pickThen<FormWizard>(NewChoice::FrameBuilder, [&](FormWizard &d) {
            QCOMPARE(activeText(), skeleton);
            QCOMPARE(active()->Text1->SelStart(), framesetCaret(skeleton) - 1);
            QVERIFY(active()->Saver);
            QCOMPARE(CharFormat::color(active()->Text1->formatAt(0)), m_window->Color5);
            // Command1 cancels the first wizard, so run counts 2 and the skeleton stays.
            d.Command1->click();
        });
        QCOMPARE(ran, 2);
        QCOMPARE(activeText(), skeleton);

        // Command2 goes on to the FrameWizard. There, 2 typed with Return asks for two rows and
        // Command1 writes the frameset, so run counts 3.
        const int finished = ModalSteps()
                                 .then<NewWizards>([](NewWizards &d) { pickByCaption(d, NewChoice::FrameBuilder); })
                                 .then<FormWizard>([](FormWizard &d) { d.Command2->click(); })
                                 .then<FrameWizard>([](FrameWizard &d) {
                                     QTest::keyClicks(d.Text1, "2");
                                     QTest::keyClick(d.Text1, Qt::Key_Return);
                                     d.Command1->click();
                                 })
                                 .run([this] { openGallery(); });
        QCOMPARE(finished, 3);
        // New 3, since the cancelled run above made New 2.
        QCOMPARE(active()->Caption(), QStringLiteral("New 3"));
        const QString text = activeText();
        const QString head = "<title>Title Goes Here</title>" + NL + "</head>" + NL + NL;
        // Two rows split the height as 50%,50%, placed after the head and before the body.
        QVERIFY2(text.contains(head + "<frameset rows=\"50%,50%\">" + NL), qPrintable(text));
        QVERIFY2(text.contains("</frameset>" + NL + NL + "<body>"), qPrintable(text));
        // The first undo removes the frameset, and a second changes nothing because writing the
        // skeleton made no undo step.
        active()->HandleUndo();
        QCOMPARE(activeText(), skeleton);
        active()->HandleUndo();
        QCOMPARE(activeText(), skeleton);
    }

    // Whatever the wizard, cancelling it keeps the new window it was to write into.
    void cancelledWizardKeepsTheWindow_data()
    {
        // Each row names an item, the object name of the dialog it opens, and the text left after
        // Escape. That text is empty for all but the frame builder, which wrote its skeleton
        // before showing.
        QTest::addColumn<NewChoice>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("text");
        QTest::newRow("quick start") << NewChoice::QuickstartWizard << "frmQuickStart" << "";
        QTest::newRow("resume") << NewChoice::ResumeWizard << "Resumer" << "";
        QTest::newRow("slide show") << NewChoice::SlideShowWizard << "Slideshow" << "";
        QTest::newRow("contents") << NewChoice::TableOfContents << "TOC" << "";
        QTest::newRow("application") << NewChoice::HtmlApplication << "HTA" << "";
        QTest::newRow("style sheet") << NewChoice::ExternalStyleSheet << "CSS" << "";
        QTest::newRow("frame builder") << NewChoice::FrameBuilder << "FormWizard" << framesetSkeleton();
    }
    void cancelledWizardKeepsTheWindow()
    {
        QFETCH(NewChoice, item);
        QFETCH(QString, dialog);
        QFETCH(QString, text);
        QString shown;
        // Taking any QDialog lets one handler serve every wizard, and the object name records
        // which one appeared.
        const int ran = pickThen<QDialog>(item, [&](QDialog &d) {
            shown = d.objectName();
            QCOMPARE(active()->Caption(), QStringLiteral("New 2"));
            QVERIFY(d.isModal());
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(ran, 2);
        QCOMPARE(shown, dialog);
        QCOMPARE(m_window->documents().size(), 2);
        QCOMPARE(active()->Caption(), QStringLiteral("New 2"));
        QCOMPARE(activeText(), text);
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void externalStyleSheetHasNoStyleTags()
    {
        // Opened from the gallery, the CSS dialog shows only its full-sheet picture and starts
        // with the without-style option checked.
        const int ran = pickThen<CSS>(NewChoice::ExternalStyleSheet, [](CSS &d) {
            QVERIFY(d.picFull->isVisibleTo(&d));
            QVERIFY(!d.picInline->isVisibleTo(&d) && !d.picInTag->isVisibleTo(&d));
            QVERIFY(d.optWithoutStyle->isChecked());
            // The third style box, where Return finishes the dialog.
            QLineEdit *edit = d.cboStyle[2]->lineEdit();
            edit->setFocus();
            QTest::keyClicks(edit, "italic");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(ran, 2);
        // A bare body rule with no style tags around it, ending each line with CRLF.
        QCOMPARE(activeText(), QStringLiteral("body {\r\n font-style: italic;\r\n}\r\n\r\n"));
    }

    // An access key scrolls the panel to its field, down to the last section and back up,
    // so nobody types into a field out of sight.
    void resumeAccessKeysShowTheirFields()
    {
        const int ran = pickThen<Resumer>(NewChoice::ResumeWizard, [](Resumer &d) {
            // The panel must be able to scroll for the checks below to mean anything.
            QVERIFY(d.VScroll2->maximum() > 0);
            // Access keys work in the window the program takes for active.
            QTRY_COMPARE(QApplication::activeWindow(), &d);
            // Keys run down to References in the last section, then back up to the address.
            const struct { Qt::Key key; QWidget *field; } jumps[] = {
                {Qt::Key_R, d.txtInfo[6]}, {Qt::Key_N, d.txtName}, {Qt::Key_L, d.txtInfo[4]},
                {Qt::Key_W, d.txtInfo[5]}, {Qt::Key_D, d.txtAddress},
            };
            for (const auto &jump : jumps) {
                // Each key goes to whichever widget holds focus, as a user's would.
                QTest::keyClick(d.focusWidget(), jump.key, Qt::AltModifier);
                QCOMPARE(d.focusWidget(), jump.field);
                // The field's rectangle, mapped into viewport coordinates, must lie wholly inside
                // the viewport.
                const QRect shown(jump.field->mapTo(d.picFrame->viewport(), QPoint(0, 0)), jump.field->size());
                QVERIFY2(d.picFrame->viewport()->rect().contains(shown), qPrintable(jump.field->objectName()));
            }
        });
        QCOMPARE(ran, 2);
    }

    void resumeWizard()
    {
        const int ran = pickThen<Resumer>(NewChoice::ResumeWizard, [](Resumer &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Resume Wizard"));
            QCOMPARE(TagDialog::accessKeyClashes(d), QStringList());
            QCOMPARE(d.lblTitle[6]->text().remove(u'&'), QStringLiteral("References"));
            // The sled is taller than its frame; moving into a lower field scrolls it into view.
            QVERIFY(d.VScroll2->maximum() > 0);
            // The scroll range equals the sled's height less the viewport's, from 0 at the top.
            QCOMPARE(d.VScroll2->maximum(), d.picSled->height() - d.picFrame->viewport()->height());
            QCOMPARE(d.VScroll2->value(), 0);
            QTest::keyClicks(d.txtName, "Ann <Lee>");
            typeLines(d.txtAddress, {"1 Main St", "Springfield"});
            QTest::keyClicks(d.txtPhone, "555");
            QTest::keyClicks(d.txtemail, "ann@example.org");
            QTest::keyClicks(d.txtObjective, "A <good> job");
            // Tab goes from box to box, several lines or one, and scrolls the one it reaches into view.
            d.txtObjective->setFocus();
            // Six Tabs from the objective reach txtInfo[6], and the sled is moved up by exactly
            // the scroll value.
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QCOMPARE(d.focusWidget(), d.txtInfo[6]);
            QVERIFY(d.VScroll2->value() > 0);
            QCOMPARE(d.picSled->y(), -d.VScroll2->value());
            typeLines(d.txtInfo[6], {"Bob", "Carol"});
            // Tab leaves the box for OK; Enter there presses it.
            QTest::keyClick(d.txtInfo[6], Qt::Key_Tab);
            QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("Command2"));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(ran, 2);
        // Name and address come out as typed and the objective escaped. Address and reference
        // lines are joined by <br /> and CRLF, and each section ends with two <br> and an empty
        // line.
        QCOMPARE(activeText(),
                 QStringList({"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">",
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\">", "<head>", "<title>Ann <Lee></title>",
                              "</head>", "<body>", "<font face=\"arial\">", "<font size=\"6\">Ann <Lee></font><br>",
                              "1 Main St<br />", "Springfield<br>", "Phone: 555<br>", "ann@example.org<br>", "<dl>",
                              "<dt><b>Objective</b></dt>", "<dd>A &lt;good&gt; job</dd><br><br>", "",
                              "<dt><b>References</b></dt>", "<dd>Bob<br />", "Carol</dd><br><br>", "", "</dl>",
                              "</font>", "</body>", "</html>"})
                     .join(NL));
        // One undo removes the whole page.
        active()->HandleUndo();
        QCOMPARE(activeText(), QString());
    }

    void slideShowWizard()
    {
        const QString site = m_window->siteFolder();
        // The open dialog answers with one file in the site's pics folder.
        m_prompter->openAnswers << QStringList{site + "/pics/one.gif"};
        const int ran = pickThen<Slideshow>(NewChoice::SlideShowWizard, [this](Slideshow &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Slide Show Wizard"));
            QCOMPARE(TagDialog::accessKeyClashes(d), QStringList());
            // Command1 browses, and only the file name reaches the source box.
            d.Command1->click();
            QCOMPARE(d.txtSRC->text(), QStringLiteral("one.gif"));
            d.Command4->click(); // no caption yet
            QCOMPARE(m_prompter->messages, QStringList{"Both Source and Caption boxes must be filled."});
            QCOMPARE(d.txtSRC->text(), QStringLiteral("one.gif"));
            QTest::keyClicks(d.txtCaption, "First");
            // Command4 adds the pair and empties both boxes.
            d.Command4->click();
            QVERIFY(d.txtSRC->text().isEmpty() && d.txtCaption->text().isEmpty());

            // One slide is not a show.
            d.findChild<QPushButton *>("cmdOK")->click();
            QCOMPARE(m_prompter->messages.last(), QStringLiteral("Two or more list entries must be made."));
            QVERIFY(d.isVisible());

            // Enter in either box adds the pair, as Add Item does, and the wizard stays.
            for (const char *pair : {"two.jpg|Second|caption", "three.bmp|Third|source"}) {
                // Each entry holds source, caption and the box that gets Return.
                const QStringList parts = QString::fromLatin1(pair).split(u'|');
                QTest::keyClicks(d.txtSRC, parts[0]);
                QTest::keyClicks(d.txtCaption, parts[1]);
                QTest::keyClick(parts[2] == "caption" ? d.txtCaption : d.txtSRC, Qt::Key_Return);
                QVERIFY(d.isVisible());
                QVERIFY(d.txtSRC->text().isEmpty() && d.txtCaption->text().isEmpty());
            }
            QCOMPARE(d.List1->count(), 3);
            QCOMPARE(d.List2->item(2)->text(), QStringLiteral("Third"));
            // Still two messages, since the adds by Enter gave none.
            QCOMPARE(m_prompter->messages.size(), 2);
            d.Command5->click(); // nothing selected: nothing removed
            QCOMPARE(d.List1->count(), 3);
            // A caption picked selects its source; removing takes both.
            d.List2->setCurrentRow(1);
            QCOMPARE(d.List1->currentRow(), 1);
            d.Command5->click();
            QCOMPARE(d.List1->count(), 2);
            QCOMPARE(d.List2->count(), 2);
            QCOMPARE(d.List1->item(1)->text(), QStringLiteral("three.bmp"));
            QCOMPARE(d.List2->item(1)->text(), QStringLiteral("Third"));
            // After the removal neither list keeps a selection, and picking a source then selects
            // its caption too.
            QVERIFY(d.List1->selectedItems().isEmpty() && d.List2->selectedItems().isEmpty());
            d.List1->setCurrentRow(0);
            QCOMPARE(d.List2->currentRow(), 0);
            // Return in the list finishes the wizard.
            QTest::keyClick(d.List1, Qt::Key_Return);
        });
        QCOMPARE(ran, 2);
        // The picker was asked once, opening in the site folder with the picture filter.
        QCOMPARE(m_prompter->pickers,
                 QStringList{"open " + site + " Graphic Files (*.gif;*.jpg;*.bmp)|*.gif;*.jpg;*.bmp"});
        const QString text = activeText();
        // two.jpg was removed, so the arrays hold one.gif and three.bmp with their captions.
        QVERIFY(text.contains("<img name=\"PicShow\" src=\"one.gif\"></td>" + NL));
        QVERIFY(text.contains("valign=\"center\">First</td>" + NL));
        QVERIFY(text.contains(NL + "var Slides = new Array (\"one.gif\", \"three.bmp\")" + NL +
                              "var Captions = new Array(\"First\", \"Third\")" + NL));
        QVERIFY(text.contains(NL + " if(CurrentSlide == 1)" + NL));
        QVERIFY(text.endsWith("</script>" + NL + NL + "</body>" + NL + "</html>"));
    }

    void tableOfContentsWizard()
    {
        const int ran = pickThen<TOC>(NewChoice::TableOfContents, [](TOC &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Table of Contents"));
            QCOMPARE(TagDialog::accessKeyClashes(d), QStringList());
            QTest::keyClicks(d.txtHeader, "Pages");
            // Added by the button, by Enter in the address box and by Enter in the title box;
            // the wizard stays open.
            const char *const pages[][2] = {{"Home", "index.htm"}, {"Drop", "drop.htm"}, {"", ""}};
            // The third page is empty in both boxes and is still added.
            for (const auto &page : pages) {
                QTest::keyClicks(d.txtTitle, QString::fromLatin1(page[0]));
                QTest::keyClicks(d.txtURL, QString::fromLatin1(page[1]));
                // Entry 0 goes in by the Add button, entry 1 by Return in the address box and
                // entry 2 by Return in the title box.
                if (&page == &pages[0])
                    d.cmdAdd->click();
                else
                    QTest::keyClick(&page == &pages[1] ? d.txtURL : d.txtTitle, Qt::Key_Return);
                QVERIFY(d.isVisible());
                QVERIFY(d.txtTitle->text().isEmpty() && d.txtURL->text().isEmpty());
            }
            QCOMPARE(d.List2->item(1)->text(), QStringLiteral("drop.htm"));
            d.cmdRemove->click(); // nothing selected
            QCOMPARE(d.List1->count(), 3);
            // Selecting a title selects its address. Removing row 1 takes Drop and drop.htm, which
            // moves the empty page to row 1.
            d.List1->setCurrentRow(1);
            QCOMPARE(d.List2->currentRow(), 1);
            d.cmdRemove->click();
            QCOMPARE(d.List2->count(), 2);
            QCOMPARE(d.List2->item(1)->text(), QString());
            // Return in the header box finishes the wizard.
            QTest::keyClick(d.txtHeader, Qt::Key_Return);
        });
        QCOMPARE(ran, 2);
        // The header becomes an h3, followed by one list item per page, the empty one with an
        // empty link.
        QCOMPARE(activeText(),
                 QStringList({"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">",
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\">", "<head>",
                              "<title>Table of Contents</title>", "</head>", "<body>", "<h1>Table of Contents</h1>",
                              "<hr />", "<h3>Pages</h3>", "<ul>", "<li><a href=\"index.htm\">Home</a></li>",
                              "<li><a href=\"\"></a></li>", "</ul>", "<hr />", "</body>", "</html>"})
                     .join(NL));
    }

    void htmlApplicationWizard()
    {
        const QString site = m_window->siteFolder();
        // An icon outside the site folder, kept as its full path.
        m_prompter->openAnswers << QStringList{"/icons/app.ico"};
        const int ran = pickThen<HTA>(NewChoice::HtmlApplication, [](HTA &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("New HTML Application"));
            QCOMPARE(TagDialog::accessKeyClashes(d), QStringList());
            // Defaults: thin border among four choices, normal border style and normal state.
            QCOMPARE(d.cboBorder->currentText(), QStringLiteral("thin"));
            QCOMPARE(d.cboBorder->count(), 4);
            QCOMPARE(d.cboBorderStyle->currentText(), QStringLiteral("normal"));
            QCOMPARE(d.cboState->currentText(), QStringLiteral("normal"));
            // Every check box starts checked.
            for (QCheckBox *box : d.findChildren<QCheckBox *>())
                QVERIFY(box->isChecked());
            QTest::keyClicks(d.txtName, "Tool");
            QTest::keyClicks(d.txtVersion, "2");
            d.Command3->click();
            QCOMPARE(d.txtIcon->text(), QStringLiteral("/icons/app.ico")); // the full path
            retype(d.cboBorder, "none");
            retype(d.cboBorderStyle, "Raised"); // typed, kept as typed
            // A cleared window state adds no attribute for it to the tag.
            d.cboState->lineEdit()->clear();
            // Unchecking these gives minimizebutton and sysmenu "no", while the other options stay
            // "yes".
            d.chkMinimize->click();
            d.chksysmenu->click();
            // Return in the name box finishes the wizard.
            QTest::keyClick(d.txtName, Qt::Key_Return);
        });
        QCOMPARE(ran, 2);
        // The icon picker opened in the site folder with the icon filter.
        QCOMPARE(m_prompter->pickers, QStringList{"open " + site + " (Icon Files) *.ico|*.ico"});
        QCOMPARE(activeText(),
                 QStringList({"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">",
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\">", "<head>", "<title>Tool</title>",
                              "<HTA:APPLICATION ID=oHTA applicationname=\"Tool\" version=\"2\" border=\"none\" "
                              "borderstyle=\"Raised\" icon=\"/icons/app.ico\" caption=\"yes\" maximizebutton=\"yes\" "
                              "minimizebutton=\"no\" showintaskbar=\"yes\" singleinstance=\"yes\" sysmenu=\"no\">",
                              "</head>", "<body>", "", "", "</body>", "</html>"})
                     .join(NL));
    }

    void quickStartWritesIntoTheNewDocument()
    {
        const int ran = pickThen<frmQuickStart>(NewChoice::QuickstartWizard, [](frmQuickStart &d) {
            QTest::keyClicks(d.Text1, "Start");
            QTest::keyClick(d.Text1, Qt::Key_Return);
        });
        QCOMPARE(ran, 2);
        // New 1 stays empty, and the page with the typed title goes to the new active window.
        QCOMPARE(m_window->documents().first()->Text1->Text(), QString());
        QVERIFY(activeText().contains(NL + "<title>Start</title>" + NL));
    }
};

QTEST_MAIN(TstNewGallery)
#include "tst_newgallery.moc"
