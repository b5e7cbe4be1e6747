#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "builders/css.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "formats/htmlcolor.h"
#include "markup/colourpalette.h"
#include "markup/referencecommands.h"
#include "platform/settingkeys.h"
#include "shell/colourbar.h"
#include "shell/mdiform1.h"
#include "shell/statuspanels.h"
#include "textengine/qcolorvalue.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

const QString NL = QStringLiteral("\r\n");

// The class of the modal dialog that opening brings up, closed again at once; "" when
// none came up.
QString modalClassOpenedBy(const std::function<void()> &opening, const std::function<void(QWidget &)> &work = {})
{
    QString name;
    ModalSteps()
        .then<QWidget>([&](QWidget &dialog) {
            name = QString::fromLatin1(dialog.metaObject()->className());
            if (work)
                work(dialog);
        })
        .run(opening);
    return name;
}

} // namespace

// The quick-insert commands in the running program: the XHTML menu, the tool strip and its
// popup menus, the custom bar, the reference tree's double click and right click, and the
// colour bar, each putting its markup into the active document as an edit that undo takes
// back.
class TstQuickInsert : public QObject
{
    Q_OBJECT

    TestSettings m_settings;
    std::unique_ptr<RunningMainWindow> m_running;

    MDIform1 &window() const { return *m_running->window; }
    RichTextPane &pane() const { return *m_running->pane(); }
    DocumentWindow &document() const { return *window().ActiveForm(); }
    ScriptedPrompter &prompter() const { return *m_running->prompter; }
    QAction *item(MenuName name) const { return window().menus().action(name); }
    ColourBar &colourBar() const { return *qobject_cast<ColourBar *>(window().Picture14); }
    QTreeWidget &tree() const { return *window().TreeView1; }

    // The document holds text with selected (or the caret at index when selected is "")
    // and counts as saved.
    void setDocument(const QString &text, const QString &selected, int caret = 0)
    {
        pane().setText(text);
        const int at = selected.isEmpty() ? caret : int(text.indexOf(selected));
        pane().setSelStart(at);
        pane().setSelLength(int(selected.size()));
        document().Saver = true;
    }

    QTreeWidgetItem *node(const QStringList &path) const
    {
        QTreeWidgetItem *found = nullptr;
        for (const QString &text : path) {
            QTreeWidgetItem *next = nullptr;
            const int count = found ? found->childCount() : tree().topLevelItemCount();
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem *candidate = found ? found->child(i) : tree().topLevelItem(i);
                if (candidate->text(0) == text)
                    next = candidate;
            }
            if (!next)
                qWarning() << "no node" << path;
            found = next;
            if (!found)
                return nullptr;
        }
        return found;
    }

    QRect showNode(QTreeWidgetItem *item) const
    {
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree().scrollToItem(item);
        return tree().visualItemRect(item);
    }

    void doubleClick(QTreeWidgetItem *item) const
    {
        const QRect rect = showNode(item);
        QVERIFY(rect.isValid());
        // A user's double click: the first click selects, the second reports the double click.
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, rect.center());
    }

    void clickTab(QTabBar *strip, int index) const
    {
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
    }

    // Undo brings the text back as it was, and the document counts as changed.
    void checkUndoable(const QString &before) const
    {
        QVERIFY(!document().Saver);
        item("mnuUndoItem")->trigger();
        QCOMPARE(pane().Text(), before);
    }

