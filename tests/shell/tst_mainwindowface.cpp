/*
 * Checks the main window as its user and assistive technology meet it: the menu tree and which
 * items are enabled, how the enabled state follows the number of open documents, the layout of the
 * bars and the site pane, the hint panel, external preview, Window menu arrangements, the
 * accessory programs, the visual editor hand-off, and the editing pane's accessibility interface
 * and events. init builds a fresh RunningMainWindow and a temporary site folder that the site file
 * list is pointed at, and cleanup destroys the window before the folder. Where a ScriptedLauncher
 * is in scope, tests read what would have been opened or started from its lists, and they read
 * messages shown to the user from the running window's prompter. hearEvent turns accessibility
 * text events into lines in g_heard, which editsTellReadersWhatChanged compares against a table.
 */
#include "support/accesskeys.h"
#include "support/files.h"
#include "support/patience.h"
#include "support/runningmainwindow.h"
#include "support/scriptedlauncher.h"

#include "editor/documentpane.h"
#include "editor/previewfolders.h"
#include "editor/visualeditorhandoff.h"
#include "files/previewfile.h"
#include "platform/settingkeys.h"
#include "shell/clipboardviewer.h"
#include "shell/commandavailability.h"
#include "shell/externalpreview.h"
#include "shell/mainwindowframe.h"
#include "shell/programcommands.h"
#include "shell/statuspanels.h"
#include "site/filelist.h"
#include "site/sitepane.h"
#include "textengine/richtextaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// "name | caption | shortcut" lines, indented two blanks a level, as the menus stand.
QStringList describeMenu(const QMenu &menu, int depth)
{
    QStringList lines;
    // Two blanks per level: depth 1 gives "  " and depth 2 gives "    ", as in the expected rows
    // of menusHoldTogether.
    const QString indent(depth * 2, u' ');
    for (const QAction *action : menu.actions()) {
        if (action->property("documentEntry").toBool())
            continue; // the Window menu's list of documents
        // A separator's caption is shown as "-", and its name comes first as for any other item.
        QString line = indent + action->objectName() + QStringLiteral(" | ")
                       + (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (!action->shortcut().isEmpty())
            line += QStringLiteral(" | ") + action->shortcut().toString();
        // Trimming removes the leading indent together with any trailing " | " left by an empty
        // caption, and the indent is then put back. An empty recent-file entry becomes "
        // mnuRecents(3) |".
        lines << line.trimmed().prepend(indent);
        // A submenu's own line comes first and its items follow one level deeper.
        if (action->menu())
            lines << describeMenu(*action->menu(), depth + 1);
    }
    return lines;
}

// Collects the leaf items under the named menus, depth first. Submenu entries, separators and the
// Window menu's document list are left out, so the result is the list of items a command can be
// bound to.
QList<QAction *> allItems(const MenuTree &menus, const QStringList &topMenus)
{
    QList<QAction *> items;
    // The lambda calls itself for nested menus, so it is held in a std::function that it captures
    // by reference.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || action->property("documentEntry").toBool())
                continue;
            if (action->menu())
                walk(action->menu());
            else
                items << action;
        }
    };
    for (const QString &name : topMenus)
        walk(menus.menu(knownMenuName(name)));
    return items;
}

// The menu-bar menus followed by the four popup menus, which are not on the bar; allItems reaches
// popup items only through these names.
const QStringList TopMenus{"mnuFile", "mnuEdit", "mnuHTMLbasic", "mnuTools", "mnuView", "mnuWindow",
                           "mnuMSApps", "mnuHelp", "mnuPop", "mnuWebsite", "popDirectory", "popToolBar"};

// What a screen reader gets of the pane's events, as the platform's bridge puts them on the
// bus: a removal and an insertion with where, how long and what (an update is both, and one
// with no text a change to read again), and the caret's moves.
QStringList g_heard;

// Text longer than 40 characters is replaced by its length, so a 5000-character paste is heard as
// "<5000 characters>". CRLF is written out as the visible \r\n so that each expected line stays on
// one line.
QString heardText(const QString &text)
{
    if (text.size() > 40)
        return QStringLiteral("<%1 characters>").arg(text.size());
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
}

void hearEvent(QAccessibleEvent *event)
{
    // Empty text logs nothing, so an update that only inserts produces a single "insert" line.
    const auto change = [](const char *kind, int pos, const QString &text) {
        if (!text.isEmpty())
            g_heard << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(kind)).arg(pos).arg(text.size()).arg(heardText(text));
    };
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        change("insert", insert->changePosition(), insert->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        change("delete", remove->changePosition(), remove->textRemoved());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        // An update with neither removed nor inserted text is logged as one "changed from" line at
        // its position, meaning the reader should read again from there.
        if (update->textRemoved().isEmpty() && update->textInserted().isEmpty())
            g_heard << QStringLiteral("changed from %1").arg(update->changePosition());
        // Removal is logged before insertion and both at the same position, which matches the way
        // an update replaces a stretch.
        change("delete", update->changePosition(), update->textRemoved());
        change("insert", update->changePosition(), update->textInserted());
        break;
    }
    case QAccessible::TextCaretMoved:
        g_heard << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        break;
    default:
        break;
    }
}

