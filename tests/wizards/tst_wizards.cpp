/*
 * Drives both wizards inside the running main window: init starts the window and cleanup stops it,
 * so each slot begins with a fresh window, pane and prompter. Each slot triggers a Tools menu
 * action and gives ModalSteps one lambda per modal dialog, in the order the dialogs appear; run
 * returns how many of those lambdas ran. The lambdas type and click as a user would, and
 * m_prompter hands out queued file and colour answers while it records each picker, colour start,
 * message and title. After the dialogs close, the slot checks the pane text and, in some cases,
 * that one undo removes the insertion.
 */
#include "support/accesskeys.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"
#include "textengine/qcolorvalue.h"
#include "wizards/formwizard.h"
#include "wizards/framegroupgrid.h"
#include "wizards/framewizard.h"
#include "wizards/frmquickstart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Inserted text uses CRLF line ends, like the markup tests.
const QString NL = QStringLiteral("\r\n");
const QString HtmlTag = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");

// Replaces the whole text through key events (select all, Backspace, then typing), so the edit's
// handlers run as they would for a user.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void pressFrame(FrameGroupGrid *grid, int position)
{
    // A grid shows its frames either down one column, when every frame has its own row, or along
    // row 0, and the index is chosen to match; for a one-frame grid both give cell (0,0). The
    // click goes to the cell's centre on the viewport, which receives an item view's mouse events.
    const QModelIndex cell = grid->frameCount() == grid->rowCount() && grid->columnCount() == 1
                                 ? grid->model()->index(position, 0)
                                 : grid->model()->index(0, position);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

QString frame(const QString &name, const QString &source = {})
{
    // The same default frame line as in the markup test, plus an optional src.
    return "<frame src=\"" + source + "\" name=\"" + name + "\" frameborder=\"0\" scrolling=\"no\" noresize=\"noresize\">";
}

} // namespace

// The quick start page wizard and the frame builder, opened from the Tools menu of the
// running program and filled in as a user does.
class TstWizards : public QObject, MainWindowCases
{
    Q_OBJECT

