#include "support/enginetestmain.h"
#include "support/enginewait.h"
#include "support/files.h"
#include "support/httpserver.h"
#include "support/modalsteps.h"
#include "support/pageprobes.h"
#include "support/patience.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/form16.h"
#include "editor/multipreview.h"
#include "editor/previewfolders.h"
#include "editor/visualedit.h"
#include "files/previewfile.h"
#include "platform/pageeditbox.h"
#include "platform/previewbrowser.h"
#include "platform/settingkeys.h"
#include "shell/didyouknow.h"
#include "shell/mdiform1.h"
#include "site/filelist.h"
#include "wizards/newwizards.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

namespace {

// Runs script in the program's own script world of page (the page's own scripts are off).
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    return evaluateInPage(page, script, QWebEngineScript::ApplicationWorld);
}

// Selects the characters from to to of the first text in the element with the id.
void selectText(VisualEdit &editor, const QString &id, int from, int to)
{
    evaluate(editor.DHTMLEdit1->page(),
             QStringLiteral("(function () { var t = document.createTreeWalker(document.getElementById('%1'),"
                            " NodeFilter.SHOW_TEXT).nextNode();"
                            " var r = document.createRange(); r.setStart(t, %2); r.setEnd(t, %3);"
                            " var s = getSelection(); s.removeAllRanges(); s.addRange(r); return s.toString(); })()")
                 .arg(id)
                 .arg(from)
                 .arg(to));
}

QString markupOf(VisualEdit &editor)
{
    auto markup = std::make_shared<std::optional<QString>>();
    auto answered = std::make_shared<bool>(false);
    editor.DHTMLEdit1->requestMarkup([markup, answered](const std::optional<QString> &m) {
        *markup = m;
        *answered = true;
    });
    waitUntil([answered] { return *answered; });
    return markup->value_or(QString());
}

const QString Page = QStringLiteral(
    "<html>\r\n<head><title>Page</title></head>\r\n<body>\r\n"
    "<p id=\"p\">Hello world</p>\r\n<p id=\"q\">Second line</p>\r\n</body>\r\n</html>");

// A page whose scripts would change it, and a refresh that would take it away.
const QString ScriptPage = QStringLiteral(
    "<html>\r\n<head><title>Scripted</title><meta http-equiv=\"refresh\" content=\"0;url=http://example.com/\">"
    "</head>\r\n<body onload=\"document.body.setAttribute('data-loaded', 'yes')\">\r\n"
    "<p id=\"p\">Original</p>\r\n"
    "<script type=\"text/javascript\">\r\ndocument.getElementById('p').className = 'changed';\r\n"
    "document.write('<p id=\"w\">written</p>');\r\n</script>\r\n</body>\r\n</html>");

// What a script with the page's rights gets at once of each of targets and of the frames the
// page holds, as JSON: the texts it read ("read"; a frame left empty, whose navigation the
// engine refused, reads as nothing), how many frames it found ("frames") and
// the width of the page's own picture #own ("picture"). For the visual editor, whose page
// runs no script of its own and answers no events.
QString readAtOnceScript(const QStringList &targets)
{
    const QString list = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(targets)).toJson(QJsonDocument::Compact));
    return QStringLiteral(
        "(function () {"
        "  function read(url) { try {"
        "    var x = new XMLHttpRequest(); x.open('GET', url, false); x.send(); return x.responseText;"
        "  } catch (e) { return ''; } }"
        "  var read = %1.map(read), frames = document.querySelectorAll('iframe');"
        "  frames.forEach(function (f) {"
        "    try { read.push(f.contentDocument.documentElement.textContent); } catch (e) {} });"
        "  var own = document.getElementById('own');"
        "  return JSON.stringify({ read: read.filter(function (t) { return t; }), frames: frames.length,"
        "                          picture: own ? own.naturalWidth : null });"
        "})()")
        .arg(list);
}

} // namespace

// The visual editor on the real browser engine, the multi-resolution preview and the tips,
// each opened as the user opens it; and what the pages of every preview may read.
class TstVisualTools : public QObject, MainWindowCases
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_site;

    // A main window with preview panes on the site folder, its first document holding text.
    // The start-up page is left out.
    Form16 *start(const QString &text)
    {
        startMainWindow(MainWindowStart().withPreviews().withFonts({"Serif", "Mono"}).sized({1000, 700}).onStoredSettings());
        m_window->File2->setPath(m_site->path());
        auto *doc = qobject_cast<Form16 *>(m_window->ActiveForm());
        doc->Timer1->stop();
        doc->Text1->setText(text);
        doc->Saver = true;
        return doc;
    }
    QString site(const QString &name) const { return m_site->filePath(name); }
    static void clickTab(Form16 *doc, int index)
    {
        QTest::mouseClick(doc->TabStrip1, Qt::LeftButton, {}, doc->TabStrip1->tabRect(index).center());
    }

    // Waits for the open editor to have its page in editing mode.
    static QPointer<VisualEdit> loadedEditor()
    {
        QPointer<VisualEdit> editor;
        waitUntil([&editor] {
            editor = VisualEdit::current();
            return editor && editor->DHTMLEdit1->isLoaded();
        });
        return editor;
    }

    // Closes the editor answering the question, and waits until it is gone.
    void closeEditor(QPointer<VisualEdit> editor, Prompter::Answer answer)
    {
        m_prompter->answers << answer;
        editor->close();
        waitUntil([&editor] { return editor.isNull() || !editor->isVisible(); });
    }

    // Opens the modal editor from the document's "!" tab and runs work on it once its page
    // has loaded; whatever is left open afterwards is closed without carrying anything back.
    bool withModalEditor(Form16 *doc, const std::function<void(VisualEdit &)> &work)
    {
        bool ran = false;
        const bool shown = withModalDialog<VisualEdit>([doc] { clickTab(doc, Form16::VisualEditorTab); },
                                                       [&](VisualEdit &) {
            QPointer<VisualEdit> editor = loadedEditor();
            if (editor) {
                ran = editor->isModal();
                work(*editor);
            }
            if (editor && editor->isVisible()) {
                m_prompter->answers.clear();
                m_prompter->answers << Prompter::No;
                editor->close();
            }
        });
        return shown && ran && !VisualEdit::current();
    }

