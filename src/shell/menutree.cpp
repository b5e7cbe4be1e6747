#include "menutree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Item
{
    int depth; // 0: a menu of the bar (or a popup), 1: its item, 2: an item of a submenu
    const char *name;
    const char *caption; // "-" for a separator
    const char *shortcut = "";
    bool popup = false; // a menu that is never on the bar
};

// The menu tree in design order.
const Item tree[] = {
    {0, "mnuFile", "&File"},
    {1, "mnuNewItem", "&New...", "Ctrl+N"},
    {1, "div6", "-"},
    {1, "mnuOpenItem", "&Open...", "Ctrl+O"},
    {1, "mnuInternetItem", "Open From Internet..."},
    {1, "mnuRecentFile", "Open &Recent File"},
    {2, "mnuRecents(0)", ""},
    {2, "mnuRecents(1)", ""},
    {2, "mnuRecents(2)", ""},
    {2, "mnuRecents(3)", ""},
    {1, "mnuClose", "&Close"},
    {1, "mnuCloseAll", "Close All"},
    {1, "Div1", "-"},
    {1, "mnuImportItem", "&Import"},
    {2, "mnuImport1", "Import Text to New File..."},
    {2, "mnuImport2", "Import Text To Current Document..."},
    {2, "mnuImport3", "Import Table Into Current Document..."},
    {1, "Div2", "-"},
    {1, "mnuSaveItem", "Save &As..."},
    {1, "mnuSaveregItem", "&Save", "Ctrl+S"},
    {1, "mnuDivide6Item", "-"},
    {1, "mnuPrintItem", "&Print"},
    {1, "mnuDivide8Item", "-"},
    {1, "mnuFindFileItem", "Find File..."},
    {1, "mnuFTPItem", "FTP File Transfer..."},
    {1, "mnuPIMItem", "Tessel PIM..."},
    {1, "divider2_1", "-"},
    {1, "mnuExitItem", "E&xit"},

    {0, "mnuEdit", "&Edit"},
    {1, "mnuUndoItem", "&Undo", "Ctrl+Z"},
    {1, "mnuRedoItem", "Redo", "Ctrl+R"},
    {1, "Div3", "-"},
    {1, "mnuCutItem", "&Cut", "Ctrl+X"},
    {1, "mnuCopyItem", "Cop&y", "Ctrl+C"},
    {1, "mnuItemPaste", "&Paste", "Ctrl+V"},
    {1, "mnuDeleteItem", "&Delete"},
    {1, "mnuSelectItem", "Select All"},
    {1, "mnuDivide2Item", "-"},
    {1, "mnuFindItem", "&Find...", "F3"},
    {1, "mnuReplaceItem", "&Replace...", "F4"},
    {1, "mnuFileReplaceItem", "&Multi-File Replace...", "F5"},
    {1, "mnudivide9item", "-"},
    {1, "mnuCaseLowerItem", "LowerCase All Tags"},
    {1, "mnuWrapItem", "Word Wrap"},
    {1, "mnuLineItem", "Goto Line...", "Ctrl+L"},

    {0, "mnuHTMLbasic", "&XHTML"},
    {1, "mnuPItem", "&Paragraph <p></p>"},
    {1, "mnuBRItem", "&Line Break <br />"},
    {1, "mnuHRItem", "Horizontal &Rule <hr />"},
    {1, "mnuDivide3Item", "-"},
    {1, "mnuCenterItem", "&Center <center></center>"},
    {1, "mnuBitem", "&Bold Text <b></b>"},
    {1, "mnuIItem", "&Italized <i></i>"},
    {1, "mnuUItem", "&Underline <u></u>"},
    {1, "munDivide4Item", "-"},
    {1, "mnuHeadingsItem", "&Headings"},
    {2, "mnuHItem(0)", "Heading &1 <h1></h1>"},
    {2, "mnuHItem(1)", "Heading &2 <h2></h2>"},
    {2, "mnuHItem(2)", "Heading &3 <h3></h3>"},
    {2, "mnuHItem(3)", "Heading &4 <h4></h4>"},
    {2, "mnuHItem(4)", "Heading &5 <h5></h5>"},
    {2, "mnuHItem(5)", "Heading &6 <h6></h6>"},
    {1, "mnuListItem", "Lists"},
    {2, "mnuListDirItem", "&Directory List <dir></dir>"},
    {2, "mnuListItemizedItem", "&Itemized List <menu></menu>"},
    {2, "mnuOrderedItem", "&Ordered List <ol></ol>"},
    {2, "mnuUnorderedItem", "&Unordered List <ul></ul>"},
    {2, "mnuListItemItem", "&List Item <li></li>"},
    {2, "mnuDivide7Item", "-"},
    {2, "mnuListDefItem", "Definition List <dl></dl>"},
    {2, "mnuListDefTermItem", "Defintion List Term <dt></dt>"},
    {2, "mnuListDefDeftem", "Definition List Definition <dd></dd>"},

    {0, "mnuTools", "&Tools"},
    {1, "mnuAM", "A - J"},
    {2, "mnuAnchorItem", "&Anchor..."},
    {2, "mnuASPItem", "A&SP..."},
    {2, "mnuBGSItem", "&Background Sound..."},
    {2, "mnuFloatingFrameItem", "Floating Frame..."},
    {2, "mnuFrameBuilderItem", "&Frame Builder..."},
    {2, "mnuFontItem", "Font &Wizard..."},
    {2, "mnuFormWItem", "Form Wizard..."},
    {2, "mnuFormInputItem", "Form Input..."},
    {2, "mnuHRule", "&Horizontal Rule..."},
    {2, "mnuImageItem", "&Image, Animation..."},
    {2, "mnuImageMapItem", "Image Map Builder..."},
    {2, "mnuInlineItem", "Inline Style Sheet..."},
    {2, "mnuIntagItem", "In-tag Script..."},
    {2, "inStyleItem", "In-tag Style..."},
    {2, "mnuJavaItem", "&Java Applet..."},
    {1, "mnuAZ", "L - Z"},
    {2, "mnuListBuilderItem", "&List Builder..."},
    {2, "mnuMarqueeItem", "&Marquee..."},
    {2, "mnuObjectTags", "&Object Tags..."},
    {2, "mnuParagraphItem", "&Paragraph Builder..."},
    {2, "mnuParametersItem", "Parameters..."},
    {2, "mnuQuickstartItem", "&Quickstart..."},
    {2, "mnuScriptsItem", "&Script Tags..."},
    {2, "mnuPrescriptsItem", "Scripting Tools..."},
    {2, "mnuSearchEnginesItem", "Search Engines..."},
    {2, "mnuSpecialEffectsItem", "Special Effects..."},
    {2, "mnuStyleItem", "Style Sheet..."},
    {2, "mnuTableItem", "Table Builder..."},
    {2, "mnuVRMLItem", "&VRML Orbiter..."},
    {2, "mnuVisualItem", "Visual &QV..."},

    {0, "mnuView", "&View"},
    {1, "mnuViewItem(0)", "&Main Toolbar"},
    {1, "mnuViewItem(1)", "&Color Bar"},
    {1, "mnuViewItem(2)", "Custom &Bar"},
    {1, "mnuViewItem(3)", "&Website Manager"},
    {1, "mnuDIVSettingItem", "-"},
    {1, "mnuSettingsItem", "Settin&gs..."},

    {0, "mnuWindow", "&Window"},
    {1, "mnuWindowItem(0)", "&Cascade Child Forms"},
    {1, "mnuWindowItem(1)", "&Tile Child Forms Horizontally"},
    {1, "mnuWindowItem(2)", "Tile Child Forms &Vertically"},
    {1, "mnuWindowItem(3)", "&Arrange Icons"},

    {0, "mnuMSApps", "&MS Apps"},
    {1, "mnuMSAppsItem(0)", "&Calculator..."},
    {1, "mnuMSAppsItem(1)", "Character &Map..."},
    {1, "mnuMSAppsItem(2)", "Clipboard &Viewer..."},

    {0, "mnuHelp", "Hel&p"},
    {1, "mnuManualItem", "&Online Manual", "F1"},
    {1, "mnuTutorialItem", "XHTML Tutorial"},
    {2, "mnuLessonItem(0)", "Lesson 1 (The Structure)"},
    {2, "mnuLessonItem(1)", "Lesson 2 (The Basic Tags)"},
    {2, "mnuLessonItem(2)", "Lesson 3 (Formatting Tags)"},
    {2, "mnuLessonItem(3)", "Lesson 4 (Anchors)"},
    {2, "mnuLessonItem(4)", "Lesson 5 (Images and Sound)"},
    {2, "mnuLessonItem(5)", "Lesson 6 (Tables)"},
    {1, "mnuW3CItem", "W3C &XHTML Reference"},
    {1, "mnuDivHelp1", "-"},
    {1, "mnuBugReportItem", "Send Us a Comment Or Bug Report"},
    {1, "mnuHelpDiv2", "-"},
    {1, "mnuDidYouKnow", "&Did you know?"},
    {1, "mnuAboutItem", "&About..."},

    {0, "mnuPop", "Pop", "", true},
    {1, "mnuPopItem(0)", "Undo"},
    {1, "mnuPopItem(1)", "Redo"},
    {1, "mnuPopItem(2)", "-"},
    {1, "mnuPopItem(3)", "&Cut"},
    {1, "mnuPopItem(4)", "Cop&y"},
    {1, "mnuPopItem(5)", "&Paste"},
    {1, "mnuPopItem(6)", "&Delete"},
    {1, "mnuPopItem(7)", "-"},
    {1, "mnuPopItem(8)", "Center Text <center></center>"},
    {1, "mnuPopItem(9)", "&Line Break <br />"},
    {1, "mnuPopItem(10)", "Paragraph Tag <p></p>"},
    {1, "mnuPopItem(11)", "-"},
    {1, "mnuPopItem(12)", "&Bold Text <b></b>"},
    {1, "mnuPopItem(13)", "&Italic Text <i></i>"},
    {1, "mnuPopItem(14)", "&Strikethru Text <strike></strike>"},
    {1, "mnuPopItem(15)", "&Underline Text <u></u>"},

    {0, "mnuWebsite", "Website", "", true},
    {1, "mnuWebsiteLinkItem", "&Create a Link To File..."},
    {1, "mnuWebsiteRenameItem", "&Rename File..."},
    {1, "mnuWebsiteDeleteItem", "&Delete File"},
    {1, "mnuPropertiesItem", "&Properties..."},

    {0, "popDirectory", "popDirectory", "", true},
    {1, "popDirectoryItems", "&Create Directory"},
    {1, "popDirectoryRefresh", "&Refresh Directory"},
};

