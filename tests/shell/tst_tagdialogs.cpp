#include "support/accesskeys.h"
#include "support/modaldialog.h"
#include "support/runningmainwindow.h"

#include "dialogs/asp.h"
#include "dialogs/fontbrowser.h"
#include "dialogs/frmfonts.h"
#include "dialogs/frmforms.h"
#include "dialogs/frmiframe.h"
#include "dialogs/frmmarquees.h"
#include "dialogs/frmsearchengines.h"
#include "dialogs/inscript.h"
#include "editor/documentwindow.h"
#include "platform/richtextpane.h"
#include "shell/mdiform1.h"
#include "shell/tagdialogcommands.h"
#include "site/sitepane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

const QString NL = QStringLiteral("\r\n");

// Like withModalDialog, for openers that are not menu items.
template <class Dialog>
bool withModal(const std::function<void()> &open, const std::function<void(Dialog &)> &work)
{
    bool ran = false;
    QTimer::singleShot(0, qApp, [&] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            work(*dialog);
            ran = true;
        }
        if (QWidget *left = QApplication::activeModalWidget())
            left->close();
    });
    open();
    return ran && !QApplication::activeModalWidget();
}

template <class T>
T *child(QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Types into a combo the way a user does and leaves it with Tab.
void typeInto(QComboBox *combo, const QString &text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, text);
    QTest::keyClick(combo, Qt::Key_Tab);
}

} // namespace

// The tag dialogs opened as a user opens them, filled from the keyboard, inserting into the
// running program's document.
class TstTagDialogs : public QObject
{
    Q_OBJECT

    TestSettings m_settings;
    std::unique_ptr<RunningMainWindow> m_running;
    MDIform1 *m_window = nullptr;
    RichTextPane *m_pane = nullptr;
    ScriptedPrompter *m_prompter = nullptr;

    QAction *item(const char *name) const { return m_window->menus().action(QString::fromLatin1(name)); }

    void selectWord(const QString &text, const QString &word)
    {
        m_pane->setText(text);
        m_pane->setSelStart(int(text.indexOf(word)));
        m_pane->setSelLength(int(word.size()));
        m_window->ActiveForm()->Saver = true;
    }

private slots:
    void init()
    {
        m_running = std::make_unique<RunningMainWindow>();
        m_window = m_running->window.get();
        m_pane = m_running->pane();
        m_prompter = m_running->prompter.get();
        m_window->List6 = {"Serif", "Monospace"};
    }
    void cleanup() { m_running.reset(); }

    void fontWrapsTheSelection()
    {
        selectWord("<p>Go Home now</p>", "Home");
        QVERIFY(withModalDialog<frmFonts>(item("mnuFontItem"), [](frmFonts &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Font Wizard"));
            QCOMPARE(d.Combo2->count(), 2);
            QCOMPARE(d.Combo3->itemText(0), QStringLiteral("AQUA"));
            // Typed text stays as typed, even where a listed item matches it but for case.
            typeInto(d.Combo2, "serif");
            typeInto(d.Combo4, "Mono");
            d.Combo1->setFocus();
            QTest::keyClick(d.Combo1, Qt::Key_3);
            QCOMPARE(d.Combo1->currentText(), QStringLiteral("3"));
            QTest::keyClick(d.Combo1, Qt::Key_Return);
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>Go <font face=\"serif,Mono\" size=\"3\">Home</font> now</p>"));
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("<p>Go Home now</p>"));
    }

    void marqueeFromTheSelection()
    {
        selectWord("x News y", "News");
        m_prompter->colorAnswers.enqueue(255);
        QVERIFY(withModalDialog<frmMarquees>(item("mnuMarqueeItem"), [](frmMarquees &d) {
            QCOMPARE(d.Text1->text(), QStringLiteral("News"));
            QCOMPARE(d.cboFontFace->count(), 2);
            d.Command4->click();
            QCOMPARE(d.Combo8->currentText(), QStringLiteral("#FF0000"));
            d.TabStrip1->setCurrentIndex(1);
            typeInto(d.Combo2, "slide");
            QVERIFY(!d.Text1->isVisible());
            QTest::keyClick(d.Combo4, Qt::Key_Return);
        }));
        QCOMPARE(m_pane->Text(), "x <!--Begin Marquee-->" + NL + "<span style=\" color: #FF0000;\">" + NL +
                                     "<marquee behavior=\"slide\" direction=\"LEFT\">News</marquee>" + NL + "</span>" +
                                     NL + "<!--End Marquee--> y");
    }