void moveMouse(QWidget *widget, const QPoint &pos)
{
    // A synthetic move with no button pressed is sent straight to the widget, so hover handling
    // runs without a real cursor over the window.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// An executable script at path that writes its argument count and arguments, one a line,
// into out.
bool writeStubProgram(const QString &path, const QString &out)
{
    // The script writes $# and then each argument on its own line, and the output path is
    // single-quoted. A call with one argument "/a b/c" leaves "1\n/a b/c\n" in out.
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out.toUtf8() + "'\n";
    if (!writeFileBytes(path, script))
        return false;
    // The script must be executable by its owner for the program to start it.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The main window's face: its menus, the commands a document needs, the layout of the
// bars, the document buttons, the Window menu, the programs it starts and what assistive
// technology sees of the editing pane.
class TstMainWindowFace : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningMainWindow> m_running;
    // A temporary folder made fresh for each test, which the site file list points at.
    std::unique_ptr<QTemporaryDir> m_siteFolder;

    MDIform1 &window() const { return *m_running->window; }
    QAction *item(MenuName name) const { return window().menus().action(name); }
    DocumentWindow &active() const { return *window().ActiveForm(); }
    const QTemporaryDir &site() const { return *m_siteFolder; }
    // The Message panel, where button hints are shown.
    QString panel4() const { return window().StatusBar1->panelText(StatusPanel::Message); }

private slots:
    void init()
    {
        m_running = std::make_unique<RunningMainWindow>();
        m_siteFolder = std::make_unique<QTemporaryDir>();
        // The site list points at the empty temporary folder, so every test starts with no site
        // files.
        QVERIFY(window().File2->setPath(site().path()));
    }
    void cleanup()
    {
        // The window goes first, while the folder it lists still exists.
        m_running.reset();
        m_siteFolder.reset();
    }

    // --- the menu tree ----------------------------------------------------------------------

    // The menus as their table builds them: each name once, no access key twice in one menu,
    // a command bound to every item, the popup menus off the bar; and a few rows as they stand.
    void menusHoldTogether()
    {
        QHash<QString, int> names;
        // Counts each name in the menu table, and any name counted more than once fails with that
        // name.
        for (const MenuTree::Entry &entry : MenuTree::entries())
            ++names[QString::fromLatin1(entry.name)];
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));

        QList<QMenu *> menus;
        // The list starts with the bar's menus, and the popups are appended; submenus are appended
        // while it is being walked.
        for (QAction *top : window().menuBar()->actions())
            menus << top->menu();
        for (const MenuName popup : {MenuName("mnuPop"), MenuName("mnuWebsite"), MenuName("popDirectory"),
                                     MenuName("popToolBar")}) {
            menus << window().menus().menu(popup);
            // A popup menu must not also be a menu-bar entry.
            QVERIFY(!window().menuBar()->actions().contains(menus.last()->menuAction()));
        }
        int items = 0;
        // The loop runs by index because submenus found on the way are appended to menus and
        // visited later. The walk is breadth first and covers every level.
        for (int i = 0; i < menus.size(); ++i) {
            QString keys;
            for (QAction *action : menus[i]->actions()) {
                if (action->isSeparator() || action->property("documentEntry").toBool())
                    continue;
                // The mnemonic is the letter after '&' in the caption. keys gathers one character
                // per item of this menu for the repeat check.
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                if (!key.isEmpty())
                    keys += QChar(key[0].key());
                if (action->menu()) {
                    menus << action->menu();
                    continue;
                }
                ++items;
                // Every leaf item must have a command bound to it.
                QVERIFY2(window().menus().isBound(knownMenuName(action->objectName())), qPrintable(action->objectName()));
            }
            // The one pair the captions give: "&Quickstart..." and "Visual &QV..." share Q, which
            // then moves between the two and Enter takes the one reached.
            const QString allowed = menus[i]->objectName() == "mnuAZ" ? QStringLiteral("Q") : QString();
            // repeatedAccessKeys must return exactly the allowed repeats: none in any menu except
            // Q in mnuAZ.
            QVERIFY2(repeatedAccessKeys(keys) == allowed, qPrintable(menus[i]->objectName() + ": " + keys));
        }
        // 187 leaf items across the bar menus and the popups.
        // everyItemShowsAndOnlyBoundOnesAreUsable expects the same count from allItems.
        QCOMPARE(items, 187);

        QStringList bar;
        for (QAction *top : window().menuBar()->actions())
            bar << top->objectName() + " | " + top->text();
        QCOMPARE(bar, (QStringList{"mnuFile | &File", "mnuEdit | &Edit", "mnuHTMLbasic | &XHTML", "mnuTools | &Tools",
                                   "mnuView | &View", "mnuWindow | &Window", "mnuMSApps | &MS Apps",
                                   "mnuHelp | Hel&p"}));
        QStringList rows;
        for (QMenu *menu : std::as_const(menus))
            rows << menu->objectName() + " | " + menu->title() << describeMenu(*menu, 1);
        // Sample rows as describeMenu writes them. "&&" in a caption is a literal ampersand, and a
        // row without a third part has no shortcut.
        for (const char *row : {"mnuFile | &File", "  mnuNewItem | &New... | Ctrl+N", "  div6 | -",
                                "  mnuRecentFile | Open &Recent File", "    mnuRecents(3) |", "  mnuExitItem | E&xit",
                                "  mnuFindItem | &Find... | F3", "  mnuLineItem | Goto Line... | Ctrl+L",
                                "    mnuHItem(5) | Heading &6 <h6></h6>", "    mnuVisualItem | Visual &QV...",
                                "  mnuManualItem | &Online Manual | F1", "mnuPop | Pop", "  mnuPopItem(14) | &Strikethru Text <strike></strike>",
                                "popDirectory | popDirectory", "    popListsItem(7) | <dt> && <dd>"})
            QVERIFY2(rows.contains(QString::fromLatin1(row)), row);
    }

    // Every item shows; an item is usable exactly when a command is bound to it.
    void everyItemShowsAndOnlyBoundOnesAreUsable()
    {
        const QList<QAction *> items = allItems(window().menus(), TopMenus);
        QCOMPARE(items.size(), 187);
        for (QAction *action : items) {
            // Only the empty recent-file entries hide (a hidden item counts as disabled).
            if (action->objectName().startsWith("mnuRecents") && action->text().isEmpty())
                continue;
            QVERIFY2(action->isVisible(), qPrintable(action->objectName()));
            const bool bound = window().menus().isBound(knownMenuName(action->objectName()));
            // Documents without a preview pane have no visual editor.
            const bool expected = bound && action->objectName() != "mnuVisualItem";
            QVERIFY2(action->isEnabled() == expected, qPrintable(action->objectName()));
        }
        // The tools the program has by now.
        const MenuName tools[] = {"mnuOpenItem", "mnuInternetItem", "mnuClose", "mnuCloseAll", "mnuImport1", "mnuImport2", "mnuSaveItem",
              "mnuSaveregItem", "mnuPrintItem", "mnuFindFileItem", "mnuFTPItem", "mnuPIMItem", "mnuExitItem",
              "mnuUndoItem", "mnuCutItem", "mnuAnchorItem", "mnuASPItem", "mnuBGSItem", "mnuFloatingFrameItem",
              "mnuFrameBuilderItem", "mnuFontItem", "mnuFormWItem", "mnuFormInputItem", "mnuHRule", "mnuImageItem",
              "mnuIntagItem", "mnuJavaItem", "mnuListBuilderItem", "mnuMarqueeItem", "mnuParametersItem",
              "mnuQuickstartItem", "mnuScriptsItem", "mnuPrescriptsItem", "mnuSearchEnginesItem", "mnuStyleItem",
              "mnuInlineItem", "inStyleItem", "mnuTableItem", "mnuViewItem(0)", "mnuViewItem(3)", "mnuSettingsItem",
              "mnuWindowItem(0)", "mnuWindowItem(3)", "mnuMSAppsItem(0)", "mnuMSAppsItem(1)", "mnuMSAppsItem(2)",
              "mnuW3CItem", "mnuPopItem(6)", "mnuPopItem(15)", "mnuWebsiteLinkItem", "popDirectoryRefresh"};
        for (const MenuName name : tools)
            QVERIFY2(window().menus().isBound(name), name.latin1());
        // An item the program holds back stays greyed when its command arrives.
        window().menus().bind("mnuVisualItem", [] {});
        QVERIFY(!item("mnuVisualItem")->isEnabled());
    }

    // --- command availability ---------------------------------------------------------------

    void commandsNeedingADocumentFollowTheCounter()
    {
        MenuTree &menus = window().menus();
        const QList<QAction *> items = allItems(menus, TopMenus);
        // The enabled state of every item is recorded with the starting document open, and both
        // halves of the test compare against this record.
        QHash<QAction *, bool> before;
        for (QAction *action : items)
            before.insert(action, action->isEnabled());
        // An item is held back when its name is one of documentCommandNames.
        const auto heldBack = [&](const QString &name) {
            return std::ranges::count(documentCommandNames(), knownMenuName(name)) > 0;
        };

        window().mnuCloseAll_Click();
        // Text5 shows the number of open documents.
        QCOMPARE(window().Text5->text(), QStringLiteral("0"));
        for (const MenuName menu : {MenuName("mnuEdit"), MenuName("mnuHTMLbasic"), MenuName("mnuTools")})
            QVERIFY(!menus.menu(menu)->menuAction()->isEnabled());
        QVERIFY(!menus.action("mnuTutorialItem")->isEnabled());
        for (QAction *action : items) {
            // With no document open, held-back items are disabled and every other item keeps its
            // recorded state.
            const bool expected = heldBack(action->objectName()) ? false : before.value(action);
            QVERIFY2(action->isEnabled() == expected, qPrintable(action->objectName()));
        }
        // The document buttons from Open to Count are disabled exactly when their index is in
        // documentButtonIndexes.
        for (int i = DocumentButton::Open; i < DocumentButton::Count; ++i) {
            const bool needsDocument = documentButtonIndexes().contains(i);
            QVERIFY2(window().Picture11->command44(i)->isEnabled() != needsDocument, qPrintable(QString::number(i)));
        }
        // New is usable exactly when File, "New..." is.
        QCOMPARE(window().Picture11->command44(DocumentButton::New)->isEnabled(), menus.action("mnuNewItem")->isEnabled());
        // Site tool buttons do not depend on the document count.
        for (int i = 0; i < SiteToolButton::Count; ++i)
            QVERIFY(window().Picture11->command93(i)->isEnabled());
        for (QWidget *bar : {static_cast<QWidget *>(window().TabStrip1), static_cast<QWidget *>(window().TabStrip2),
                             window().Picture14, window().Picture15})
            QVERIFY(!bar->isEnabled());
        for (const MenuName menu :
             {MenuName("mnuFile"), MenuName("mnuView"), MenuName("mnuWindow"), MenuName("mnuMSApps"), MenuName("mnuHelp")})
            QVERIFY(menus.menu(menu)->menuAction()->isEnabled());

        // Opening one document restores the recorded state exactly and enables every document
        // button.
        window().newDocumentWindow();
        QCOMPARE(window().Text5->text(), QStringLiteral("1"));
        for (QAction *action : items)
            QVERIFY2(action->isEnabled() == before.value(action), qPrintable(action->objectName()));
        for (int i = DocumentButton::Open; i < DocumentButton::Count; ++i)
            QVERIFY(window().Picture11->command44(i)->isEnabled());
        QVERIFY(window().TabStrip1->isEnabled() && window().Picture14->isEnabled());
    }

    // The size and line of a closed document do not stay for the next, empty one.
    void statusPanelsForgetTheClosedDocument()
    {
        RichTextPane *pane = active().Text1;
        // The text spans two lines, so with the caret at the end the Line panel reads 2.
        pane->setText("<p>\r\nx</p>");
        pane->setSelStart(pane->length());
        QVERIFY(!window().StatusBar1->panelText(StatusPanel::FileSize).isEmpty());
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::Line), QStringLiteral("2"));
        const QString firstSize = window().StatusBar1->panelText(StatusPanel::FileSize);

        // A second document changed and closed leaves the first one's own figures behind.
        DocumentWindow *second = window().newDocumentWindow();
        second->Text1->setText(QStringLiteral("<html>\r\n<body>\r\n</body>\r\n</html>"));
        second->Text1->setSelStart(0);
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::Line), QStringLiteral("1"));
        // Marked as saved, so close() is expected to succeed and return true.
        second->Saver = true;
        QVERIFY(second->close());
        // The first document becomes active again through events, so the test polls for it before
        // reading the panels.
        QTRY_VERIFY(window().ActiveForm() && window().ActiveForm()->Text1 == pane);
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::FileSize), firstSize);
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::Line), QStringLiteral("2"));

        active().Saver = true;
        window().mnuCloseAll_Click();
        QCOMPARE(window().Text5->text(), QStringLiteral("0"));
        window().newDocumentWindow();
        // After close all and a new document, the panels show empty values while their captions
        // stay.
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::FileSize), QString());
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::Line), QString());
        const auto label = [this](const char *name) { return window().StatusBar1->findChild<QLabel *>(name)->text(); };
        QCOMPARE(label("Panel1"), QStringLiteral("File Size"));
        QCOMPARE(label("Panel5"), QStringLiteral("Line"));
    }

    // --- layout and bars --------------------------------------------------------------------

    void sitePaneHeightOnResize_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("paneHeight");
        QTest::addColumn<int>("after");

        // The rows encode the rule for the pane height in twips: it is kept while the window
        // leaves at least 3000 twips besides it, and otherwise becomes window height minus 3000
        // but not below 100. For example, 4000 − 3000 = 1000, and 3050 gives 100. The pane never
        // grows, and a hidden pane or a minimised window leaves the height unchanged.
        QTest::newRow("room enough") << false << 9000 << true << 2600 << 2600;
        QTest::newRow("exactly 3000 left") << false << 5600 << true << 2600 << 2600;
        QTest::newRow("shrinks") << false << 4000 << true << 2600 << 1000;
        QTest::newRow("never below 100") << false << 3050 << true << 2600 << 100;
        QTest::newRow("100 left") << false << 3100 << true << 2600 << 100;
        QTest::newRow("never grows") << false << 20000 << true << 500 << 500;
        QTest::newRow("hidden pane") << false << 4000 << false << 2600 << 2600;
        QTest::newRow("minimised") << true << 4000 << true << 2600 << 2600;
    }

    void sitePaneHeightOnResize()
    {
        QFETCH(bool, minimised);
        QFETCH(int, windowHeight);
        QFETCH(bool, shown);
        QFETCH(int, paneHeight);
        QFETCH(int, after);
        QCOMPARE(sitePaneHeightAfterResize({minimised, windowHeight, shown, paneHeight}), after);
    }

    void resizingTheWindowFitsThePane()
    {
        MDIform1 &w = window();
        w.showNormal();
        w.resize(800, 700);
        // At 700 pixels the window has room for the full 2600 twips.
        QCOMPARE(w.Picture11->heightTwips(), 2600);
        item("mnuViewItem(3)")->trigger(); // hidden: resizing leaves it alone
        w.resize(800, 360);
        QCOMPARE(w.Picture11->heightTwips(), 2600);
        item("mnuViewItem(3)")->trigger(); // shown again in the smaller window: it fits
        // When shown again in the smaller window the pane fits by the rule: window height minus
        // 3000.
        QCOMPARE(w.Picture11->heightTwips(), w.heightTwips() - 3000);
        // The status bar starts at or below the pane's bottom edge, so the two do not overlap.
        QVERIFY(w.StatusBar1->geometry().top() >= w.Picture11->mapTo(&w, QPoint(0, w.Picture11->height())).y());
    }

    void statusPanelsWidenToFitTheirText()
    {
        StatusPanels bar;
        bar.resize(900, 30);
        bar.show();
        auto *size = bar.findChild<QLabel *>(QStringLiteral("Panel2"));
        QVERIFY(size);
        const auto fits = [size] {
            return size->fontMetrics().horizontalAdvance(size->text()) <= size->contentsRect().width();
        };
        bar.setPanelText(StatusPanel::FileSize, QStringLiteral("1 bytes"));
        QVERIFY(fits());
        bar.setPanelText(StatusPanel::FileSize, QStringLiteral("123456789012345 bytes"));
        QVERIFY(fits());
        // A shorter text than one that fitted, in a font three times as large, fits too.
        bar.setPanelText(StatusPanel::FileSize, QStringLiteral("12 bytes"));
        QFont large = size->font();
        large.setPointSizeF(large.pointSizeF() * 3);
        size->setFont(large);
        bar.setPanelText(StatusPanel::FileSize, QStringLiteral("98765 bytes"));
        QVERIFY(fits());
    }

    void viewItemsHideAndShowTheBarsInOrder()
    {
        MDIform1 &w = window();
        QWidget *bars[] = {w.Picture1, w.Picture14, w.Picture15, w.Picture11};
        // View items 0 to 3 toggle Picture1, Picture14, Picture15 and Picture11 in that order, and
        // each item's check mark follows its bar.
        for (int i = 0; i < 4; ++i) {
            QAction *view = item(MenuItems("mnuViewItem")[i]);
            view->trigger();
            QVERIFY(bars[i]->isHidden());
            QVERIFY(!view->isChecked());
        }
        // Shown again in the other order, they come back in theirs.
        for (int i = 3; i >= 0; --i) {
            QAction *view = item(MenuItems("mnuViewItem")[i]);
            view->trigger();
            QVERIFY(!bars[i]->isHidden());
            QVERIFY(view->isChecked());
        }
        // The layout settles through events, so the test polls until the bars are stacked top to
        // bottom in their fixed order whatever order they were shown in.
        QTRY_VERIFY(w.Picture1->y() < w.Picture14->y() && w.Picture14->y() < w.Picture15->y());
        QCOMPARE(w.Picture1->y(), 0);
        QCOMPARE(w.Picture1->accessibleName(), QStringLiteral("Main Toolbar"));
        QCOMPARE(w.Picture11->accessibleName(), QStringLiteral("Website Manager"));
    }

    // --- the document buttons ---------------------------------------------------------------

    void buttonHintsStayUntilTheBackgroundIsReached()
    {
        SitePane *pane = window().Picture11;
        moveMouse(pane->command44(DocumentButton::New), QPoint(3, 3));
        QCOMPARE(panel4(), QStringLiteral("Creates a new document"));
        moveMouse(pane->command44(DocumentButton::SecondBrowser), QPoint(3, 3)); // a button without a hint of its own
        QCOMPARE(panel4(), QStringLiteral("Creates a new document"));
        moveMouse(pane->command44(DocumentButton::Print), QPoint(3, 3));
        QCOMPARE(panel4(), QStringLiteral("Prints the document"));
        // The far right of the main toolbar has no hint, and reaching it clears the panel.
        moveMouse(window().Picture1, QPoint(window().Picture1->width() - 2, 2));
        QCOMPARE(panel4(), QString());
        // The documents' background, where no document window covers it.
        QMdiSubWindow *document = window().mdiArea->subWindowList().constFirst();
        // The document window is made small, so the area's background is exposed at (300, 300).
        document->showNormal();
        document->setGeometry(0, 0, 200, 150);
        moveMouse(pane->command44(DocumentButton::ColourCoding), QPoint(3, 3));
        // Passing over a document window keeps the last hint; only the background clears it.
        moveMouse(document, QPoint(20, 20));
        QCOMPARE(panel4(), QStringLiteral("Color codes the XHTML code"));
        moveMouse(window().mdiArea->viewport(), QPoint(300, 300));
        QCOMPARE(panel4(), QString());
    }

    void iconButtonsCarryTheirHintsAsNames_data()
    {
        QTest::addColumn<bool>("site");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");

        // Each icon button's hint is its accessible name. The site flag selects the site tool
        // buttons (command93) instead of the document buttons (command44).
        QTest::newRow("new") << false << int(DocumentButton::New) << "Creates a new document";
        QTest::newRow("save as") << false << int(DocumentButton::SaveAs) << "Saves the document";
        QTest::newRow("colour coding") << false << int(DocumentButton::ColourCoding) << "Color codes the XHTML code";
        QTest::newRow("browser 1") << false << int(DocumentButton::FirstBrowser) << "Previews the document in external browser 1";
        QTest::newRow("browser 3") << false << int(DocumentButton::ThirdBrowser) << "Previews the document in external browser 3";
        QTest::newRow("thumbnails") << true << int(SiteToolButton::Thumbnails) << "Browses the images in the Website Directory";
        QTest::newRow("ftp") << true << int(SiteToolButton::FtpUpload) << "Transfers Files to an FTP Directory";
    }

    void iconButtonsCarryTheirHintsAsNames()
    {
        QFETCH(bool, site);
        QFETCH(int, index);
        QFETCH(QString, name);
        QPushButton *button = site ? window().Picture11->command93(index) : window().Picture11->command44(index);
        QCOMPARE(button->accessibleName(), name);
        QVERIFY(!button->accessibleDescription().isEmpty());
    }

    // The editing pane keeps Tab for indenting: F6 leads out of it to the buttons beside the
    // site pane (the previews and colour coding have no menu item), Tab walks them, and
    // Shift+F6 leads back.
    void sitePaneButtonsAreReachedFromTheKeyboard()
    {
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        active().Text1->setText("<p>x</p>");
        active().Text1->SetFocus();

        // F6 moves focus from the editing pane to the first browser button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), window().Picture11->command44(DocumentButton::FirstBrowser));
        QStringList reached;
        // Tab is pressed until focus leaves the site pane or reaches something that is not a
        // button. The cap of 20 ends the loop if Tab cycles among the buttons forever.
        for (QWidget *focus = QApplication::focusWidget(); window().Picture11->isAncestorOf(focus)
                                                           && qobject_cast<QPushButton *>(focus) && reached.size() < 20;
             focus = QApplication::focusWidget()) {
            reached << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Fifteen buttons are reached, and all eleven Command44_0 to Command44_10 are among them.
        QCOMPARE(reached.size(), 15);
        for (int index = 0; index < 11; ++index)
            QVERIFY2(reached.contains(QStringLiteral("Command44_%1").arg(index)), qPrintable(reached.join(u' ')));

        window().Picture11->command44(DocumentButton::ColourCoding)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), active().Text1);

        window().Picture11->command44(DocumentButton::ColourCoding)->setFocus();
        // Space on the focused colour-coding button presses it, so the tag is coloured the same as
        // after a click.
        QTest::keyClick(window().Picture11->command44(DocumentButton::ColourCoding), Qt::Key_Space);
        QCOMPARE(CharFormat::color(active().Text1->formatAt(0)), window().Color5);
    }

    void colourCodingButtonColoursTheDocument()
    {
        active().Text1->setText("<p>x</p>");
        window().Picture11->command44(DocumentButton::ColourCoding)->click();
        QCOMPARE(CharFormat::color(active().Text1->formatAt(0)), window().Color5);
    }

    // --- external preview -------------------------------------------------------------------

    void previewPaths_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("site"); // the folder of an unsaved document's previews
        QTest::addColumn<QString>("path");

        // An unsaved caption uses the given folder and gives no path when there is none. A saved
        // file gets "caching" plus its own extension in its own folder. The .js row expects
        // "cachingu.js". A name with no extension gets .htm, and a dot in the folder name is not
        // taken as an extension.
        QTest::newRow("unsaved") << "New 3" << "/cache/unsaved-1" << "/cache/unsaved-1/caching.htm";
        QTest::newRow("unsaved, no folder") << "New 3" << "" << "";
        QTest::newRow("html") << "/home/a/index.html" << "/srv" << "/home/a/caching.html";
        QTest::newRow("htm") << "/home/a/index.htm" << "/srv" << "/home/a/caching.htm";
        QTest::newRow("css") << "/home/a/site.css" << "/srv" << "/home/a/caching.css";
        QTest::newRow("two-letter extension") << "/home/a/menu.js" << "/srv" << "/home/a/cachingu.js";
        QTest::newRow("no extension") << "/home/a/README" << "/srv" << "/home/a/caching.htm";
        QTest::newRow("dotted folder") << "/home/a.b/xy" << "/srv" << "/home/a.b/caching.htm";
    }

    void previewPaths()
    {
        QFETCH(QString, caption);
        QFETCH(QString, site);
        QFETCH(QString, path);
        QCOMPARE(ExternalPreview::previewPath(caption, site), path);
    }

    void previewOfAnEmptyDocumentShowsNothing()
    {
        ScriptedLauncher launcher;
        window().Picture11->command44(DocumentButton::FirstBrowser)->click();
        // An empty document gives the message and no preview: no file is written and nothing is
        // launched.
        QCOMPARE(m_running->prompter->messages, QStringList{"There is nothing to show!"});
        QVERIFY(!QFile::exists(site().filePath("caching.htm")));
        QVERIFY(launcher.opened.isEmpty() && launcher.programs.isEmpty());
    }

    void previewWithoutABrowserUsesTheDesktopDefault_data()
    {
        QTest::addColumn<QString>("setting"); // "absent" for none stored
        QTest::newRow("absent") << "absent";
        QTest::newRow("None") << "None";
        QTest::newRow("empty") << "";
    }

    void previewWithoutABrowserUsesTheDesktopDefault()
    {
        QFETCH(QString, setting);
        // The "absent" row stores nothing, while the other two rows store "None" or an empty
        // value; all three lead to the desktop default.
        if (setting != "absent")
            Keys::browser(1).write(setting);
        ScriptedLauncher launcher;
        active().Text1->setText("<p>hello</p>");
        window().Picture11->command44(DocumentButton::FirstBrowser)->click();
        QCOMPARE(m_running->prompter->messages,
                 QStringList{"No specific browser specified in settings dialog box. Using default browser."});
        // An unsaved document's preview is written to its private folder, not the site folder.
        const QString path = active().previewFolder() + "caching.htm";
        // The unsaved document's preview lies under the program's cache, and its bytes are exactly
        // the pane text.
        QVERIFY(isInProgramCache(path));
        QCOMPARE(launcher.opened, QStringList{path});
        QCOMPARE(readFileBytes(path), QByteArray("<p>hello</p>"));
        QVERIFY(!QFile::exists(site().filePath("caching.htm")));
    }

    // A browser program gets the preview file's path as its one argument, blanks and all.
    void previewStartsTheChosenBrowserWithThePath()
    {
        QTemporaryDir programs;
        const QString out = programs.filePath("arguments.txt");
        // The browser's path and the document's folder both contain blanks, to show the path
        // reaches the program as a single argument.
        const QString browser = programs.filePath("stub browser");
        QVERIFY(writeStubProgram(browser, out));
        Keys::browser(2).write(browser);
        QVERIFY(QDir(site().path()).mkdir("my site"));
        const QString document = site().filePath("my site/page one.html");
        // Shell characters in the content reach the preview file unchanged; only the file's path
        // is passed to the browser.
        QVERIFY(writeFileBytes(document, "<b>x</b>; rm -rf 'y'"));
        DocumentWindow &d = active();
        QVERIFY(d.loadFile(document));

        window().Picture11->command44(DocumentButton::SecondBrowser)->click();
        const QString preview = site().filePath("my site/caching.html");
        // The stub runs as a separate process, so the test polls up to PatienceMs until its output
        // reads "1" followed by the preview path.
        QTRY_COMPARE_WITH_TIMEOUT(readFileBytes(out), "1\n" + preview.toUtf8() + "\n", PatienceMs);
        QCOMPARE(readFileBytes(preview), QByteArray("<b>x</b>; rm -rf 'y'"));
        QVERIFY(m_running->prompter->messages.isEmpty());
    }

    void previewSaysWhenTheBrowserCannotStart()
    {
        Keys::browser(3).write(site().filePath("no such browser"));
        active().Text1->setText("text");
        window().Picture11->command44(DocumentButton::ThirdBrowser)->click();
        QCOMPARE(m_running->prompter->messages, QStringList{"Unable to start browser."});
        // The preview file is still written when the browser fails to start.
        QVERIFY(QFile::exists(active().previewFile()));
    }

    // A folder that takes no file (the document's folder gone meanwhile) is said.
    void previewSaysWhenItCannotWriteTheFile()
    {
        ScriptedLauncher launcher;
        // The caption names a file in a folder that does not exist, so the preview cannot be
        // written beside it.
        active().setCaption(site().filePath("gone/page.htm"));
        active().Text1->setText("text");
        window().Picture11->command44(DocumentButton::FirstBrowser)->click();
        QCOMPARE(m_running->prompter->messages.size(), 1);
        QVERIFY(m_running->prompter->messages[0].startsWith("Cannot write the preview file"));
        QVERIFY(launcher.opened.isEmpty());
    }

    // A file of the user's with the preview's name is never written over: the browser gets a
    // copy of the program's own beside it, written again while it is as the program left it,
    // and removed with the document's window.
    void previewCopyLeavesTheUsersFileAndGoesWithTheWindow()
    {
        ScriptedLauncher launcher;
        const QString notes = site().filePath("caching.htm");
        QVERIFY(writeFileBytes(notes, "user notes, not a page"));
        const QString document = site().filePath("g.htm");
        QVERIFY(writeFileBytes(document, "<p>g</p>"));
        QVERIFY(active().loadFile(document));
        window().Picture11->command44(DocumentButton::FirstBrowser)->click();
        QCOMPARE(launcher.opened.size(), 1);
        const QString copy = launcher.opened[0];
        // The copy is in the document's folder under a different name, so the user's caching.htm
        // is left alone.
        QVERIFY2(copy != notes && QFileInfo(copy).absolutePath() == site().path(), qPrintable(copy));
        QCOMPARE(readFileBytes(copy), QByteArray("<p>g</p>"));

        active().Text1->setText("<p>changed</p>");
        window().Picture11->command44(DocumentButton::FirstBrowser)->click();
        // A second preview reuses the same copy and writes the changed text into it.
        QCOMPARE(launcher.opened, QStringList({copy, copy}));
        QCOMPARE(readFileBytes(copy), QByteArray("<p>changed</p>"));
        QCOMPARE(readFileBytes(notes), QByteArray("user notes, not a page"));

        active().Saver = true;
        QVERIFY(active().close());
        // The copy is removed once the window has closed, and the folder is back to the user's two
        // files.
        QTRY_VERIFY(!QFile::exists(copy));
        QCOMPARE(QDir(site().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"caching.htm", "g.htm"}));
        QCOMPARE(readFileBytes(notes), QByteArray("user notes, not a page"));
    }

    // --- the Window menu --------------------------------------------------------------------

    void windowArrangements()
    {
        MDIform1 &w = window();
        w.showNormal();
        w.resize(900, 700);
        // Two more documents are opened, making three.
        for (int i = 2; i <= 3; ++i)
            w.newDocumentWindow()->setCaption(QStringLiteral("New %1").arg(i));
        const QList<QMdiSubWindow *> windows = w.mdiArea->subWindowList();
        QCOMPARE(windows.size(), 3);
        const QRect room = w.mdiArea->viewport()->rect();

        item("mnuWindowItem(1)")->trigger(); // one above the other, each the whole width
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i]->geometry().width(), room.width());
            QVERIFY(!windows[i]->isMaximized());
            if (i > 0)
                QCOMPARE(windows[i]->geometry().top(), windows[i - 1]->geometry().bottom() + 1);
        }
        item("mnuWindowItem(2)")->trigger(); // side by side, each the whole height
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i]->geometry().height(), room.height());
            if (i > 0)
                QCOMPARE(windows[i]->geometry().left(), windows[i - 1]->geometry().right() + 1);
        }
        // Cascaded: each window two thirds of the room, maximised ones too, a title bar's
        // height down and right of the one before; the active one stays on top.
        windows[1]->showMaximized();
        w.mdiArea->setActiveSubWindow(windows[1]);
        item("mnuWindowItem(0)")->trigger();
        QList<QRect> placed;
        for (QMdiSubWindow *sub : windows) {
            QVERIFY(!sub->isMaximized());
            QCOMPARE(sub->size(), QSize(room.width() * 2 / 3, room.height() * 2 / 3));
            QVERIFY(room.contains(sub->geometry()));
            placed << sub->geometry();
        }
        // The cascade need not place windows in list order, so the rectangles are sorted by their
        // top edge before the steps are measured.
        std::sort(placed.begin(), placed.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
        const int step = placed[1].top() - placed[0].top();
        // The step is more than 10 pixels and no more than the sub-window's widget offset, which
        // is its title bar's height.
        QVERIFY2(step > 10 && step <= windows[0]->widget()->y(), qPrintable(QString::number(step)));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(placed[i].topLeft(), room.topLeft() + QPoint(step, step) * i);
        QCOMPARE(w.mdiArea->activeSubWindow(), windows[1]);
        // The window that was active before cascading is last in stacking order, so it is on top.
        QCOMPARE(w.mdiArea->subWindowList(QMdiArea::StackingOrder).constLast(), windows[1]);

        windows[0]->showMinimized();
        windows[2]->showMinimized();
        item("mnuWindowItem(3)")->trigger(); // the minimised ones line up along the bottom
        QCOMPARE(windows[0]->geometry().bottom(), room.bottom());
        QCOMPARE(windows[2]->geometry().bottom(), room.bottom());
        // The minimised windows sit on the bottom edge, the third directly to the right of the
        // first.
        QCOMPARE(windows[2]->x(), windows[0]->geometry().right() + 1);
    }

    // --- programs ---------------------------------------------------------------------------

    void accessoriesAreFoundOnThePath_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("installed"); // "" for none
        QTest::newRow("calculator") << 0 << "kcalc";
        QTest::newRow("character map") << 1 << "gucharmap";
        QTest::newRow("no calculator") << 0 << "";
        QTest::newRow("no character map") << 1 << "";
    }

    void accessoriesAreFoundOnThePath()
    {
        QFETCH(int, index);
        QFETCH(QString, installed);
        QTemporaryDir bin;
        if (!installed.isEmpty())
            QVERIFY(writeStubProgram(bin.filePath(installed), bin.filePath("out")));
        const QByteArray path = qgetenv("PATH");
        // PATH is set to the temporary folder alone, so only the stub can be found. It is restored
        // straight after the trigger, before any check can return early and leave it changed.
        qputenv("PATH", bin.path().toUtf8());
        ScriptedLauncher launcher;
        item(MenuItems("mnuMSAppsItem")[index])->trigger();
        qputenv("PATH", path);
        if (installed.isEmpty()) {
            QVERIFY(launcher.programs.isEmpty());
            QCOMPARE(m_running->prompter->messages,
                     QStringList{"This Windows Application is not installed on your computer"});
        } else {
            // The accessory is started by the path where it was found, with no arguments.
            const QList<QStringList> started{{bin.filePath(installed)}};
            QCOMPARE(launcher.programs, started);
            QVERIFY(m_running->prompter->messages.isEmpty());
        }
    }

    void clipboardViewerFollowsTheClipboard()
    {
        QApplication::clipboard()->setText("first");
        item("mnuMSAppsItem(2)")->trigger();
        auto *viewer = window().findChild<ClipboardViewer *>("ClipboardViewer");
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->shownText(), QStringLiteral("first"));
        QApplication::clipboard()->setText("second");
        // The viewer follows the clipboard through events, so the test polls for the new text.
        QTRY_COMPARE(viewer->shownText(), QStringLiteral("second"));
        item("mnuMSAppsItem(2)")->trigger();
        // Triggering the item again reuses the open viewer instead of making a second one.
        QCOMPARE(window().findChildren<ClipboardViewer *>().size(), 1);
    }

    void w3cReferenceOpensInTheBrowser_data()
    {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("None") << "None" << true << "";
        QTest::newRow("named") << "/opt/browser" << true << "";
        QTest::newRow("named, fails") << "/opt/browser" << false << "Unable to start browser specified in Settings.";
    }

    void w3cReferenceOpensInTheBrowser()
    {
        QFETCH(QString, browser);
        QFETCH(bool, starts);
        QFETCH(QString, message);
        Keys::browser(1).write(browser);
        ScriptedLauncher launcher;
        // starts decides whether the launcher reports that the program started; the failing row
        // expects the Settings message.
        launcher.starts = starts;
        active().Text1->setText("untouched");
        item("mnuW3CItem")->trigger();
        const QString address = ProgramCommands::W3cReferenceAddress;
        QVERIFY(address.endsWith("w3.org/MarkUp/"));
        // An empty or "None" browser hands the address to the desktop. A named browser is started
        // with the address as its only argument.
        if (browser.isEmpty() || browser == "None") {
            QCOMPARE(launcher.addresses, QStringList{address});
        } else {
            const QList<QStringList> started{{browser, address}};
            QCOMPARE(launcher.programs, started);
        }
        QCOMPARE(m_running->prompter->messages, message.isEmpty() ? QStringList() : QStringList{message});
        // Opening the reference leaves the document untouched.
        QCOMPARE(active().Text1->Text(), QStringLiteral("untouched"));
    }

    // --- the editor's context menu and the visual editor's hand-off --------------------------

    void contextMenuPopsUpOverTheText()
    {
        MDIform1 &w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *viewport = active().Text1->viewport();
        QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        QMenu *pop = w.menus().menu("mnuPop");
        QTRY_VERIFY(pop->isVisible());
        // The popup is closed so it does not stay open over later tests.
        pop->close();
    }

    void contextMenuDeleteTakesNoSnapshot()
    {
        RichTextPane *pane = active().Text1;
        pane->setText("abc");
        // The selection is the "b" of "abc".
        pane->setSelStart(1);
        pane->setSelLength(1);
        active().Saver = true;
        item("mnuPopItem(6)")->trigger();
        QCOMPARE(pane->Text(), QStringLiteral("ac"));
        // The delete clears the saved flag, but undo leaves "ac", so no snapshot was taken before
        // the delete.
        QVERIFY(!active().Saver);
        item("mnuUndoItem")->trigger();
        QCOMPARE(pane->Text(), QStringLiteral("ac"));
    }

    void visualEditorHandOff_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("page") << "<html><body>x</body></html>" << false;
        // "frameset" in any ASCII letter case is refused. The long s (U+017F) is not matched as
        // "s", and "<frame" without "set" is accepted.
        QTest::newRow("upper case frameset") << "<html><FRAMESET rows=\"*\">" << true;
        QTest::newRow("lower case frameset") << "<frameset cols=\"50%,*\"></frameset>" << true;
        QTest::newRow("mixed case frameset") << "x\r\n<FrameSet>" << true;
        QTest::newRow("long s is no s") << QString::fromUtf8("<frame\u017Fet>") << false;
        QTest::newRow("frame alone") << "<frame src=\"a.htm\">" << false;
    }

    void visualEditorHandOff()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        DocumentWindow &document = active();
        document.setCaption(site().filePath("page.htm"));
        document.Text1->setText(text);
        // Returns no page when the document is refused. Otherwise the page holds the document's
        // folder with a trailing slash, its file name and the text as UTF-8 bytes.
        const std::optional<MemoryPage> page = handOffToVisualEditor(document);
        if (refused) {
            QVERIFY(!page);
            QCOMPARE(m_running->prompter->messages, QStringList{"Cannot load Frameset documents"});
        } else {
            QVERIFY(page);
            // The document's text, as its own file in its folder.
            QCOMPARE(page->folder, site().path() + "/");
            QCOMPARE(page->name, QStringLiteral("page.htm"));
            QCOMPARE(QString::fromUtf8(page->bytes), text);
            QVERIFY(m_running->prompter->messages.isEmpty());
        }
        // Nothing is written for the editor.
        QCOMPARE(QDir(site().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // An unsaved document whose private folder cannot be made has no page to show.
    void visualEditorHandOffSaysWhenThereIsNoFolder()
    {
        // With the cache folder blocked, an unsaved document has no private folder, so there is no
        // page and one message containing NoPreviewFolder.
        const BlockedCacheFolder blocked(site().path());
        QVERIFY(blocked.isBlocked());
        active().Text1->setText("<p>x</p>");
        QVERIFY(!handOffToVisualEditor(active()));
        QCOMPARE(m_running->prompter->messages.size(), 1);
        QVERIFY(m_running->prompter->messages[0].contains(NoPreviewFolder));
    }

    // --- accessibility ----------------------------------------------------------------------

    void paneTellsAssistiveTechnologyItsTextAndCaret()
    {
        MDIform1 &w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        RichTextPane *pane = active().Text1;
        pane->SetFocus();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(pane);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable && accessible->state().multiLine);
        // The pane's accessible name is the document's caption.
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("New 1"));
        QAccessibleTextInterface *text = accessible->textInterface();
        QVERIFY(text);

        // Return puts CRLF into the pane, so the first line is "<p>one\r\n", as the boundary check
        // below shows.
        QTest::keyClicks(pane, "<p>one");
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClicks(pane, "two</p>");
        QCOMPARE(text->characterCount(), pane->length());
        QCOMPARE(text->text(0, text->characterCount()), pane->Text());
        QCOMPARE(text->cursorPosition(), pane->SelStart());
        QTest::keyClick(pane, Qt::Key_Home);
        QTest::keyClick(pane, Qt::Key_Right);
        QCOMPARE(text->cursorPosition(), pane->SelStart());
        int start = 0;
        int end = 0;
        // After Home and Right the caret is at offset 1 of the second line, so the line at the
        // caret is "two</p>".
        QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("two</p>"));
        QCOMPARE(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("<p>one\r\n"));
        // Offset 5 lies inside "one", which starts at offset 3 after "<p>".
        QCOMPARE(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), QStringLiteral("one"));
        QCOMPARE(start, 3);

        // Shift+End selects to the end of the line, and the interface reports that selection with
        // the pane's own start and length.
        QTest::keyClick(pane, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(start, pane->SelStart());
        QCOMPARE(end, pane->SelStart() + pane->SelLength());
        // A reader can move the caret too.
        text->setCursorPosition(2);
        QCOMPARE(pane->SelStart(), 2);
        QCOMPARE(text->selectionCount(), 0);
        QVERIFY(text->characterRect(2).isValid());
    }

    // Each edit of the document reaches a screen reader as what it is: the text typed or
    // removed, where and how long; a change larger than an event carries (a paste of a file)
    // with the first 65,536 characters of its text; an undo or redo as the stretch it
    // changes, not the whole page, and the caret once, where the snapshot puts it. Steps
    // before "listen" set the scene.
    void editsTellReadersWhatChanged_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("heard");

        // Steps are separated by spaces and written as name:argument, with '_' standing for a
        // blank. "text" sets the text and marks it saved. In the first row, typing "w" at offset 2
        // is heard as "insert 2 1 w" and then "caret 3".
        QTest::newRow("typed key") << "type:ab listen type:w" << QStringList{"insert 2 1 w", "caret 3"};
        QTest::newRow("BackSpace over a typed w") << "type:abw listen key:BackSpace"
                                                  << QStringList{"delete 2 1 w", "caret 2"};
        QTest::newRow("Delete") << "type:abc key:Home listen key:Delete" << QStringList{"delete 0 1 a", "caret 0"};
        // "ab cd" with the caret at 2: Return makes "ab\r\n cd" with the caret at 4, and Right
        // moves it to 5. After listen, Left gives "caret 4", and BackSpace removes the whole CRLF
        // as one two-character deletion at 2.
        QTest::newRow("BackSpace over a line break") << "text:ab_cd caret:2 key:Return key:Right listen key:Left key:BackSpace"
                                                     << QStringList{"caret 4", "delete 2 2 \\r\\n", "caret 2"};
        QTest::newRow("a paste of more than a screenful") << "type:ab listen paste:5000"
                                                          << QStringList{"insert 2 5000 <5000 characters>", "caret 5002"};
        // An insertion event carries at most 65536 characters, while the caret still lands after
        // all 70002.
        QTest::newRow("a paste over what an event carries")
            << "type:ab listen paste:70000" << QStringList{"insert 2 65536 <65536 characters>", "caret 70002"};
        QTest::newRow("a paste within the cap") << "type:ab listen paste:3" << QStringList{"insert 2 3 ppp", "caret 5"};
        // "one three" with the caret at 4; typing "two " and then undoing is heard as the removal
        // of those four characters, not as a reload of the page.
        QTest::newRow("undo of typing") << "text:one_three caret:4 type:two_ listen undo"
                                        << QStringList{"delete 4 4 two ", "caret 4"};
        // The caret moves from 9 to 4 before the typing, and undo puts it back at 9, where it
        // stood before those moves.
        QTest::newRow("undo of typing after moving left") << "text:one_three caret:9 key:Left key:Left key:Left key:Left key:Left type:two_ listen undo"
                                                         << QStringList{"delete 4 4 two ", "caret 9"};
        QTest::newRow("redo of typing") << "text:one_three caret:4 type:two_ undo listen redo"
                                        << QStringList{"insert 4 4 two ", "caret 8"};
        // Typing over the selected "cd" and undoing it are each a removal plus an insertion at
        // offset 2, followed by one caret move.
        QTest::newRow("undo of typing over a selection") << "text:abcd caret:4 key:Shift+Left key:Shift+Left listen type:x undo"
                                                         << QStringList{"delete 2 2 cd", "insert 2 1 x", "caret 3",
                                                                        "delete 2 1 x", "insert 2 2 cd", "caret 4"};
        QTest::newRow("undo of a paste of more than a screenful")
            << "type:ab paste:5000 listen undo" << QStringList{"delete 2 5000 <5000 characters>", "caret 2"};
        // Tab over the whole text indents all three lines. Only the stretch before "three" is
        // reported as changed: 10 characters become 13. The caret ends at 15 + 3 = 18, the new end
        // of the text.
        QTest::newRow("Tab over three lines, one change")
            << "type:one key:Return type:two key:Return type:three key:Ctrl+A listen key:Tab"
            << QStringList{"delete 0 10 one\\r\\ntwo\\r\\n", "insert 0 13 \tone\\r\\n\ttwo\\r\\n\t", "caret 18"};
        QTest::newRow("undo and redo of a paste over what an event carries")
            << "type:ab paste:70000 listen undo redo"
            << QStringList{"delete 2 65536 <65536 characters>", "caret 2", "insert 2 65536 <65536 characters>", "caret 70002"};
    }
    void editsTellReadersWhatChanged()
    {
        QFETCH(QString, steps);
        RichTextPane *pane = active().Text1;
        g_heard.clear();
        // Clears the listener however the test ends, including an early return from a failed
        // check, so later tests do not write into g_heard.
        const auto stopListening = qScopeGuard([] { RichTextAccessibility::setEventListener(nullptr); });
        for (const QString &step : steps.split(u' ')) {
            const QString name = step.section(u':', 0, 0);
            // section(':', 1) keeps everything after the first colon, so "key:Shift+Left" yields
            // "Shift+Left", and underscores become blanks.
            const QString argument = step.section(u':', 1).replace(u'_', u' ');
            if (name == "listen") {
                RichTextAccessibility::setEventListener(hearEvent);
            } else if (name == "text") {
                pane->setText(argument);
                active().Saver = true;
            } else if (name == "caret") {
                pane->setSelStart(argument.toInt());
            } else if (name == "type") {
                QTest::keyClicks(pane, argument);
            } else if (name == "key") {
                const QKeySequence key(argument);
                // Only the first key combination of the parsed sequence is sent, with its
                // modifiers.
                QTest::keyClick(pane, key[0].key(), key[0].keyboardModifiers());
            } else if (name == "paste") {
                QApplication::clipboard()->setText(QString(argument.toInt(), u'p'));
                QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
            } else if (name == "undo") {
                QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
            } else if (name == "redo") {
                // Redo in this pane is Ctrl+R.
                QTest::keyClick(pane, Qt::Key_R, Qt::ControlModifier);
            } else {
                QFAIL(qPrintable(step));
            }
        }
        // g_heard is compared with the row's "heard" column, entry by entry and in order.
        QTEST(g_heard, "heard");
    }
};

QTEST_MAIN(TstMainWindowFace)
#include "tst_mainwindowface.moc"