    void trigger(MenuName item)
    {
        // QVERIFY returns from this void method on failure, so a missing, hidden or disabled
        // action fails the test instead of being triggered.
        QAction *action = m_window->menus().action(item);
        QVERIFY(action && action->isVisible() && action->isEnabled());
        action->trigger();
    }
    std::function<void()> opener(MenuName item)
    {
        // The closure is handed to ModalSteps::run as the step that opens the first dialog.
        return [this, item] { trigger(item); };
    }

private slots:
    // Each slot gets its own window, so pane text, undo history and prompter queues don't carry
    // over from one slot to the next.
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void quickStartUntouched()
    {
        const int ran = ModalSteps().then<frmQuickStart>([](frmQuickStart &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral(" QuickStart"));
            // Dependent controls start hidden until their boxes are ticked: the style sheet box
            // and button, the url box and the transition list. The watermark box stays disabled
            // until a background is typed.
            QVERIFY(d.txtStyleSheet->isHidden() && d.cmdStyleSheet->isHidden());
            QVERIFY(d.txtNewURL->isHidden() && d.Combo12->isHidden());
            QVERIFY(!d.Check1->isEnabled());
            QCOMPARE(d.txtSeconds->text(), QStringLiteral("0"));
            QCOMPARE(d.Combo12->currentText(), QStringLiteral("Box in "));
            // No access key may be used twice among the dialog's controls.
            QVERIFY(repeatedAccessKeys(accessKeys(d)).isEmpty());
            // Return in the title box accepts the dialog with every field at its default.
            QTest::keyClick(d.Text1, Qt::Key_Return);
        }).run(opener("mnuQuickstartItem"));
        QCOMPARE(ran, 1);
        QCOMPARE(m_pane->Text(), "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                 "\"DTD/xhtml1-transitional.dtd\">" + NL + HtmlTag + NL + "<head>" + NL +
                                     "<title></title>" + NL + "</head>" + NL + "<body>" + NL + NL + NL + "</body>" +
                                     NL + "</html>");
        // The insertion leaves the form's Saver unset, and a single undo removes the whole page.
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QString());
    }

    void quickStartFromEveryPage()
    {
        const QString site = m_window->siteFolder();
        // One file answer and three colour answers are queued; the empty middle colour answer
        // stands for a cancelled colour dialog.
        m_prompter->openAnswers << QStringList{"/elsewhere/site.css"};
        m_prompter->colorAnswers << 255u << std::optional<ColorValue>() << 0x00FF00u;
        const int ran = ModalSteps().then<frmQuickStart>([&](frmQuickStart &d) {
            QTest::keyClicks(d.Text1, "Home <b>");
            // Margin 10 becomes leftmargin="10", and index 0 of Combo7 selects the HTML 4.0
            // document type in the expected first line.
            retype(d.Text2, "10");
            d.Combo7->setCurrentIndex(0);
            d.chkStyleSheet->click();
            QVERIFY(!d.txtStyleSheet->isHidden() && !d.cmdStyleSheet->isHidden());
            // The chosen path lies outside the site folder, yet only the file name site.css lands
            // in the box and in the link.
            d.cmdStyleSheet->click();
            QCOMPARE(d.txtStyleSheet->text(), QStringLiteral("site.css"));

            d.TabStrip1->setCurrentIndex(2);
            QTest::keyClicks(d.txtKeyWords, "a,b");
            retype(d.txtSeconds, "5");
            d.Check2->click();
            QVERIFY(d.txtNewURL->isVisible());
            QTest::keyClicks(d.txtNewURL, "next.htm");
            d.Check3->click();
            QVERIFY(d.Combo12->isVisible());

            d.TabStrip1->setCurrentIndex(3);
            QTest::keyClicks(d.txtTVLogo, "logo.gif");
            d.Command10->click(); // cancelled: the box keeps its text
            // The cancelled instructions picker still shows up in the pickers log, and the page
            // gets no instructions attribute.
            QVERIFY(d.txtTVInstruct->text().isEmpty());

            d.TabStrip1->setCurrentIndex(1);
            // A pick from the list colours the sample; the name goes into the page.
            d.Combo2->setFocus();
            // Nine Down presses land on NAVY; a pick from the list sets the link colour and paints
            // Label10 with it.
            for (int i = 0; i < 9; ++i)
                QTest::keyClick(d.Combo2, Qt::Key_Down);
            QCOMPARE(d.Combo2->currentText(), QStringLiteral("NAVY"));
            QCOMPARE(d.Label10->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
            // The first colour answer, 255, shows as #FF0000, paints Picture1 red and becomes
            // bgcolor.
            d.Command6->click();
            QCOMPARE(d.Combo4->currentText(), QStringLiteral("#FF0000"));
            QCOMPARE(d.Picture1->palette().color(QPalette::Window), QColor(Qt::red));
            const QColor textSample = d.Label9->palette().color(QPalette::WindowText);
            d.Command3->click(); // cancelled
            QVERIFY(d.Combo1->currentText().isEmpty());
            QCOMPARE(d.Label9->palette().color(QPalette::WindowText), textSample);
            // The third answer, 0x00FF00, shows as #00FF00 and becomes alink.
            d.Command7->click();
            QCOMPARE(d.Combo5->currentText(), QStringLiteral("#00FF00"));
            QCOMPARE(d.Label13->palette().color(QPalette::WindowText), QColor(Qt::green));

            // The watermark needs a background image: ticked, then the image taken away.
            QTest::keyClicks(d.Text4, "bg.gif");
            QVERIFY(d.Check1->isEnabled());
            d.Check1->click();
            // Clearing the background disables the watermark box but leaves it ticked; the page
            // then gets neither background nor bgproperties.
            d.Text4->clear();
            QVERIFY(!d.Check1->isEnabled() && d.Check1->isChecked());

            // A typed colour stays as typed, Enter included, and does not touch the preview.
            d.Combo1->setFocus();
            // red is typed, not picked, so it is written as text="red"; colorNamePreview has no
            // value for lower case.
            QTest::keyClicks(d.Combo1, "red");
            // The same Return also accepts the whole dialog.
            QTest::keyClick(d.Combo1, Qt::Key_Return);
        }).run(opener("mnuQuickstartItem"));
        QCOMPARE(ran, 1);
        // Pickers are logged in order: two file pickers with the site folder and their filters,
        // then one entry per colour dialog, the cancelled one included. Colour dialogs open at 0,
        // then at 255 after the first pick, and at 255 again because the cancelled second dialog
        // picked nothing.
        QCOMPARE(m_prompter->pickers,
                 QStringList({"open " + site + " Style Sheet Files (*.CSS)|*.CSS",
                              "open " + site + " HTML Documents (*.htm;*.html)|*.htm;*.html", "color", "color", "color"}));
        // Each colour dialog opens on the colour last picked in this dialog.
        QCOMPARE(m_prompter->colorStarts, QList<ColorValue>({0u, 255u, 255u}));
        // The ticked boxes add the refresh url and the default Box in transition, which as index 1
        // writes Transition=0.
        QCOMPARE(m_pane->Text(),
                 "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"> " + NL + HtmlTag + NL + "<head>" + NL +
                     "<title>Home <b></title>" + NL + "<meta http-equiv=\"Keywords\" content=\"a,b\" />" + NL +
                     "<meta http-equiv=\"Page-Enter\" content=\"RevealTrans(Duration=4,Transition=0)\" />" + NL +
                     "<meta http-equiv=\"refresh\" content=\"5 ;url=next.htm\">" + NL +
                     "<link rel=\"stylesheet\" href=\"site.css\" />" + NL + "</head>" + NL +
                     "<body leftmargin=\"10\" text=\"red\" link=\"NAVY\" alink=\"#00FF00\" bgcolor=\"#FF0000\" "
                     "logo=\"logo.gif\">" +
                     NL + NL + NL + "</body>" + NL + "</html>");
    }

    void quickStartCancelled()
    {
        // Text is set first to show that a rejected dialog inserts nothing.
        m_pane->setText("keep");
        const int ran = ModalSteps().then<frmQuickStart>([](frmQuickStart &d) {
            QTest::keyClicks(d.Text1, "ignored");
            // Escape rejects the dialog, so the typed title is dropped.
            QTest::keyClick(&d, Qt::Key_Escape);
        }).run(opener("mnuQuickstartItem"));
        QCOMPARE(ran, 1);
        QCOMPARE(m_pane->Text(), QStringLiteral("keep"));
    }

    // Columns first, two columns, "+" under the first, nothing else edited.
    void frameBuilderColumnsFirst()
    {
        const int ran = ModalSteps()
                            .then<FormWizard>([](FormWizard &d) {
                                QCOMPARE(d.windowTitle(), QStringLiteral("Frame Builder"));
                                // The chooser starts on rows; optColumns switches it to columns
                                // first, and Return accepts.
                                QVERIFY(d.optRows->isChecked());
                                QVERIFY(repeatedAccessKeys(accessKeys(d)).isEmpty());
                                d.optColumns->click();
                                QTest::keyClick(d.optColumns, Qt::Key_Return);
                            })
                            .then<FrameWizard>([this](FrameWizard &d) {
                                // The columns-first wizard is named FormWizard2 and its button
                                // reads Next, while the rows-first one below is FormWizard3 with
                                // &Next.
                                QCOMPARE(d.objectName(), QStringLiteral("FormWizard2"));
                                QCOMPARE(d.windowTitle(), QStringLiteral("Frame Wizard"));
                                QCOMPARE(d.Command1->text(), QStringLiteral("Next"));
                                QVERIFY(repeatedAccessKeys(accessKeys(d)).isEmpty());
                                // The wizard's modality blocks the main window; it is not disabled.
                                QVERIFY(m_window->isEnabled());
                                // A count of 2 moves on to the second step. There the button reads
                                // Finish, and only the first two group grids are shown, labelled
                                // by column.
                                QTest::keyClicks(d.Text1, "2");
                                QTest::keyClick(d.Text1, Qt::Key_Return);
                                QVERIFY(!d.onFirstStep());
                                QCOMPARE(d.Command1->text(), QStringLiteral("Finish"));
                                QVERIFY(d.Row1[1]->isVisible() && !d.Row1[2]->isVisible());
                                QCOMPARE(d.LabelRow[1]->text(), QStringLiteral("Column 2"));
                                // cndPlus_0 adds a frame to the first column's grid, which gives
                                // the nested 50%,50% rows in the output.
                                child<QPushButton>(d, "cndPlus_0")->click();
                                QCOMPARE(d.Row1[0]->frameCount(), 2);
                                // Finish inserts the markup without showing any message.
                                d.Command1->click();
                            })
                            .run(opener("mnuFrameBuilderItem"));
        QCOMPARE(ran, 2);
        QVERIFY(m_prompter->messages.isEmpty());
        QCOMPARE(m_pane->Text(), "<frameset cols=\"50%,50%\">" + NL + "<frameset rows=\"50%,50%\">" + NL +
                                     frame("Col1Row1") + NL + frame("Col1Row2") + NL + "</frameset>" + NL +
                                     frame("Col2Row1") + NL + "</frameset>");
        // One undo removes the frameset again.
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QString());
    }

    // Rows first: the count checked, frames picked and edited, "+" and "-" at their ends.
    void frameBuilderRowsFirst()
    {
        const QString site = m_window->siteFolder();
        // The file answer lies outside the site folder; only menu.htm is kept as the source.
        m_prompter->openAnswers << QStringList{"/elsewhere/menu.htm"};
        const int ran = ModalSteps()
                            .then<FormWizard>([](FormWizard &d) { d.Command2->click(); })
                            .then<FrameWizard>([this](FrameWizard &d) {
                                QCOMPARE(d.objectName(), QStringLiteral("FormWizard3"));
                                QCOMPARE(d.Command1->text(), QStringLiteral("&Next"));
                                // Each refused count shows Invalid Value with an empty title,
                                // keeps the typed text and stays on the first step;
                                // frameGroupCount refuses the same inputs.
                                for (const char *bad : {"2.5", "", "x3", "0", "5"}) {
                                    retype(d.Text1, QString::fromLatin1(bad));
                                    QTest::keyClick(d.Text1, Qt::Key_Return);
                                    QVERIFY(d.onFirstStep());
                                    QCOMPARE(d.Text1->text(), QString::fromLatin1(bad));
                                }
                                QCOMPARE(m_prompter->messages, QStringList(5, "Invalid Value"));
                                QCOMPARE(m_prompter->titles, QStringList(5, QString()));
                                // 3abc is read as 3, so three row grids appear; the frame panel
                                // stays hidden until a frame is picked.
                                retype(d.Text1, "3abc");
                                QTest::keyClick(d.Text1, Qt::Key_Return);
                                QVERIFY(!d.onFirstStep());
                                QCOMPARE(d.LabelRow[2]->text(), QStringLiteral("Row 3"));
                                QVERIFY(d.Row1[2]->isVisible() && !d.Row1[3]->isVisible());
                                QVERIFY(!d.picControl->isVisible());

                                // Picking the first frame of row 2 fills the panel: the default
                                // name Row2Col1, a height of 33% from the three-way split, a width
                                // of 100% for the row's only frame, and focus on the name.
                                pressFrame(d.Row1[1], 0);
                                QVERIFY(d.picControl->isVisible());
                                QCOMPARE(d.txtName->text(), QStringLiteral("Row2Col1"));
                                QCOMPARE(d.txtHeight->text(), QStringLiteral("33%"));
                                QCOMPARE(d.txtWidth->text(), QStringLiteral("100%"));
                                QCOMPARE(d.focusWidget(), d.txtName);
                                retype(d.txtName, "menu");
                                retype(d.txtHeight, "20%");
                                // Command3 opens the source file picker with the site folder and
                                // an empty filter.
                                child<QPushButton>(d, "Command3")->click();
                                QCOMPARE(d.txtSource->text(), QStringLiteral("menu.htm"));

                                // A plus click on row 2 hides the panel and splits the row's width
                                // to 50% each.
                                child<QPushButton>(d, "cmdPlus_1")->click();
                                QVERIFY(!d.picControl->isVisible());
                                pressFrame(d.Row1[1], 1);
                                // The row's typed height is kept; the box last used has the keyboard.
                                QCOMPARE(d.txtHeight->text(), QStringLiteral("20%"));
                                QCOMPARE(d.txtWidth->text(), QStringLiteral("50%"));
                                QCOMPARE(d.txtName->text(), QStringLiteral("Row2Col2"));
                                QCOMPARE(d.focusWidget(), d.txtHeight);
                                // These clicks turn scrolling and border on and resizing off,
                                // giving frameborder="1", scrolling="yes" and no noresize for
                                // Row2Col2.
                                d.chkScrollbars->click();
                                d.chkBorder->click();
                                d.chkResize->click();

                                // Three plus clicks take row 3 from one frame to the limit of
                                // four.
                                for (int i = 0; i < 3; ++i)
                                    child<QPushButton>(d, "cmdPlus_2")->click();
                                pressFrame(d.Row1[2], 3);
                                QCOMPARE(d.txtName->text(), QStringLiteral("Row3Col4"));
                                child<QPushButton>(d, "cmdPlus_2")->click(); // full: nothing changes
                                QVERIFY(d.picControl->isVisible());
                                QCOMPARE(d.Row1[2]->frameCount(), 4);
                                child<QPushButton>(d, "cmdMinus_0")->click(); // one frame: only hides the panel
                                QVERIFY(!d.picControl->isVisible());
                                QCOMPARE(d.Row1[0]->frameCount(), 1);
                                // Space picks the current frame from the keyboard; Enter finishes.
                                d.Row1[0]->setFocus();
                                d.Row1[0]->setCurrentCell(0, 0);
                                QTest::keyClick(d.Row1[0], Qt::Key_Space);
                                QVERIFY(d.picControl->isVisible());
                                QCOMPARE(d.txtName->text(), QStringLiteral("Row1Col1"));
                                // Return on the grid finishes the wizard.
                                QTest::keyClick(d.Row1[0], Qt::Key_Return);
                            })
                            .run(opener("mnuFrameBuilderItem"));
        QCOMPARE(ran, 2);
        // Only the source picker ran, with an empty filter.
        QCOMPARE(m_prompter->pickers, QStringList{"open " + site + " "});
        QString fourColumns = "<frameset cols=\"25%,25%,25%,25%\">" + NL;
        for (int p = 1; p <= 4; ++p)
            fourColumns += frame(QStringLiteral("Row3Col%1").arg(p)) + NL;
        // Row 2 takes the typed 20% while rows 1 and 3 keep 33%. Row 2 nests two columns, and row
        // 3 holds the four equal columns built above.
        QCOMPARE(m_pane->Text(), "<frameset rows=\"33%,20%,33%\">" + NL + frame("Row1Col1") + NL +
                                     "<frameset cols=\"50%,50%\">" + NL + frame("menu", "menu.htm") + NL +
                                     "<frame src=\"\" name=\"Row2Col2\" frameborder=\"1\" scrolling=\"yes\">" + NL +
                                     "</frameset>" + NL + fourColumns + "</frameset>" + NL + "</frameset>");
    }

    void frameBuilderCancelled()
    {
        // Both cancel paths must leave this text as it is.
        m_pane->setText("keep");
        // Cancel in the chooser: no wizard follows.
        QCOMPARE(ModalSteps()
                     .then<FormWizard>([](FormWizard &d) { d.Command1->click(); })
                     .then<FrameWizard>([](FrameWizard &) { QFAIL("the wizard opened"); })
                     .run(opener("mnuFrameBuilderItem")),
                 1);
        // Escape in the wizard's second step.
        QCOMPARE(ModalSteps()
                     .then<FormWizard>([](FormWizard &d) { d.Command2->click(); })
                     .then<FrameWizard>([](FrameWizard &d) {
                         // A valid count reaches the second step, where Escape rejects the wizard;
                         // run still counts both steps.
                         QTest::keyClicks(d.Text1, "1");
                         QTest::keyClick(d.Text1, Qt::Key_Return);
                         QVERIFY(!d.onFirstStep());
                         QTest::keyClick(&d, Qt::Key_Escape);
                     })
                     .run(opener("mnuFrameBuilderItem")),
                 2);
        QCOMPARE(m_pane->Text(), QStringLiteral("keep"));
        // After both cancels the main window is still enabled.
        QVERIFY(m_window->isEnabled());
    }
};

// The wizards need a full QApplication, so QTEST_MAIN is used here.
QTEST_MAIN(TstWizards)
#include "tst_wizards.moc"