    // Each dialog opened from its Tools item, untouched but for a few fields, and its OK.
    void toolsItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rule") << "mnuHRule" << "Horizontal Rule" << "cmdOK" << R"(<hr size="4" width="100%" />)";
        QTest::newRow("applet") << "mnuJavaItem" << "Java Applet" << "Command1"
                                << R"(<applet name="" codebase="" code="" width="100" height="100" hspace="100" vspace="100"></applet>)";
        QTest::newRow("floating frame") << "mnuFloatingFrameItem" << "Floating Frame" << "Command2"
                                        << R"(<IFRAME align="TOP" frameborder="0" scrolling="no"></iframe>)";
        QTest::newRow("form") << "mnuFormWItem" << "Form Builder" << "Command1"
                              << "<!-- Begin Form -->" + NL + "<form>" + NL + NL + NL + "</form>" + NL +
                                     "<!-- Form End -->";
        QTest::newRow("search form, nothing picked") << "mnuSearchEnginesItem" << "Insert Internet Searches"
                                                     << "Command2" << "keep";
        QTest::newRow("script tag") << "mnuScriptsItem" << "Insert Script" << "Command1"
                                    << "<script language=\"Javascript\">" + NL + "<!--" + NL + "// <![CDATA[" + NL +
                                           NL + NL + "// ]]>" + NL + "// -->" + NL + "</script>";
    }
    void toolsItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, ok);
        selectWord("keep", "keep");
        QAction *opener = m_window->menus().action(item);
        QVERIFY(opener->isVisible() && opener->isEnabled());
        QVERIFY(withModalDialog<TagDialog>(opener, [&](TagDialog &d) {
            QCOMPARE(d.windowTitle(), caption);
            d.findChild<QPushButton *>(ok)->click();
        }));
        QTEST(m_pane->Text(), "expected");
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
        QVERIFY(withModalDialog<TagDialog>(m_window->menus().action(item), [&](TagDialog &d) { keys = accessKeys(d); }));
        QVERIFY2(repeatedAccessKeys(keys).isEmpty(), qPrintable(keys));
    }

    void floatingFrameFindsItsPage()
    {
        m_pane->setText(QString());
        m_prompter->openAnswers.enqueue({"/somewhere/inner.htm"});
        QVERIFY(withModalDialog<frmIFrame>(item("mnuFloatingFrameItem"), [](frmIFrame &d) {
            d.Command3->click();
            QCOMPARE(d.Text2->text(), QStringLiteral("inner.htm"));
            d.Command3->click(); // cancelled: the page stays
            QCOMPARE(d.Text2->text(), QStringLiteral("inner.htm"));
            d.Check1->setChecked(true);
            d.Check2->setChecked(true);
            d.findChild<QPushButton *>("Command2")->click();
        }));
        QCOMPARE(m_pane->Text(),
                 QStringLiteral("<IFRAME align=\"TOP\" src=\"inner.htm\" frameborder=\"1\" scrolling=\"yes\"></iframe>"));
        QCOMPARE(m_prompter->pickers.size(), 2);
    }

    void formForMail()
    {
        m_pane->setText(QString());
        m_prompter->inputs.enqueue(QString());
        m_prompter->inputs.enqueue(QStringLiteral("me@example.org"));
        QVERIFY(withModalDialog<frmForms>(item("mnuFormWItem"), [](frmForms &d) {
            d.Command3->click(); // an empty answer changes nothing
            QCOMPARE(d.Text1->text(), QString());
            d.Command3->click();
            QCOMPARE(d.Text1->text(), QStringLiteral("mailto:me@example.org?subject=Posted Data"));
            QCOMPARE(d.Combo3->currentText(), QStringLiteral("POST"));
            QCOMPARE(d.Combo2->currentText(), QStringLiteral("multipart/form-data"));
            QCOMPARE(d.txtName->text(), QStringLiteral("MailForm"));
            d.findChild<QPushButton *>("Command1")->click();
        }));
        QVERIFY(m_pane->Text().contains(R"(<form name="MailForm" action="mailto:me@example.org?subject=Posted Data" )"
                                        R"(method="POST" enctype="multipart/form-data">)"));
        QCOMPARE(m_prompter->messages, QStringList(2, "Enter E-mail address"));
    }

    void searchFormByDoubleClick()
    {
        m_pane->setText(QString());
        QVERIFY(withModalDialog<frmSearchEngines>(item("mnuSearchEnginesItem"), [](frmSearchEngines &d) {
            QListWidgetItem *yahoo = d.List1->findItems("Yahoo", Qt::MatchExactly).first();
            const QRect rect = d.List1->visualItemRect(yahoo);
            QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(d.List1->viewport(), Qt::LeftButton, {}, rect.center());
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(m_pane->Text(), R"(<form action="https://search.yahoo.com/bin/search">)" + NL +
                                     R"(<input size="30" name="p" /><input type="submit" value="Yahoo" />)" + NL +
                                     "</form>" + NL);
    }

    void aspButtonsNeedAPick()
    {
        m_pane->setText(QString());
        QVERIFY(withModalDialog<ASP>(item("mnuASPItem"), [](ASP &d) {
            d.Command1->click();
            d.Command2->click();
            QCOMPARE(QApplication::activeModalWidget(), &d);
            d.Combo2->setCurrentIndex(d.Combo2->findText("End If"));
            d.Combo1->setCurrentIndex(d.Combo1->findText("QUERY_STRING"));
            d.Command2->click();
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("<% End If %>"));
        QVERIFY(withModalDialog<ASP>(item("mnuASPItem"), [](ASP &d) {
            d.Combo1->setCurrentIndex(d.Combo1->findText("QUERY_STRING"));
            d.Command1->click();
        }));
        QCOMPARE(m_pane->Text(),
                 QStringLiteral("<% End If %><%= Server.HTMLEncode(Request.ServerVariables(\"QUERY_STRING\")) %>"));
    }

    void inTagScriptAtTheCaret()
    {
        m_pane->setText("<a href=\"x\">y</a>");
        m_pane->setSelStart(2);
        m_window->ActiveForm()->Saver = true;
        QVERIFY(withModalDialog<InScript>(item("mnuIntagItem"), [this](InScript &d) {
            QTest::keyClick(&d, Qt::Key_Return);
            QCOMPARE(m_prompter->messages, QStringList{"Please fill out both the Event box and the Code box."});
            QCOMPARE(QApplication::activeModalWidget(), &d);
            typeInto(d.cboEvent, "onclick");
            d.txtString->setFocus();
            QTest::keyClicks(d.txtString, "go()");
            QTest::keyClick(d.txtString, Qt::Key_Return);
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("<a language=\"Javascript\" onclick=\"go()\" href=\"x\">y</a>"));
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("<a href=\"x\">y</a>"));
    }

    void fontBrowserWritesTheSelection()
    {
        selectWord("font-family: X;", "X");
        QPushButton *aa = m_window->Picture11->command93(3);
        QVERIFY(withModal<FontBrowser>([aa] { aa->click(); }, [](FontBrowser &b) {
            QCOMPARE(b.windowTitle(), QStringLiteral(" Font Browser"));
            QCOMPARE(b.Grid1->rowCount(), 2);
            QCOMPARE(b.Grid1->item(1, 0)->font().family(), QStringLiteral("Monospace"));
            const QRect cell = b.Grid1->visualItemRect(b.Grid1->item(1, 0));
            QTest::mouseClick(b.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(b.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(!b.isVisible());
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("font-family: Monospace;"));
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QStringLiteral("font-family: X;"));

        // From the keyboard: Enter on a name.
        selectWord("font-family: X;", "X");
        QVERIFY(withModal<FontBrowser>([this] { showFontBrowser(*m_window); }, [](FontBrowser &b) {
            b.Grid1->setFocus();
            b.Grid1->setCurrentCell(0, 0);
            QTest::keyClick(b.Grid1, Qt::Key_Return);
            QVERIFY(!b.isVisible());
        }));
        QCOMPARE(m_pane->Text(), QStringLiteral("font-family: Serif;"));
    }

    void fontBrowserWithoutADocumentStaysOpen()
    {
        m_window->mnuCloseAll_Click();
        QVERIFY(!m_window->hasDocument());
        QVERIFY(withModal<FontBrowser>([this] { showFontBrowser(*m_window); }, [](FontBrowser &b) {
            b.Grid1->setCurrentCell(0, 0);
            QTest::keyClick(b.Grid1, Qt::Key_Return);
            QVERIFY(b.isVisible());
            b.Command1->click();
            QVERIFY(!b.isVisible());
        }));
    }
};

QTEST_MAIN(TstTagDialogs)
#include "tst_tagdialogs.moc"