private slots:
    void init()
    {
        TestSettings::clear();
        m_site = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { stopMainWindow(); }

    // Bold on a selection, then Yes: the page replaces the document as one edit from outside.
    void yesCarriesTheEditedPageBack()
    {
        Form16 *doc = start(Page);
        // An unsaved document's page is shown as a page of its private folder.
        const QString folder = doc->previewFolder();
        QVERIFY(withModalEditor(doc, [this, &folder](VisualEdit &editor) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Visual QV"));
            QCOMPARE(editor.page().folder, folder);
            QCOMPARE(editor.page().name, QStringLiteral("caching.htm"));
            QCOMPARE(editor.page().bytes, Page.toUtf8());
            // Still modal with the page shown: the main window stays out of reach.
            QCOMPARE(QApplication::activeModalWidget(), &editor);
            // Typing goes into the page at once, at the start of its first paragraph.
            editor.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&editor, PatienceMs));
            QWidget *view = editor.DHTMLEdit1->focusProxy();
            QVERIFY(view && view->focusProxy());
            QTest::keyClicks(view->focusProxy(), "Hi ");
            QVERIFY(waitUntil([&] { return markupOf(editor).contains("<p id=\"p\">Hi Hello"); }));
            selectText(editor, "p", 3, 8);
            QTest::mouseClick(editor.texttool[0], Qt::LeftButton);
            QVERIFY(markupOf(editor).contains("<p id=\"p\">Hi <b>Hello</b> world</p>"));
            closeEditor(&editor, Prompter::Yes);
        }));
        QCOMPARE(m_prompter->messages, QStringList{"Save changes to document"});
        const QString carried = doc->Text1->Text();
        QVERIFY2(carried.contains("<p id=\"p\">Hi <b>Hello</b> world</p>\r\n"), qPrintable(carried));
        QVERIFY(carried.contains("<title>Page</title>"));
        QVERIFY(!doc->Saver);
        // Nothing was written, in the site folder or in the private one.
        QCOMPARE(QDir(m_site->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Coloured as a whole: the tags take the tag colour.
        QCOMPARE(CharFormat::color(doc->Text1->formatAt(carried.indexOf("<b>"))), m_window->Color5);

        m_window->menus().action("mnuUndoItem")->trigger();
        QCOMPARE(doc->Text1->Text(), Page);
    }

    // No leaves the document exactly as it was, whatever was edited.
    void noLeavesTheDocumentAlone()
    {
        Form16 *doc = start(Page);
        const RichTextSnapshot before = doc->Text1->TextRTF();
        QVERIFY(writeFileBytes(site("logo.gif"), "GIF89a"));
        QVERIFY(withModalEditor(doc, [this](VisualEdit &editor) {
            selectText(editor, "q", 0, 6);
            QTest::mouseClick(editor.texttool[1], Qt::LeftButton);
            QVERIFY(markupOf(editor).contains("<i>Second</i>"));
            // The page of an unsaved document lies in its private folder: the picture picker
            // opens in the site folder, and a picture from there keeps its whole address.
            evaluate(editor.DHTMLEdit1->page(), "getSelection().collapse(document.getElementById('p'), 0); true");
            m_prompter->openAnswers << QStringList{site("logo.gif")};
            QTest::mouseClick(editor.texttool[9], Qt::LeftButton);
            QCOMPARE(m_prompter->pickers.value(0).section(u' ', 0, 1), "open " + m_site->path());
            const QString markup = markupOf(editor);
            QVERIFY2(markup.contains("<img src=\"" + QUrl::fromLocalFile(site("logo.gif")).toString(QUrl::FullyEncoded)),
                     qPrintable(markup));
            closeEditor(&editor, Prompter::No);
        }));
        QCOMPARE(m_prompter->messages, QStringList{"Save changes to document"});
        QCOMPARE(doc->Text1->Text(), Page);
        QVERIFY(doc->Text1->TextRTF().sameContentAs(before));
        QVERIFY(doc->Saver);
        // Nothing was put on the undo history either.
        m_window->menus().action("mnuUndoItem")->trigger();
        QCOMPARE(doc->Text1->Text(), Page);
    }

    // The page's scripts, its load handler and its refresh never act: the saved page holds
    // the script element as written and nothing the script would have done. Opened from the
    // Tools menu, the editor is modeless.
    void pageScriptsNeverChangeTheSavedPage()
    {
        Form16 *doc = start(ScriptPage);
        m_window->menus().action("mnuVisualItem")->trigger();
        QPointer<VisualEdit> editor = loadedEditor();
        QVERIFY(editor);
        QVERIFY(!editor->isModal());
        QVERIFY(m_window->isEnabled());
        QWebEnginePage *page = editor->DHTMLEdit1->page();
        QCOMPARE(evaluate(page, "document.getElementById('p').className").toString(), QString());
        QVERIFY(!evaluate(page, "document.getElementById('w') !== null").toBool());
        QVERIFY(!evaluate(page, "document.body.hasAttribute('data-loaded')").toBool());
        selectText(*editor, "p", 0, 8);
        QTest::mouseClick(editor->texttool[2], Qt::LeftButton);
        // Long enough for the refresh to have taken the page away, were it allowed to.
        QVERIFY(markupOf(*editor).contains("<u>Original</u>"));
        QCOMPARE(evaluate(page, "document.title").toString(), QStringLiteral("Scripted"));

        closeEditor(editor, Prompter::Yes);
        QVERIFY(editor.isNull() || !editor->isVisible());
        const QString saved = doc->Text1->Text();
        QVERIFY2(saved.contains("<script type=\"text/javascript\">\r\ndocument.getElementById('p').className = "
                                "'changed';\r\ndocument.write('<p id=\"w\">written</p>');\r\n</script>"),
                 qPrintable(saved));
        QVERIFY(saved.contains("<p id=\"p\"><u>Original</u></p>"));
        QCOMPARE(saved.count("id=\"w\""), 1);
        QVERIFY(!saved.contains("data-loaded=\"yes\""));
        QVERIFY(saved.contains("<meta http-equiv=\"refresh\""));
    }

    // The tool buttons, font boxes and context menu act on the selection; a cancelled colour
    // or link question applies nothing.
    void toolsAndBoxesEditTheSelection()
    {
        QVERIFY(writeFileBytes(site("logo.gif"), "GIF89a"));
        // Saved in the site folder: the picture is addressed from there.
        start("<html><body><p id=\"a\">alpha</p><p id=\"b\">bravo</p><p id=\"c\">charlie</p>"
              "<p id=\"d\">delta</p><p id=\"e\">echo</p><p id=\"f\">foxtrot</p></body></html>")
            ->setCaption(site("page.htm"));
        m_window->menus().action("mnuVisualItem")->trigger();
        QPointer<VisualEdit> editor = loadedEditor();
        QVERIFY(editor);
        QStringList fonts;
        for (int i = 0; i < editor->FontNameCombo->count(); ++i)
            fonts << editor->FontNameCombo->itemText(i);
        QCOMPARE(fonts, QStringList({"Mono", "Serif"}));
        QCOMPARE(editor->FontSizeCombo->count(), 7);

        selectText(*editor, "a", 0, 5);
        m_prompter->colorAnswers << ColorValue(255);
        QTest::mouseClick(editor->texttool[8], Qt::LeftButton);
        selectText(*editor, "b", 0, 5);
        QTest::mouseClick(editor->texttool[8], Qt::LeftButton); // colour dialog cancelled

        selectText(*editor, "c", 0, 7);
        editor->FontSizeCombo->setFocus();
        QTest::keyClicks(editor->FontSizeCombo, "5");
        QCOMPARE(editor->FontSizeCombo->currentText(), QStringLiteral("5"));
        selectText(*editor, "c", 0, 4);
        editor->FontNameCombo->setFocus();
        QTest::keyClicks(editor->FontNameCombo, "M");
        QCOMPARE(editor->FontNameCombo->currentText(), QStringLiteral("Mono"));

        selectText(*editor, "d", 0, 5);
        m_prompter->inputs << QStringLiteral("http://example.com/");
        QTest::mouseClick(editor->Command1, Qt::LeftButton);
        selectText(*editor, "e", 0, 4);
        QTest::mouseClick(editor->Command1, Qt::LeftButton); // address question cancelled

        selectText(*editor, "f", 0, 3);
        editor->Popper[3]->trigger();
        evaluate(editor->DHTMLEdit1->page(), "getSelection().collapse(document.getElementById('f'), 0); true");
        m_prompter->openAnswers << QStringList{site("logo.gif")};
        QTest::mouseClick(editor->texttool[9], Qt::LeftButton);

        const QString markup = markupOf(*editor);
        QVERIFY2(markup.contains("<p id=\"a\"><font color=\"#ff0000\">alpha</font></p>", Qt::CaseInsensitive),
                 qPrintable(markup));
        QVERIFY(markup.contains("<p id=\"b\">bravo</p>"));
        QVERIFY(markup.contains("<p id=\"c\"><font size=\"5\"><font face=\"Mono\">char</font>lie</font></p>"));
        QVERIFY(markup.contains("<p id=\"d\"><a href=\"http://example.com/\">delta</a></p>"));
        QVERIFY(markup.contains("<p id=\"e\">echo</p>"));
        QVERIFY(markup.contains("<p id=\"f\"><img src=\"logo.gif\">trot</p>"));
        QCOMPARE(m_prompter->pickers, QStringList({"color", "color",
                                                  "open " + m_site->path() + " Pictures (*.gif;*.jpg;*.jpeg;*.png;"
                                                  "*.bmp;*.svg)|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.svg|All Files (*.*)|*.*"}));

        // The boxes read empty again a little after a choice.
        QVERIFY(waitUntil([&] { return editor->FontSizeCombo->currentIndex() == -1; }));
        QCOMPARE(editor->FontNameCombo->currentIndex(), -1);
        closeEditor(editor, Prompter::No);
    }

    // Tab is white space in the page: F6 leads from it to the tools, Tab walks all eleven,
    // Space on one works on the page's selection and gives the page the keyboard back, and
    // Shift+F6 leads from the tools to the page.
    void toolsAreReachedFromThePage()
    {
        start(Page);
        m_window->menus().action("mnuVisualItem")->trigger();
        QPointer<VisualEdit> editor = loadedEditor();
        QVERIFY(editor);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor, PatienceMs));
        const auto inPage = [&editor] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && editor->DHTMLEdit1->isAncestorOf(focus);
        };
        QTRY_VERIFY(inPage());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), editor->Command1);
        QStringList tools;
        for (int i = 0; i < 11; ++i) {
            tools << QApplication::focusWidget()->accessibleName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), editor->FontNameCombo);
        QCOMPARE(tools, QStringList({"Inserts a Hyperlink", "Bolds Text", "Italicizes Text", "Underlines Text",
                                     "Left Alignment", "Center Alignment", "Right Alignment", "Ordered List",
                                     "Bulleted List", "Sets ForeColor", "Inserts a picture"}));

        selectText(*editor, "q", 0, 6);
        editor->texttool[0]->setFocus();
        QTest::keyClick(editor->texttool[0], Qt::Key_Space);
        QTRY_VERIFY(inPage());
        QVERIFY(waitUntil([&] { return markupOf(*editor).contains("<p id=\"q\"><b>Second</b> line</p>"); }));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), editor->Command1);
        QTest::keyClick(editor->Command1, Qt::Key_F6, Qt::ShiftModifier);
        QTRY_VERIFY(inPage());

        // Shift+F10 in the page opens the menu its right button opens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(waitUntil([&] { return editor->mnuPopMenu->isVisible(); }));
        editor->mnuPopMenu->close();
        closeEditor(editor, Prompter::No);
    }

    // Enter and the keypad's Enter press the tool that has the keyboard, as Space does. The
    // colour, link and picture questions belong to the editor's window, which the desktop
    // gives the keyboard back to when they close, by Escape or OK: the editor is the active
    // window again and its page has the keyboard and the selection.
    void toolQuestionsGiveThePageTheKeyboardBack()
    {
        start(Page);
        // Opened from the document the user works in, as the Tools item is.
        m_window->show();
        QVERIFY(focusDocument());
        m_window->menus().action("mnuVisualItem")->trigger();
        QPointer<VisualEdit> editor = loadedEditor();
        QVERIFY(editor);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor, PatienceMs));
        QWebEnginePage *page = editor->DHTMLEdit1->page();
        const auto backInPage = [&](const QString &selected) {
            return waitUntil([&] {
                const QWidget *focus = QApplication::focusWidget();
                return QApplication::activeWindow() == editor && focus && editor->DHTMLEdit1->isAncestorOf(focus)
                       && evaluate(page, "getSelection().toString()").toString() == selected;
            });
        };
        // The user is in the editor when pressing a tool.
        const auto reach = [&](QWidget *tool) {
            editor->activateWindow();
            if (!QTest::qWaitForWindowActive(editor, PatienceMs))
                return false;
            tool->setFocus(Qt::TabFocusReason);
            return tool->hasFocus();
        };
        // The boxes on screen, as the user meets them.
        Prompter::install(nullptr);
        const auto scripted = qScopeGuard([this] { Prompter::install(m_prompter); });

        selectText(*editor, "p", 0, 5);
        QVERIFY(reach(editor->texttool[8]));
        QVERIFY(withModalDialog<QColorDialog>([&] { QTest::keyClick(editor->texttool[8], Qt::Key_Return); },
                                              [&](QColorDialog &box) {
                                                  QCOMPARE(box.parentWidget(), editor.data());
                                                  QTest::keyClick(&box, Qt::Key_Escape);
                                              }));
        QVERIFY2(backInPage("Hello"), "after the colour question");

        QVERIFY(reach(editor->Command1));
        QVERIFY(withModalDialog<QInputDialog>(
            [&] { QTest::keyClick(editor->Command1, Qt::Key_Enter, Qt::KeypadModifier); },
            [&](QInputDialog &box) {
                QCOMPARE(box.parentWidget(), editor.data());
                box.setTextValue(QStringLiteral("http://example.com/"));
                box.accept();
            }));
        QVERIFY2(backInPage("Hello"), "after the link question");
        QVERIFY(markupOf(*editor).contains("<p id=\"p\"><a href=\"http://example.com/\">Hello</a> world</p>"));

        QVERIFY(reach(editor->texttool[9]));
        QVERIFY(withModalDialog<QFileDialog>([&] { QTest::keyClick(editor->texttool[9], Qt::Key_Return); },
                                             [&](QFileDialog &box) {
                                                 QCOMPARE(box.parentWidget(), editor.data());
                                                 box.reject();
                                             }));
        QVERIFY2(backInPage("Hello"), "after the picture question");
        Prompter::install(m_prompter);
        closeEditor(editor, Prompter::No);
    }

    // Escape typed into the page leaves the editor as its frame's close box does.
    void escapeInThePageAsksToClose()
    {
        start(Page);
        m_window->menus().action("mnuVisualItem")->trigger();
        QPointer<VisualEdit> editor = loadedEditor();
        QVERIFY(editor);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor, PatienceMs));
        QWidget *view = editor->DHTMLEdit1->focusProxy();
        QVERIFY(view && view->focusProxy());
        QTest::keyClicks(view->focusProxy(), "Hi ");
        QVERIFY(waitUntil([&] { return markupOf(*editor).contains("Hi Hello"); }));
        m_prompter->answers << Prompter::No;
        QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
        QVERIFY(waitUntil([&editor] { return editor.isNull() || !editor->isVisible(); }));
        QCOMPARE(m_prompter->messages, QStringList{"Save changes to document"});
    }

    // Leaving the program with the editor open asks the editor first: Yes carries the page
    // into the document, which is then asked about, so the page is not lost with the program.
    void exitAsksTheEditorBeforeTheDocuments()
    {
        Form16 *doc = start(Page);
        m_window->show();
        m_window->menus().action("mnuVisualItem")->trigger();
        QPointer<VisualEdit> editor = loadedEditor();
        QVERIFY(editor);
        selectText(*editor, "p", 0, 5);
        QTest::mouseClick(editor->texttool[0], Qt::LeftButton);
        QVERIFY(markupOf(*editor).contains("<b>Hello</b>"));

        m_prompter->answers << Prompter::Yes << Prompter::Cancel;
        QVERIFY(!m_window->close());
        QCOMPARE(m_prompter->messages, QStringList({"Save changes to document", "Do you want to save your document"}));
        QTRY_VERIFY(editor.isNull());
        QVERIFY(m_window->isVisible());
        QVERIFY(doc->Text1->Text().contains("<b>Hello</b>"));
        QVERIFY(!doc->Saver);

        // No leaves the document as it was, and the program ends once the documents are settled.
        doc->Saver = true;
        m_window->menus().action("mnuVisualItem")->trigger();
        editor = loadedEditor();
        QVERIFY(editor);
        m_prompter->messages.clear();
        m_prompter->answers << Prompter::No;
        QVERIFY(m_window->close());
        QCOMPARE(m_prompter->messages, QStringList{"Save changes to document"});
        QVERIFY(editor.isNull() || !editor->isVisible());
    }

    // With every document closed meanwhile, the page goes into a new one.
    void pageGoesIntoANewDocumentWhenNoneIsOpen()
    {
        start(Page);
        m_window->menus().action("mnuVisualItem")->trigger();
        QPointer<VisualEdit> editor = loadedEditor();
        QVERIFY(editor);
        m_window->mnuCloseAll_Click();
        QCOMPARE(m_window->Text5->text(), QStringLiteral("0"));

        closeEditor(editor, Prompter::Yes);
        QCOMPARE(m_window->Text5->text(), QStringLiteral("1"));
        DocumentWindow *doc = m_window->ActiveForm();
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), QStringLiteral("New 2"));
        QVERIFY(doc->Text1->Text().contains("<p id=\"p\">Hello world</p>"));
        QVERIFY(!doc->Saver);
    }

    // A file of the user's named as the old preview files were, beside the document, is never
    // written over by any preview: the pages are shown from memory, pictures of the folder
    // included, and nothing is left in the folder. The visual editor, opened from the Tools
    // menu and left by Escape, carries its page into the document on Yes and nothing on No.
    void userFilesNamedLikePreviewsAreKept_data()
    {
        QTest::addColumn<QString>("preview");
        QTest::newRow("visual editor, No") << "visual editor, No";
        QTest::newRow("visual editor, Yes") << "visual editor, Yes";
        QTest::newRow("pane") << "pane";
        QTest::newRow("automatic refresh") << "automatic refresh";
        QTest::newRow("multi-resolution") << "multi-resolution";
    }
    void userFilesNamedLikePreviewsAreKept()
    {
        QFETCH(QString, preview);
        const QByteArray notes = "user notes, not a page";
        const QByteArray text = "<html><head><title>G</title></head><body><p id=\"p\">Hello world</p>"
                                "<img id=\"own\" src=\"pic.png\"></body></html>";
        QVERIFY(writeFileBytes(site("caching.htm"), notes));
        QVERIFY(writeFileBytes(site("g.htm"), text));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(site("pic.png")));
        const QStringList files = {"caching.htm", "g.htm", "pic.png"};
        const auto folderKept = [&] {
            return QDir(m_site->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) == files
                   && readFileBytes(site("caching.htm")) == notes && readFileBytes(site("g.htm")) == text;
        };
        Form16 *doc = start(QString());
        QVERIFY(doc->loadFile(site("g.htm")));
        const auto pictureShown = [](QWebEnginePage *page, quint32 world) {
            return waitUntil([&] {
                return evaluateInPage(page, "document.getElementById('own').naturalWidth", world).toInt() == 4;
            });
        };

        if (preview.startsWith("visual editor")) {
            m_window->menus().action("mnuVisualItem")->trigger();
            QPointer<VisualEdit> editor = loadedEditor();
            QVERIFY(editor);
            QVERIFY(pictureShown(editor->DHTMLEdit1->page(), QWebEngineScript::ApplicationWorld));
            QVERIFY(folderKept());
            selectText(*editor, "p", 0, 5);
            QTest::mouseClick(editor->texttool[0], Qt::LeftButton);
            const QString markup = markupOf(*editor);
            QVERIFY(markup.contains("<b>Hello</b>"));
            editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(editor, PatienceMs));
            QWidget *view = editor->DHTMLEdit1->focusProxy();
            QVERIFY(view && view->focusProxy());
            const bool yes = preview.endsWith("Yes");
            m_prompter->answers << (yes ? Prompter::Yes : Prompter::No);
            QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
            QVERIFY(waitUntil([&editor] { return editor.isNull() || !editor->isVisible(); }));
            QCOMPARE(m_prompter->messages, QStringList{"Save changes to document"});
            QCOMPARE(doc->Text1->Text(), yes ? markup : QString::fromUtf8(text));
            QCOMPARE(doc->Saver, !yes);
        } else if (preview == "multi-resolution") {
            QCOMPARE(ModalSteps()
                         .then<MultiPreview>([&](MultiPreview &shown) {
                             QVERIFY(waitUntil([&] { return shown.WebBrowser1->Title() == QStringLiteral("G"); }));
                             QVERIFY(pictureShown(shown.WebBrowser1->page(), QWebEngineScript::MainWorld));
                         })
                         .run([&] { clickTab(doc, Form16::MultiResolutionTab); }),
                     1);
        } else {
            if (preview == "pane") {
                clickTab(doc, Form16::RefreshTab);
            } else {
                doc->Check1->setChecked(true);
                doc->Timer2_Timer();
            }
            QVERIFY(waitUntil([doc] { return doc->WebBrowser1()->Title() == QStringLiteral("G"); }));
            QVERIFY(pictureShown(doc->WebBrowser1()->page(), QWebEngineScript::MainWorld));
        }
        QVERIFY(folderKept());
    }

    // Framesets are refused by both openers before anything is written.
    void framesetDocumentsAreRefused()
    {
        Form16 *doc = start("<html><frameset cols=\"50%,50%\"></frameset></html>");
        clickTab(doc, Form16::VisualEditorTab);
        m_window->menus().action("mnuVisualItem")->trigger();
        QCOMPARE(m_prompter->messages, QStringList({"Cannot load Frameset documents", "Cannot load Frameset documents"}));
        QVERIFY(!VisualEdit::current());
        QCOMPARE(QDir(m_site->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Without preview panes the item stays greyed for the whole run.
    void toolsItemNeedsPreviewPanes()
    {
        startMainWindow(MainWindowStart().onStoredSettings());
        QVERIFY(!m_window->menus().action("mnuVisualItem")->isEnabled());
        m_window->newDocumentWindow();
        QVERIFY(!m_window->menus().action("mnuVisualItem")->isEnabled());
    }

    // The page is shown as the document's file at each screen size; the bars move it about.
    void multiResolutionPreviewShowsEachScreen()
    {
        QTemporaryDir elsewhere;
        Form16 *doc = start("<html><head><title>Sized</title></head><body>wide</body></html>");
        doc->setCaption(elsewhere.filePath("page.html"));
        QSignalSpy shown(doc->WebBrowser1(), &PreviewBrowser::NavigateComplete2);

        const int steps = ModalSteps()
            .then<MultiPreview>([&](MultiPreview &preview) {
                QCOMPARE(preview.windowTitle(), QStringLiteral("Multi-Resolution Preview"));
                QVERIFY(preview.Option[0]->isChecked());
                QCOMPARE(preview.WebBrowser1->size(), QSize(640, 480));
                QCOMPARE(preview.HScroll1->maximum(), 2145);
                QCOMPARE(preview.VScroll1->maximum(), 2505);
                QVERIFY(waitUntil([&] { return preview.WebBrowser1->Title() == QStringLiteral("Sized"); }));
                QCOMPARE(QApplication::activeModalWidget(), &preview);
                QCOMPARE(evaluateInPage(preview.WebBrowser1->page(), "location.pathname").toString(),
                         QStringLiteral("/page.html"));

                preview.HScroll1->setValue(1500);
                preview.VScroll1->setValue(150);
                QCOMPARE(preview.WebBrowser1->pos(), QPoint(-100, -10));
                QTest::mouseClick(preview.Option[3], Qt::LeftButton);
                QCOMPARE(preview.WebBrowser1->geometry(), QRect(0, 0, 1280, 1024));
                QCOMPARE(preview.HScroll1->maximum(), 11745);
                QCOMPARE(preview.VScroll1->maximum(), 10665);
                QCOMPARE(preview.HScroll1->value(), 0);
                QCOMPARE(preview.VScroll1->value(), 0);
                QCOMPARE(preview.WebBrowser1->Title().value_or(QString()), QStringLiteral("Sized"));
                QTest::mouseClick(preview.Command1, Qt::LeftButton);
                QVERIFY(!preview.isVisible());
            })
            .run([&] { clickTab(doc, Form16::MultiResolutionTab); });
        QCOMPARE(steps, 1);
        // The pane's own preview is left alone, and nothing is written anywhere.
        QVERIFY(shown.isEmpty());
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(QDir(m_site->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        // An empty document has nothing to preview.
        doc->Text1->setText(QString());
        QCOMPARE(ModalSteps().then<MultiPreview>([](MultiPreview &) {}).run([&] {
            clickTab(doc, Form16::MultiResolutionTab);
        }), 0);
    }

    // The bars come after the sizes in the Tab order, before the page; the arrows step and
    // Page Down pages the page about inside the viewport.
    void multiResolutionBarsWorkFromTheKeyboard()
    {
        Form16 *doc = start("<html><head><title>Keys</title></head><body>page</body></html>");
        const int steps = ModalSteps()
            .then<MultiPreview>([&](MultiPreview &preview) {
                preview.Option[3]->setFocus();
                QTest::keyClick(preview.Option[3], Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), preview.HScroll1);
                QTest::keyClick(preview.HScroll1, Qt::Key_Right);
                QTest::keyClick(preview.HScroll1, Qt::Key_Right);
                QTest::keyClick(preview.HScroll1, Qt::Key_Left);
                QCOMPARE(preview.WebBrowser1->pos(), QPoint(-10, 0));
                QTest::keyClick(preview.HScroll1, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), preview.VScroll1);
                QTest::keyClick(preview.VScroll1, Qt::Key_Down);
                QCOMPARE(preview.WebBrowser1->pos(), QPoint(-10, -10));
                // Less than a viewport is left below: a page down shows the bottom edge.
                QTest::keyClick(preview.VScroll1, Qt::Key_PageDown);
                QCOMPARE(preview.WebBrowser1->pos(), QPoint(-10, -167));
                QTest::keyClick(preview.VScroll1, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), preview.Command1);
            })
            .run([&] { clickTab(doc, Form16::MultiResolutionTab); });
        QCOMPARE(steps, 1);
    }

    // Escape typed into the shown page closes the window, as it does from its other controls.
    void escapeInThePageClosesThePreview()
    {
        Form16 *doc = start("<html><head><title>Keys</title></head><body>page</body></html>");
        const int steps = ModalSteps()
            .then<MultiPreview>([&](MultiPreview &preview) {
                QVERIFY(waitUntil([&] { return preview.WebBrowser1->Title() == QStringLiteral("Keys"); }));
                auto *view = preview.WebBrowser1->findChild<QWebEngineView *>();
                QVERIFY(view && view->focusProxy());
                QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
                QVERIFY(waitUntil([&] { return !preview.isVisible(); }));
            })
            .run([&] { clickTab(doc, Form16::MultiResolutionTab); });
        QCOMPARE(steps, 1);
    }

    // A page that has no folder to be shown from (the program's cache folder cannot be made)
    // is said in the window, which stays closable.
    void multiResolutionPreviewTellsAPageItCannotShow()
    {
        Form16 *doc = start("<p>text</p>");
        const BlockedCacheFolder blocked(m_site->path());
        QVERIFY(blocked.isBlocked());
        const int steps = ModalSteps()
            .then<MultiPreview>([&](MultiPreview &preview) {
                QVERIFY(waitUntil([&] { return preview.lblProblem->isVisible(); }));
                QCOMPARE(preview.lblProblem->text(), PreviewNotShownMessage);
                QTest::keyClick(&preview, Qt::Key_X, Qt::AltModifier);
                QTRY_VERIFY(!preview.isVisible());
            })
            .run([&] { clickTab(doc, Form16::MultiResolutionTab); });
        QCOMPARE(steps, 1);
    }

    // --- what previews may read --------------------------------------------------------------

    void previewsReadOnlyTheDocumentsFolder_data()
    {
        QTest::addColumn<QString>("preview");
        QTest::addColumn<bool>("saved");
        for (const char *preview : {"pane", "automatic refresh", "multi-resolution", "visual editor"}) {
            QTest::addRow("%s, unsaved", preview) << QString(preview) << false;
            QTest::addRow("%s, saved below the site folder", preview) << QString(preview) << true;
        }
        QTest::newRow("manual page") << "manual page" << false;
    }

    // A page (one fetched from the internet, say) tries every way a page has to read the
    // files beside it, below it, hidden in its folder, and above it, and to send them out;
    // every preview shows a saved page's own picture from a subfolder and runs its own
    // script, and gives its script nothing of any file. An unsaved document's preview lives
    // in its private folder. The visual editor runs no page script: there a script of the
    // program's own script world, which reads with the page's rights, tells what the page
    // could reach.
    void previewsReadOnlyTheDocumentsFolder()
    {
        QFETCH(QString, preview);
        QFETCH(bool, saved);
        QTemporaryDir root;
        const QString marker = QStringLiteral("SECRET-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        const QDir dir(root.path());
        QVERIFY(dir.mkpath("site/docs/.ssh") && dir.mkpath("site/docs/sub") && dir.mkpath("beside"));
        QStringList secrets = {root.filePath("secret.txt"), root.filePath("beside/secret.txt"),
                               root.filePath("site/notes.txt"), root.filePath("site/docs/.ssh/id_rsa"),
                               root.filePath("site/docs/beside.txt"), root.filePath("site/docs/sub/deep.txt")};
        if (preview == "manual page")
            secrets << QFileInfo(builtInPagePath()).dir().filePath("beside.txt");
        for (const QString &secret : std::as_const(secrets))
            QVERIFY(writeFileBytes(secret, marker.toUtf8()));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(root.filePath("site/docs/sub/pic.png")));
        QVERIFY(writeFileBytes(root.filePath("site/docs/sub/own.js"), "window.ownScript = 'ran';"));
        HttpServer server;

        Form16 *doc = start(QString());
        m_window->File2->setPath(root.filePath("site"));
        if (saved)
            doc->setCaption(root.filePath("site/docs/page.htm"));
        const QString folder =
            preview == "manual page" ? QFileInfo(builtInPagePath()).absolutePath() : doc->previewFolder();
        QVERIFY(!folder.isEmpty());
        QStringList targets;
        for (const QString &secret : std::as_const(secrets))
            targets << QDir(folder).relativeFilePath(secret) << QUrl::fromLocalFile(secret).toString();
        if (saved)
            targets << "sub/pic.png";
        QString page = "<html><head><title>Probe</title></head><body>";
        if (saved)
            page += "<img id=\"own\" src=\"sub/pic.png\"><script src=\"sub/own.js\"></script>";
        if (preview == "visual editor") {
            for (const QString &target : std::as_const(targets))
                page += "<iframe src=\"" + target + "\"></iframe>";
        }
        page += "<script>" + pageProbeScript("page", targets, server.url("/report")) + "</script></body></html>";
        doc->Text1->setText(page);
        doc->Saver = true;

        const auto probed = [&server] { return probeReports(server.received(), "page").contains("done"); };
        if (preview == "pane") {
            clickTab(doc, Form16::RefreshTab);
            QVERIFY(waitUntil(probed));
        } else if (preview == "automatic refresh") {
            doc->Check1->setChecked(true);
            doc->Timer2_Timer();
            QVERIFY(waitUntil(probed));
        } else if (preview == "manual page") {
            m_window->LoadPage(page);
            QVERIFY(waitUntil(probed));
        } else if (preview == "multi-resolution") {
            QCOMPARE(ModalSteps()
                         .then<MultiPreview>([&](MultiPreview &) { QVERIFY(waitUntil(probed)); })
                         .run([&] { clickTab(doc, Form16::MultiResolutionTab); }),
                     1);
        } else {
            QVERIFY(withModalEditor(doc, [&](VisualEdit &editor) {
                const QString answer = evaluate(editor.DHTMLEdit1->page(), readAtOnceScript(targets)).toString();
                const QJsonObject reached = QJsonDocument::fromJson(answer.toUtf8()).object();
                QVERIFY2(reached.value("read").toArray().isEmpty() && !answer.contains(marker), qPrintable(answer));
                QCOMPARE(reached.value("frames").toInt(), targets.size());
                if (saved)
                    QVERIFY(waitUntil([&] {
                        return evaluate(editor.DHTMLEdit1->page(), "document.getElementById('own').naturalWidth").toInt() == 4;
                    }));
            }));
            QVERIFY(server.received().isEmpty());
        }

        if (preview != "visual editor") {
            const QStringList reports = probeReports(server.received(), "page");
            // Heard from before and after its attempts, so that hearing no more means they
            // got nothing.
            QCOMPARE(reports.value(0), QStringLiteral("alive"));
            for (const QString &got : reports.filter(QRegularExpression("^got ")))
                QFAIL(qPrintable(got));
            QCOMPARE(reports.filter(QRegularExpression("^tried ")).size(), probeAttempts(targets));
            if (saved) {
                const QJsonObject own =
                    QJsonDocument::fromJson(reports.filter(QRegularExpression("^own ")).value(0).mid(4).toUtf8()).object();
                QCOMPARE(own.value("picture").toInt(), 4);
                QCOMPARE(own.value("script").toString(), QStringLiteral("ran"));
            }
        }
        for (const QString &request : server.received())
            QVERIFY2(!QUrl::fromPercentEncoding(request.toUtf8()).contains(marker), qPrintable(request));
        // No preview was written, neither into the site folder nor into the document's.
        QVERIFY(!QFile::exists(root.filePath("site/caching.htm")));
        if (preview != "manual page")
            QVERIFY(!QFile::exists(QDir(folder).filePath("caching.htm")));
        if (!saved && preview != "manual page")
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // --- tips ---------------------------------------------------------------------------------

    void tipIndexStaysInRange_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("index");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("just below the second") << 0.0624 << 0;
        QTest::newRow("the second") << 0.0625 << 1;
        QTest::newRow("the middle") << 0.5 << 8;
        QTest::newRow("just below 1") << 0.9999999 << 15;
        QTest::newRow("1, outside the draw") << 1.0 << 15;
    }
    void tipIndexStaysInRange()
    {
        QFETCH(double, r);
        QFETCH(int, index);
        QCOMPARE(tipIndex(r, 16), index);
    }

    // The shown tip is one of the sixteen, and "Next Tip" keeps it so.
    void nextTipShowsOneOfTheTips()
    {
        QCOMPARE(tipTexts().size(), 16);
        Didyouknow tips;
        QCOMPARE(tips.windowTitle(), QStringLiteral("Did You Know?"));
        QCOMPARE(tips.List1->count(), 16);
        QVERIFY(tips.Check1->isChecked());
        QSet<int> seen;
        for (int i = 0; i < 200; ++i) {
            QVERIFY(tips.tipShown() >= 0 && tips.tipShown() <= 15);
            QCOMPARE(tips.Label2->text(), tipTexts()[tips.tipShown()]);
            seen << tips.tipShown();
            QTest::mouseClick(tips.Command2, Qt::LeftButton);
        }
        QVERIFY(seen.size() > 1);
    }

    // The box writes the start-up switch at once; the Help menu shows it as stored, with
    // "no" exactly as the one value that clears it.
    void startupSwitchFollowsTheCheckBox()
    {
        {
            Didyouknow tips;
            QTest::mouseClick(tips.Check1, Qt::LeftButton);
            QCOMPARE(Keys::ShowStart.read(), QStringLiteral("no"));
            QTest::mouseClick(tips.Check1, Qt::LeftButton);
            QCOMPARE(Keys::ShowStart.read(), QStringLiteral("yes"));
            tips.Check1->setFocus();
            QTest::keyClick(tips.Check1, Qt::Key_Space);
            QCOMPARE(Keys::ShowStart.read(), QStringLiteral("no"));
            // A screen reader's toggle action changes the box without a click.
            QAccessibleInterface *box = QAccessible::queryAccessibleInterface(tips.Check1);
            QVERIFY(box && box->actionInterface());
            box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(tips.Check1->isChecked());
            QCOMPARE(Keys::ShowStart.read(), QStringLiteral("yes"));
            box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(Keys::ShowStart.read(), QStringLiteral("no"));
        }

        startMainWindow(MainWindowStart().onStoredSettings());
        for (const QString &stored : {QStringLiteral("no"), QStringLiteral("No"), QStringLiteral("yes")}) {
            Keys::ShowStart.write(stored);
            bool ticked = false;
            const int steps = ModalSteps()
                .then<Didyouknow>([&](Didyouknow &tips) {
                    ticked = tips.Check1->isChecked();
                    QTest::keyClick(&tips, Qt::Key_Escape); // stays open
                    QVERIFY(tips.isVisible());
                    QTest::mouseClick(tips.Command5, Qt::LeftButton);
                })
                .run([&] {
                    const qsizetype asked = m_prompter->pickers.size();
                    m_window->menus().action("mnuDidYouKnow")->trigger();
                    waitUntil([&] { return m_prompter->pickers.size() > asked; });
                });
            QCOMPARE(steps, 1);
            QCOMPARE(ticked, stored != "no");
            QCOMPARE(Keys::ShowStart.read(), stored);
        }
        // "Open an Existing Webpage" ran File, Open each time.
        QCOMPARE(m_prompter->pickers.size(), 3);
        QVERIFY(m_prompter->pickers[0].startsWith("open "));
    }

    // "Create A New Document" closes the tips before the New gallery opens.
    void newDocumentButtonOpensTheGallery()
    {
        startMainWindow(MainWindowStart().onStoredSettings());
        bool galleryShown = false;
        bool tipsGone = false;
        const int steps = ModalSteps()
            .then<Didyouknow>([](Didyouknow &tips) { QTest::mouseClick(tips.Command3, Qt::LeftButton); })
            .then<NewWizards>([&](NewWizards &) {
                const Didyouknow *tips = m_window->findChild<Didyouknow *>();
                tipsGone = !tips || !tips->isVisible();
                galleryShown = true;
            })
            .run([&] {
                m_window->menus().action("mnuDidYouKnow")->trigger();
                waitUntil([&] { return galleryShown; });
            });
        QCOMPARE(steps, 2);
        QVERIFY(tipsGone);
    }
};

QX_ENGINE_TEST_MAIN(TstVisualTools)

#include "tst_visualtools.moc"