private slots:
    void init()
    {
        m_running = std::make_unique<RunningMainWindow>();
        window().resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() { m_running.reset(); }

    // --- the XHTML menu ---------------------------------------------------------------------

    void xhtmlMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("overSelection"); // with "Title" selected in "A Title B"
        QTest::addColumn<QString>("alone");         // into an empty document

        const auto wrap = [](const char *name, const QString &tag) {
            QTest::newRow(name) << name << QStringLiteral("A <%1>Title</%1> B").arg(tag)
                                << QStringLiteral("<%1></%1>").arg(tag);
        };
        wrap("mnuPItem", "p");
        QTest::newRow("mnuBRItem") << "mnuBRItem" << "A <br /> B" << "<br />";
        QTest::newRow("mnuHRItem") << "mnuHRItem" << "A <hr /> B" << "<hr />";
        wrap("mnuCenterItem", "center");
        wrap("mnuBitem", "b");
        wrap("mnuIItem", "i");
        wrap("mnuUItem", "u");
        for (int i = 0; i < 6; ++i) {
            const QByteArray name = "mnuHItem(" + QByteArray::number(i) + ")";
            QTest::newRow(name) << QString(name) << QStringLiteral("A <h%1>Title</h%1> B").arg(i + 1)
                                << QStringLiteral("<h%1></h%1>").arg(i + 1);
        }
        wrap("mnuListDirItem", "dir");
        wrap("mnuListItemizedItem", "menu");
        wrap("mnuOrderedItem", "ol");
        wrap("mnuUnorderedItem", "ul");
        wrap("mnuListItemItem", "li");
        wrap("mnuListDefItem", "dl");
        wrap("mnuListDefTermItem", "dt");
        wrap("mnuListDefDeftem", "dd");
    }

    void xhtmlMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, overSelection);
        QFETCH(QString, alone);
        QAction *action = this->item(knownMenuName(item));
        QVERIFY(action->isEnabled());

        setDocument("A Title B", "Title");
        action->trigger();
        QCOMPARE(pane().Text(), overSelection);
        checkUndoable("A Title B");

        setDocument("", "");
        action->trigger();
        QCOMPARE(pane().Text(), alone);
    }

    // --- the tool strip ---------------------------------------------------------------------

    void toolStripTabsPopTheirMenus()
    {
        const MenuName menus[] = {"popNonCodingTools", "popFont", "popForms", "popFrames", "popGraphicsSound",
                                  "popLists", "popTables", "popScripting", "popStyle"};
        QTabBar *strip = window().TabStrip1;
        QCOMPARE(strip->count(), 9);
        for (int tab = 0; tab < 9; ++tab) {
            QMenu *menu = window().menus().menu(menus[tab]);
            clickTab(strip, tab);
            QTRY_VERIFY2(menu->isVisible(), menus[tab].latin1());
            menu->hide();
        }
        // Clicking the tab already current pops its menu again; so does Enter on the strip.
        QMenu *styles = window().menus().menu("popStyle");
        clickTab(strip, 8);
        QTRY_VERIFY(styles->isVisible());
        styles->hide();
        strip->setFocus();
        QTest::keyClick(strip, Qt::Key_Return);
        QTRY_VERIFY(styles->isVisible());
        styles->hide();
        // The right button pops the menu of its tab; Shift+F10 that of the current tab.
        QMenu *tables = window().menus().menu("popTables");
        QTest::mouseClick(strip, Qt::RightButton, {}, strip->tabRect(6).center());
        QTRY_VERIFY(tables->isVisible());
        tables->hide();
        strip->setFocus();
        QTest::keyClick(strip, Qt::Key_Left);
        QTest::keyClick(strip, Qt::Key_Left);
        QTest::keyClick(strip, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(tables->isVisible());
        tables->hide();
    }

    void toolStripMarkup_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("result"); // with "Title" selected in "A Title B"

        const auto wrap = [](const char *name, const QString &tag) {
            QTest::newRow(name) << name << QStringLiteral("A <%1>Title</%1> B").arg(tag);
        };
        const auto put = [](const char *name, const QString &text) {
            QTest::newRow(name) << name << QStringLiteral("A %1 B").arg(text);
        };
        const auto block = [](const char *name, const QString &tag) {
            QTest::newRow(name) << name << QStringLiteral("A <%1>\r\n\r\n</%1> B").arg(tag);
        };
        for (const auto &[index, tag] : {std::pair{2, "b"}, {3, "i"}, {4, "u"}, {5, "big"}, {6, "small"}, {7, "h1"},
                                         {8, "h2"}, {9, "h3"}}) {
            const QByteArray name = "popFontItem(" + QByteArray::number(index) + ")";
            wrap(name.constData(), QString::fromLatin1(tag));
        }
        put("popFormsItem(3)", "<form>" + NL + NL + NL + "</form>");
        put("popFormsItem(4)", "<input />");
        put("popFramesItem(2)", "<frameset></frameset>");
        put("popFramesItem(3)", "<frame />");
        wrap("popFramesItem(4)", "noframes");
        put("popFramesItem(5)", "<iframe></iframe>");
        put("popGraphicsSoundItem(6)", "<map name=\"\">" + NL + NL + "</map>");
        block("popListsItem(1)", "dir");
        block("popListsItem(2)", "dl");
        block("popListsItem(3)", "menu");
        block("popListsItem(4)", "ol");
        block("popListsItem(5)", "ul");
        wrap("popListsItem(6)", "li");
        put("popListsItem(7)", "<dt></dt>" + NL + "<dd></dd>");
        block("popTablesItem(1)", "table");
        block("popTablesItem(2)", "tr");
        wrap("popTablesItem(3)", "td");
        wrap("popTablesItem(4)", "th");
        block("popTablesItem(5)", "thead");
        block("popTablesItem(6)", "tfoot");
        block("popTablesItem(7)", "tbody");
    }

    void toolStripMarkup()
    {
        QFETCH(QString, item);
        QFETCH(QString, result);
        setDocument("A Title B", "Title");
        this->item(knownMenuName(item))->trigger();
        QCOMPARE(pane().Text(), result);
        checkUndoable("A Title B");
    }

    // A block keeps the indentation of the line it lands on.
    void toolStripBlockIsIndented()
    {
        Keys::AutoTab.write("1");
        setDocument("\t\tX", "X");
        item("popTablesItem(1)")->trigger();
        QCOMPARE(pane().Text(), "\t\t<table>" + NL + "\t\t" + NL + "\t\t</table>");
    }

    void toolStripItemsOpenTheirTools_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");

        const QList<std::pair<const char *, const char *>> rows = {
            {"popNonCodingToolsItem(0)", "frmQuickStart"}, {"popNonCodingToolsItem(1)", "frmAnchors"},
            {"popNonCodingToolsItem(2)", "FormWizard"},    {"popNonCodingToolsItem(3)", "frmGraphics"},
            {"popNonCodingToolsItem(4)", "frmLists"},      {"popNonCodingToolsItem(5)", "frmMarquees"},
            {"popNonCodingToolsItem(6)", "frmParagraphs"}, {"popNonCodingToolsItem(7)", "CStuff"},
            {"popNonCodingToolsItem(8)", "frmTables"},     {"popFontItem(0)", "frmParagraphs"},
            {"popFontItem(1)", "frmFonts"},
            {"popFormsItem(0)", "frmForms"},               {"popFormsItem(1)", "frmInput"},
            {"popFormsItem(2)", "frmSearchEngines"},       {"popFramesItem(0)", "FormWizard"},
            {"popFramesItem(1)", "frmIFrame"},             {"popGraphicsSoundItem(0)", "frmGraphics"},
            {"popGraphicsSoundItem(1)", "frmMarquees"},    {"popGraphicsSoundItem(2)", "frmSound"},
            {"popGraphicsSoundItem(3)", "CStuff"},         {"popGraphicsSoundItem(4)", "frmImap"},
            {"popListsItem(0)", "frmLists"},               {"popTablesItem(0)", "frmTables"},
            {"popScriptingTools(0)", "frmInsertScript"},   {"popScriptingTools(1)", "InScript"},
            {"popScriptingTools(2)", "frmScriptWizard"},   {"popScriptingTools(3)", "frmControls"},
            {"popScriptingTools(4)", "frmApplet"},
            {"popScriptingTools(5)", "frmParam"},          {"popScriptingTools(6)", "ASP"},
            {"popStyleItem(0)", "CSS"},                    {"popStyleItem(1)", "CSS"},
            {"popStyleItem(2)", "CSS"},
        };
        for (const auto &[item, dialog] : rows)
            QTest::newRow(item) << item << dialog;
    }

    void toolStripItemsOpenTheirTools()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        setDocument("A Title B", "Title");
        QAction *action = this->item(knownMenuName(item));
        QVERIFY(action->isEnabled());
        QCOMPARE(modalClassOpenedBy([action] { action->trigger(); }), dialog);
        QCOMPARE(pane().Text(), QStringLiteral("A Title B"));
    }

    // Each style sheet entry shows its own panel of the editor, whatever the last one was.
    void styleSheetEntriesChooseTheMode()
    {
        const struct { MenuName item; bool full, inline_, inTag; } modes[] = {
            {"popStyleItem(0)", true, false, false},
            {"popStyleItem(2)", false, false, true},
            {"popStyleItem(1)", false, true, false},
            {"popStyleItem(2)", false, false, true},
        };
        for (const auto &mode : modes) {
            bool checked = false;
            QAction *action = item(mode.item);
            modalClassOpenedBy([action] { action->trigger(); }, [&](QWidget &dialog) {
                auto *css = qobject_cast<CSS *>(&dialog);
                QVERIFY(css);
                QCOMPARE(css->picFull->isVisible(), mode.full);
                QCOMPARE(css->picInline->isVisible(), mode.inline_);
                QCOMPARE(css->picInTag->isVisible(), mode.inTag);
                checked = true;
            });
            QVERIFY2(checked, mode.item.latin1());
        }
    }

    // --- the custom bar ---------------------------------------------------------------------

    void customBarTabs()
    {
        QTabBar *strip = window().TabStrip2;
        Keys::customText(0).write("<b>Mine</b>");
        Keys::customText(1).write("<p>" + NL + "Two lines</p>");
        Keys::customText(5).write("Last");

        setDocument("A Title B", "Title");
        clickTab(strip, 1);
        QCOMPARE(pane().Text(), QStringLiteral("A <b>Mine</b> B"));
        checkUndoable("A Title B");

        setDocument("", "");
        clickTab(strip, 2);
        QCOMPARE(pane().Text(), "<p>" + NL + "Two lines</p>");
        setDocument("", "");
        clickTab(strip, 6);
        QCOMPARE(pane().Text(), QStringLiteral("Last"));

        // Nothing stored: nothing happens, and the document stays saved.
        setDocument("A Title B", "Title");
        clickTab(strip, 3);
        QCOMPARE(pane().Text(), QStringLiteral("A Title B"));
        QVERIFY(document().Saver);

        // The first tab opens the settings and never inserts.
        QCOMPARE(modalClassOpenedBy([&] { clickTab(strip, 0); }), QStringLiteral("frmSettings"));
        QCOMPARE(pane().Text(), QStringLiteral("A Title B"));
        QVERIFY(document().Saver);
    }

    // --- the reference tree -----------------------------------------------------------------

    void treeDoubleClick_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caretAfter"); // -1: not checked

        const QString xhtml = QStringLiteral("XHTML1 Transitional");
        QTest::newRow("method") << QStringList{"JScript 5.0 Language", "Methods", "abs"} << "x = ;" << "" << 4
                                << "x = abs();" << 8;
        QTest::newRow("function") << QStringList{"VBScript 5.0 Language", "Functions", "Year"} << "" << "" << 0
                                  << "Year()" << 5;
        QTest::newRow("empty element") << QStringList{xhtml, "br      EMPTY"} << "A word B" << "word" << 0
                                       << "A <br /> B" << -1;
        QTest::newRow("element wraps") << QStringList{xhtml, "b"} << "A word B" << "word" << 0 << "A <b>word</b> B" << -1;
        QTest::newRow("attribute") << QStringList{xhtml, "p", "align="} << "<p >" << "" << 3 << "<p align=\"\">" << 10;
        QTest::newRow("attribute after the name") << QStringList{xhtml, "p", "align="} << "<p>" << "" << 2
                                                  << "<p align=\"\">" << 10;
        QTest::newRow("entity") << QStringList{"Character Sets", "Latin Characters", QString::fromUtf8("&nbsp;     \u00A0")}
                                << "AB" << "" << 1 << "A&nbsp;B" << -1;
        QTest::newRow("emoticon") << QStringList{"Emoticons", ": o D"} << "" << "" << 0 << ": o D" << -1;
        QTest::newRow("statement") << QStringList{"VBScript 5.0 Language", "Statements", "On Error"} << "" << "" << 0
                                   << "On Error" << -1;
        QTest::newRow("document type")
            << QStringList{xhtml, "!DOCTYPE PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
                                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"      EMPTY"}
            << "" << "" << 0
            << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
            << -1;
        QTest::newRow("a package document type")
            << QStringList{"OpenEBook Packages 1.0 ", "!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 "
                                                      "Package//EN\" \"http://openebook.org/dtds/oeb-1.0/oebpkg1.dtd\"      EMPTY"}
            << "" << "" << 0
            << "<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 Package//EN\" "
               "\"http://openebook.org/dtds/oeb-1.0/oebpkg1.dtd\">"
            << -1;
        QTest::newRow("root") << QStringList{xhtml} << "A word B" << "word" << 0 << "A word B" << -1;
        QTest::newRow("entity set") << QStringList{"Character Sets", "Latin Characters"} << "A word B" << "word" << 0
                                    << "A word B" << -1;
    }

    void treeDoubleClick()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, caret);
        QFETCH(QString, result);
        QFETCH(int, caretAfter);

        QTreeWidgetItem *target = node(path);
        QVERIFY(target);
        setDocument(text, selected, caret);
        doubleClick(target);
        QCOMPARE(pane().Text(), result);
        if (caretAfter >= 0) {
            QCOMPARE(pane().SelStart(), caretAfter);
            QCOMPARE(pane().SelLength(), 0);
        }
        if (result != text)
            checkUndoable(text);
        else
            QVERIFY(document().Saver);
    }

    // An element opens to show its attributes, and a second double click leaves it open;
    // a category opens and closes as in any tree.
    void treeDoubleClickOpensElements()
    {
        QTreeWidgetItem *element = node({"XHTML1 Transitional", "p"});
        QTreeWidgetItem *category = node({"JScript 5.0 Language", "Objects"});
        QVERIFY(element && category);
        setDocument("", "");
        QVERIFY(!element->isExpanded());
        doubleClick(element);
        QVERIFY(element->isExpanded());
        doubleClick(element);
        QVERIFY(element->isExpanded());
        // Each insertion leaves the caret between the tags.
        QCOMPARE(pane().Text(), QStringLiteral("<p><p></p></p>"));

        category->setExpanded(false);
        doubleClick(category);
        QVERIFY(category->isExpanded());
        doubleClick(category);
        QVERIFY(!category->isExpanded());
    }

    void treeEnterInserts()
    {
        setDocument("", "");
        QTreeWidgetItem *emoticon = node({"Emoticons", ": - )"});
        showNode(emoticon);
        tree().setCurrentItem(emoticon);
        tree().setFocus();
        QTest::keyClick(&tree(), Qt::Key_Return);
        QCOMPARE(pane().Text(), QStringLiteral(": - )"));
    }

    // Tab is a character in the document: F6 and Shift+F6 reach the tree, where the arrow
    // keys and Enter insert without the mouse.
    void treeReachedFromTheKeyboard()
    {
        setDocument("", "");
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        pane().SetFocus();
        const auto press = [](int key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        };
        QStringList reached;
        for (int i = 0; i < 6 && QApplication::focusWidget() != &tree(); ++i) {
            press(Qt::Key_F6);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"Command44_5", "Drive1", "Dir1", "File2", "TreeView1"}));
        QCOMPARE(pane().Text(), QString());

        // The first root, opened; past its document type node to the element a.
        press(Qt::Key_Home);
        press(Qt::Key_Right);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QCOMPARE(pane().Text(), QStringLiteral("<a></a>"));

        // Onward from the tree come the bars along the top, then the document again; back
        // from it, the bars and the tree.
        tree().setFocus();
        reached.clear();
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_F6);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"TabStrip1", "Picture14", "TabStrip2", "Text1"}));
        QVERIFY(pane().hasFocus());
        reached.clear();
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_F6, Qt::ShiftModifier);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"TabStrip2", "Picture14", "TabStrip1", "TreeView1"}));
    }

    void dateTimeShowsTheTimeWhenOpened()
    {
        QTreeWidgetItem *dateTime = node({"Date/Time"});
        QVERIFY(dateTime);
        QCOMPARE(dateTime->child(6)->text(0), QStringLiteral("7"));
        const QDate before = QDate::currentDate();
        dateTime->setExpanded(true);
        const QDate after = QDate::currentDate();
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(dateTime->child(6)->text(0)).hasMatch());
        const QString longDate = dateTime->child(1)->text(0);
        QVERIFY2(longDate == QLocale().toString(before, QLocale::LongFormat)
                     || longDate == QLocale().toString(after, QLocale::LongFormat),
                 qPrintable(longDate));

        setDocument("", "");
        const QString shortTime = dateTime->child(6)->text(0);
        doubleClick(dateTime->child(6));
        QCOMPARE(pane().Text(), shortTime);
    }

    void treeHint()
    {
        window().setStatusText(StatusPanel::Message, "Other");
        QWidget *viewport = tree().viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::Message), QString(ReferenceHint::Tree));
    }

    // A right click on a DTD root makes it the active DTD; on any later root it changes
    // nothing; the left button never does.
    void rightClickChoosesTheActiveDtd()
    {
        const auto boldRoots = [this] {
            QStringList bold;
            for (int i = 0; i < tree().topLevelItemCount(); ++i) {
                if (tree().topLevelItem(i)->font(0).bold())
                    bold << tree().topLevelItem(i)->text(0);
            }
            return bold;
        };
        const auto click = [this](const QString &rootText, Qt::MouseButton button) {
            QTreeWidgetItem *root = node({rootText});
            QVERIFY(root);
            QTest::mouseClick(tree().viewport(), button, {}, showNode(root).center());
        };
        QCOMPARE(boldRoots(), QStringList{"XHTML1 Transitional"});

        click("SMIL 1.0", Qt::LeftButton);
        QCOMPARE(boldRoots(), QStringList{"XHTML1 Transitional"});
        click("SMIL 1.0", Qt::RightButton);
        QCOMPARE(boldRoots(), QStringList{"SMIL 1.0"});
        QCOMPARE(window().referenceModel().activeDtd()->title, QStringLiteral("SMIL 1.0"));
        click("JScript 5.0 Language", Qt::RightButton);
        click("Character Sets", Qt::RightButton);
        QCOMPARE(boldRoots(), QStringList{"SMIL 1.0"});
        // An element node is no root.
        QTreeWidgetItem *element = node({"XHTML1 Transitional", "p"});
        QTest::mouseClick(tree().viewport(), Qt::RightButton, {}, showNode(element).center());
        QCOMPARE(boldRoots(), QStringList{"SMIL 1.0"});

        // The menu key on a root does what the right button does.
        const auto menuKey = [this](QTreeWidgetItem *item) {
            tree().setCurrentItem(item);
            QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), tree().mapToGlobal(QPoint(0, 0)));
            QApplication::sendEvent(&tree(), &fromKeyboard);
        };
        menuKey(node({"XHTML1 Transitional"}));
        QCOMPARE(boldRoots(), QStringList{"XHTML1 Transitional"});
        menuKey(element);
        menuKey(node({"Character Sets"}));
        QCOMPARE(boldRoots(), QStringList{"XHTML1 Transitional"});

        // So does Shift+F10, for keyboards without a menu key.
        tree().setCurrentItem(node({"SMIL 1.0"}));
        tree().setFocus();
        QTest::keyClick(&tree(), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(boldRoots(), QStringList{"SMIL 1.0"});
    }

    void treeWithoutDocumentDoesNothing()
    {
        window().mnuCloseAll_Click();
        QCOMPARE(window().Text5->text(), QStringLiteral("0"));
        doubleClick(node({"Emoticons", ": - )"}));
        QVERIFY(!window().ActiveForm());
    }

    // --- the colour bar ---------------------------------------------------------------------

    void colourBarPaintsWhatItPicks()
    {
        ColourBar &bar = colourBar();
        QVERIFY(bar.isVisible());
        const QImage image = bar.grab().toImage();
        for (int i = 0; i < ColourPalette::SwatchCount; ++i) {
            const QPoint centre = ColourPalette::swatchPixels(i).center();
            QCOMPARE(image.pixelColor(centre * image.devicePixelRatio()), toQColor(ColourPalette::swatchColour(i)));
            QCOMPARE(ColourPalette::swatchAtPixel(centre.x(), centre.y()), std::optional<int>(i));
        }
        // The dialog button stands past the end of the palette.
        QVERIFY(bar.clrbutton()->geometry().left() * 15 > ColourPalette::ClickLimitTwips);
        QCOMPARE(bar.clrbutton()->tabText(0), QStringLiteral("Other"));
        QCOMPARE(bar.clrbutton()->tabToolTip(0), QStringLiteral("Opens a Color Chooser Dialog Box."));
    }

    // "Other" stands whole in the bar: past the palette where there is room, at the bar's
    // right end in a narrow window, where no swatch is drawn under or beside it.
    void colourBarButtonCoversNoSwatch_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("600 pixels") << 600;
    }

    void colourBarButtonCoversNoSwatch()
    {
        QFETCH(int, width);
        MDIform1 &w = window();
        w.showNormal();
        w.resize(width, 700);
        ColourBar &bar = colourBar();
        QTRY_COMPARE(bar.window()->width(), width);
        QTRY_VERIFY(bar.width() <= width && bar.width() > width - 40);
        const QRect button = bar.clrbutton()->geometry();
        QVERIFY(bar.contentsRect().contains(button));

        QImage bare(bar.size(), QImage::Format_RGB32);
        bar.render(&bare, {}, {}, QWidget::DrawWindowBackground); // the bar without the button
        const QColor background = bar.palette().color(bar.backgroundRole());
        const int middle = ColourPalette::swatchPixels(0).center().y();
        for (int x = button.left() - 1; x <= button.right(); ++x)
            QVERIFY2(bare.pixelColor(x, middle) == background, qPrintable(QString::number(x)));
        QCOMPARE(bare.pixelColor(ColourPalette::swatchPixels(0).center()), toQColor(ColourPalette::swatchColour(0)));
        if (width == 1280)
            QVERIFY(button.left() > ColourPalette::swatchPixels(ColourPalette::SwatchCount - 1).right());
        else // as few swatches as may be give way to the tab
            QVERIFY(bar.contentsRect().right() - (button.left() + bar.clrbutton()->tabRect(0).right()) <= 4);
    }

    void colourBarClicks_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("inserted"); // "" nothing; "bg" the bar's background

        QTest::newRow("band 1, third") << QPoint(4 * 7 + 3, 9) << int(Qt::LeftButton) << "#870000";
        QTest::newRow("right button") << QPoint(4 * 7 + 3, 9) << int(Qt::RightButton) << "#870000";
        QTest::newRow("band 9, fourth") << QPoint(45 * 7 + 3, 9) << int(Qt::LeftButton) << "#B45A00";
        QTest::newRow("band 15, first") << QPoint(72 * 7 + 3, 9) << int(Qt::LeftButton) << "#000000";
        QTest::newRow("last") << QPoint(78 * 7 + 3, 9) << int(Qt::LeftButton) << "#FFFFFF";
        QTest::newRow("left of the palette") << QPoint(6, 9) << int(Qt::LeftButton) << "bg";
        QTest::newRow("past the limit") << QPoint(560, 9) << int(Qt::LeftButton) << "";
    }

    void colourBarClicks()
    {
        QFETCH(QPoint, pixel);
        QFETCH(int, button);
        QFETCH(QString, inserted);
        if (inserted == "bg")
            inserted = HtmlColor(fromQColor(colourBar().palette().color(colourBar().backgroundRole())));

        setDocument("color=\"red\"", "red");
        QTest::mousePress(&colourBar(), Qt::MouseButton(button), {}, pixel);
        if (inserted.isEmpty()) {
            QCOMPARE(pane().Text(), QStringLiteral("color=\"red\""));
            QVERIFY(document().Saver);
            return;
        }
        QCOMPARE(pane().Text(), "color=\"" + inserted + "\"");
        QCOMPARE(pane().SelStart(), 7 + 7);
        checkUndoable("color=\"red\"");
    }

    // From the keyboard the arrows move a frame over the swatches, Home and End to the ends,
    // and Enter or Space inserts the colour framed.
    void colourBarKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("inserted");
        const int home = Qt::Key_Home, end = Qt::Key_End, left = Qt::Key_Left, right = Qt::Key_Right;
        QTest::newRow("band 1, third") << QList<int>{home, right, Qt::Key_Down, Qt::Key_Return} << "#870000";
        QTest::newRow("back a step") << QList<int>{end, left, Qt::Key_Up, Qt::Key_Space} << "#B4B4B4";
        QTest::newRow("stops at the first") << QList<int>{home, left, Qt::Key_Enter} << "#2D0000";
        QTest::newRow("stops at the last") << QList<int>{end, right, Qt::Key_Space} << "#FFFFFF";
        QList<int> ninth{home};
        for (int i = 0; i < 43; ++i)
            ninth << right;
        QTest::newRow("band 9, fourth") << (ninth << Qt::Key_Return) << "#B45A00";
    }

    void colourBarKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, inserted);
        setDocument("color=\"red\"", "red");
        ColourBar &bar = colourBar();
        bar.setFocus();
        for (const int key : keys)
            QTest::keyClick(&bar, Qt::Key(key));
        QCOMPARE(pane().Text(), "color=\"" + inserted + "\"");
        QCOMPARE(bar.accessibleDescription(), inserted);
        checkUndoable("color=\"red\"");
    }

    // The frame shows round the swatch the keyboard stands on while the bar has the focus.
    void colourBarFramesTheKeyboardSwatch()
    {
        ColourBar &bar = colourBar();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        bar.setCurrentSwatch(10);
        const QRect swatch = ColourPalette::swatchPixels(10);
        const auto ring = [&bar, &swatch] {
            const QImage image = bar.grab().toImage();
            return image.pixelColor(QPoint(swatch.left() - 1, swatch.center().y()) * image.devicePixelRatio());
        };
        QVERIFY(ring() != QColor(Qt::black));
        bar.setFocus();
        QTRY_COMPARE(ring(), QColor(Qt::black));
        // Tab goes on from the swatches to "Other".
        QTest::keyClick(&bar, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar.clrbutton());
    }

    void colourDialogRemembersTheLastChoice()
    {
        QTabBar *other = colourBar().clrbutton();
        setDocument("color=\"red\"", "red");

        prompter().colorAnswers.enqueue(std::nullopt);
        clickTab(other, 0);
        QCOMPARE(prompter().pickers, QStringList{"color"});
        QCOMPARE(pane().Text(), QStringLiteral("color=\"red\""));
        QVERIFY(document().Saver);

        prompter().colorAnswers.enqueue(ColorValue(0x00A5FF)); // orange
        clickTab(other, 0);
        QCOMPARE(pane().Text(), QStringLiteral("color=\"#FFA500\""));
        checkUndoable("color=\"red\"");

        prompter().colorAnswers.enqueue(std::nullopt);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Space);
        QCOMPARE(prompter().colorStarts, (QList<ColorValue>{0, 0, 0x00A5FF}));
    }

    void barsWaitForADocument()
    {
        window().mnuCloseAll_Click();
        QVERIFY(!colourBar().isEnabled());
        // The swatches are greyed with the rest of the bar.
        const QImage greyed = colourBar().grab().toImage();
        for (int i = 0; i < ColourPalette::SwatchCount; ++i) {
            const QColor shown = greyed.pixelColor(ColourPalette::swatchPixels(i).center() * greyed.devicePixelRatio());
            QVERIFY2(shown != toQColor(ColourPalette::swatchColour(i)) && shown.hsvSaturation() < 40,
                     qPrintable(QStringLiteral("swatch %1 shows %2").arg(i).arg(shown.name())));
        }
        QVERIFY(!window().TabStrip1->isEnabled());
        QVERIFY(!window().TabStrip2->isEnabled());
        window().newDocumentWindow();
        QVERIFY(colourBar().isEnabled() && window().TabStrip1->isEnabled());
    }
};

QTEST_MAIN(TstQuickInsert)
#include "tst_quickinsert.moc"
