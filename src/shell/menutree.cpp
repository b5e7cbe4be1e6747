#include "menutree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu tree in the order the menus show; the popup menus last.
const QList<MenuTree::Entry> tree = {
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

    {0, "popToolBar", "popToolBar", "", true},
    {1, "popNonCodingTools", "Non Coding Tools"},
    {2, "popNonCodingToolsItem(0)", "Quickstart"},
    {2, "popNonCodingToolsItem(1)", "Anchor"},
    {2, "popNonCodingToolsItem(2)", "Frame Builder"},
    {2, "popNonCodingToolsItem(3)", "Image"},
    {2, "popNonCodingToolsItem(4)", "List Builder"},
    {2, "popNonCodingToolsItem(5)", "Marquee"},
    {2, "popNonCodingToolsItem(6)", "Paragraph Builder"},
    {2, "popNonCodingToolsItem(7)", "Special Effects"},
    {2, "popNonCodingToolsItem(8)", "Table Builder"},
    {1, "popFont", "Fonts"},
    {2, "popFontItem(0)", "Paragraph Builder"},
    {2, "popFontItem(1)", "Font"},
    {2, "popFontItem(2)", "<b>"},
    {2, "popFontItem(3)", "<i>"},
    {2, "popFontItem(4)", "<u>"},
    {2, "popFontItem(5)", "<big>"},
    {2, "popFontItem(6)", "<small>"},
    {2, "popFontItem(7)", "<h1>"},
    {2, "popFontItem(8)", "<h2>"},
    {2, "popFontItem(9)", "<h3>"},
    {1, "popForms", "Forms"},
    {2, "popFormsItem(0)", "Form Wizard"},
    {2, "popFormsItem(1)", "Form Input"},
    {2, "popFormsItem(2)", "Search Engines"},
    {2, "popFormsItem(3)", "<form>"},
    {2, "popFormsItem(4)", "<input />"},
    {1, "popFrames", "Frames"},
    {2, "popFramesItem(0)", "Frame Builder"},
    {2, "popFramesItem(1)", "Floating Frame"},
    {2, "popFramesItem(2)", "<frameset>"},
    {2, "popFramesItem(3)", "<frame />"},
    {2, "popFramesItem(4)", "<noframe>"},
    {2, "popFramesItem(5)", "<iframe>"},
    {1, "popGraphicsSound", "Graphics and Sound"},
    {2, "popGraphicsSoundItem(0)", "Image"},
    {2, "popGraphicsSoundItem(1)", "Marquee"},
    {2, "popGraphicsSoundItem(2)", "Sound"},
    {2, "popGraphicsSoundItem(3)", "Special Effects"},
    {2, "popGraphicsSoundItem(4)", "Image Map Builder"},
    {2, "popGraphicsSoundItem(5)", "VRML Orbitor"},
    {2, "popGraphicsSoundItem(6)", "<map>"},
    {1, "popLists", "Lists"},
    {2, "popListsItem(0)", "List Builder"},
    {2, "popListsItem(1)", "<dir>"},
    {2, "popListsItem(2)", "<dl>"},
    {2, "popListsItem(3)", "<menu>"},
    {2, "popListsItem(4)", "<ol>"},
    {2, "popListsItem(5)", "<ul>"},
    {2, "popListsItem(6)", "<li>"},
    {2, "popListsItem(7)", "<dt> && <dd>"},
    {1, "popTables", "Tables"},
    {2, "popTablesItem(0)", "Table Builder"},
    {2, "popTablesItem(1)", "<table>"},
    {2, "popTablesItem(2)", "<tr>"},
    {2, "popTablesItem(3)", "<td>"},
    {2, "popTablesItem(4)", "<th>"},
    {2, "popTablesItem(5)", "<thead>"},
    {2, "popTablesItem(6)", "<tfoot>"},
    {2, "popTablesItem(7)", "<tbody>"},
    {1, "popScripting", "Scripting"},
    {2, "popScriptingTools(0)", "Script Tags"},
    {2, "popScriptingTools(1)", "In-tag Scripts"},
    {2, "popScriptingTools(2)", "Scripting Tools"},
    {2, "popScriptingTools(3)", "Object Tags"},
    {2, "popScriptingTools(4)", "Java Applet"},
    {2, "popScriptingTools(5)", "Parameter Tags"},
    {2, "popScriptingTools(6)", "ASP"},
    {1, "popStyle", "Style Sheets"},
    {2, "popStyleItem(0)", "Style Sheet"},
    {2, "popStyleItem(1)", "In-line Style Sheet"},
    {2, "popStyleItem(2)", "In-tag Style"},
};

bool isSeparator(const MenuTree::Entry &entry)
{
    return QLatin1String(entry.caption) == QLatin1String("-");
}

} // namespace

const QList<MenuTree::Entry> &MenuTree::entries()
{
    return tree;
}

void MenuTree::build(QMenuBar *bar, QWidget *owner)
{
    QMenu *top = nullptr;
    QMenu *sub = nullptr;
    const int count = int(tree.size());
    for (int i = 0; i < count; ++i) {
        const Entry &entry = tree[i];
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        const bool opensSubmenu = entry.depth == 1 && i + 1 < count && tree[i + 1].depth == 2;
        if (entry.depth == 0) {
            top = entry.popup ? new QMenu(caption, owner) : bar->addMenu(caption);
            top->setObjectName(name);
            top->menuAction()->setObjectName(name);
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
        QMenu *parent = entry.depth == 2 ? sub : top;
        QAction *action = isSeparator(entry) ? parent->addSeparator() : parent->addAction(caption);
        action->setObjectName(name);
        if (*entry.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        // Greyed until its command is bound.
        if (!isSeparator(entry))
            action->setEnabled(false);
        m_actions.insert(name, action);
    }
}

void MenuTree::bind(const QString &name, std::function<void()> command)
{
    QAction *item = m_actions.value(name);
    Q_ASSERT_X(item, "MenuTree::bind", qPrintable(name));
    if (!item)
        return;
    QObject::connect(item, &QAction::triggered, item, [command = std::move(command)] { command(); });
    m_bound.insert(name);
    refresh(name);
}

void MenuTree::setAvailable(const QString &name, bool available)
{
    if (available)
        m_heldBack.remove(name);
    else
        m_heldBack.insert(name);
    refresh(name);
}

void MenuTree::refresh(const QString &name)
{
    // Menus and submenus open whenever they are allowed; items also need their command.
    if (QMenu *menu = m_menus.value(name)) {
        menu->menuAction()->setEnabled(isAvailable(name));
        return;
    }
    if (QAction *item = m_actions.value(name))
        item->setEnabled(isBound(name) && isAvailable(name));
}