bool isSeparator(const Item &item)
{
    return QLatin1String(item.caption) == QLatin1String("-");
}

} // namespace

void MenuTree::build(QMenuBar *bar, QWidget *owner)
{
    QMenu *top = nullptr;
    QMenu *sub = nullptr;
    const int count = int(std::size(tree));
    for (int i = 0; i < count; ++i) {
        const Item &item = tree[i];
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf8(item.caption);
        const bool opensSubmenu = item.depth == 1 && i + 1 < count && tree[i + 1].depth == 2;
        if (item.depth == 0) {
            top = item.popup ? new QMenu(caption, owner) : bar->addMenu(caption);
            top->setObjectName(name);
            m_menus.insert(name, top);
            continue;
        }
        if (opensSubmenu) {
            sub = top->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            m_menus.insert(name, sub);
            m_actions.insert(name, sub->menuAction());
            continue;
        }
        QMenu *parent = item.depth == 2 ? sub : top;
        QAction *action = isSeparator(item) ? parent->addSeparator() : parent->addAction(caption);
        action->setObjectName(name);
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        if (!isSeparator(item))
            action->setVisible(false);
        m_actions.insert(name, action);
    }
    tidy();
}

void MenuTree::bind(const QString &name, std::function<void()> command)
{
    QAction *item = m_actions.value(name);
    Q_ASSERT_X(item, "MenuTree::bind", qPrintable(name));
    if (!item)
        return;
    QObject::connect(item, &QAction::triggered, item, [command = std::move(command)] { command(); });
    item->setVisible(true);
    tidy();
}

void MenuTree::tidy()
{
    // Submenus first, then the menus that hold them.
    for (int pass = 0; pass < 2; ++pass) {
        for (QMenu *menu : std::as_const(m_menus)) {
            bool anyVisible = false;
            QAction *lastVisible = nullptr;
            bool pendingSeparator = false;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator()) {
                    action->setVisible(false);
                    if (lastVisible)
                        pendingSeparator = true;
                    continue;
                }
                if (!action->isVisible())
                    continue;
                if (pendingSeparator) {
                    // Show the last separator seen between two visible items.
                    const QList<QAction *> all = menu->actions();
                    for (int k = int(all.indexOf(action)) - 1; k >= 0; --k) {
                        if (all[k]->isSeparator()) {
                            all[k]->setVisible(true);
                            break;
                        }
                    }
                    pendingSeparator = false;
                }
                anyVisible = true;
                lastVisible = action;
            }
            menu->menuAction()->setVisible(anyVisible);
        }
    }
}
