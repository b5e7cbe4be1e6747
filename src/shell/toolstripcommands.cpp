/*
 * Drives the main window's tool strip and custom bar. Clicking or keying a category tab pops up
 * that tab's menu. The menu items are bound from two tables: one of tags inserted directly around
 * or in place of the selection, and one of tools that write their own markup. The custom bar's
 * first tab opens the settings, and tabs 1 to 6 insert the texts stored for them. StripKeys gives
 * both strips keyboard activation by routing keys to the same handler a click uses.
 */
#include "toolstripcommands.h"

#include "buildercommands.h"
#include "gridbuildercommands.h"
#include "mdiform1.h"
#include "objecttagcommands.h"
#include "scriptwizardcommands.h"
#include "settingscommands.h"
#include "sitecommands.h"
#include "stylesheetcommands.h"
#include "tagdialogcommands.h"
#include "toolcommands.h"
#include "wizardcommands.h"

#include "platform/settingkeys.h"

#include <QCursor>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>

#include <functional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The popup menu of each tool strip tab, in tab order.
constexpr MenuName categoryMenus[] = {
    "popNonCodingTools", "popFont", "popForms", "popFrames", "popGraphicsSound",
    "popLists", "popTables", "popScripting", "popStyle",
};

// How a popup item puts its tags in: around the selection, in place of it, or as a block
// of lines in place of it.
enum class Form { Wrap, Put, Block };

// close defaults to empty, which the Block and Put entries rely on; a Block's open holds the whole
// block, line breaks included.
struct MarkupItem
{
    MenuName name;
    Form form;
    const char *open;
    const char *close = "";
};

// For a block, the opening and closing tags with empty lines between them.
const MarkupItem markupItems[] = {
    {"popFontItem(2)", Form::Wrap, "<b>", "</b>"},
    {"popFontItem(3)", Form::Wrap, "<i>", "</i>"},
    {"popFontItem(4)", Form::Wrap, "<u>", "</u>"},
    {"popFontItem(5)", Form::Wrap, "<big>", "</big>"},
    {"popFontItem(6)", Form::Wrap, "<small>", "</small>"},
    {"popFontItem(7)", Form::Wrap, "<h1>", "</h1>"},
    {"popFontItem(8)", Form::Wrap, "<h2>", "</h2>"},
    {"popFontItem(9)", Form::Wrap, "<h3>", "</h3>"},
    {"popFormsItem(3)", Form::Block, "<form>\r\n\r\n\r\n</form>"},
    {"popFormsItem(4)", Form::Put, "<input />"},
    {"popFramesItem(2)", Form::Put, "<frameset></frameset>"},
    {"popFramesItem(3)", Form::Put, "<frame />"},
    {"popFramesItem(4)", Form::Wrap, "<noframes>", "</noframes>"},
    {"popFramesItem(5)", Form::Put, "<iframe></iframe>"},
    {"popGraphicsSoundItem(6)", Form::Block, "<map name=\"\">\r\n\r\n</map>"},
    {"popListsItem(1)", Form::Block, "<dir>\r\n\r\n</dir>"},
    {"popListsItem(2)", Form::Block, "<dl>\r\n\r\n</dl>"},
    {"popListsItem(3)", Form::Block, "<menu>\r\n\r\n</menu>"},
    {"popListsItem(4)", Form::Block, "<ol>\r\n\r\n</ol>"},
    {"popListsItem(5)", Form::Block, "<ul>\r\n\r\n</ul>"},
    {"popListsItem(6)", Form::Wrap, "<li>", "</li>"},
    {"popListsItem(7)", Form::Block, "<dt></dt>\r\n<dd></dd>"},
    {"popTablesItem(1)", Form::Block, "<table>\r\n\r\n</table>"},
    {"popTablesItem(2)", Form::Block, "<tr>\r\n\r\n</tr>"},
    {"popTablesItem(3)", Form::Wrap, "<td>", "</td>"},
    {"popTablesItem(4)", Form::Wrap, "<th>", "</th>"},
    {"popTablesItem(5)", Form::Block, "<thead>\r\n\r\n</thead>"},
    {"popTablesItem(6)", Form::Block, "<tfoot>\r\n\r\n</tfoot>"},
    {"popTablesItem(7)", Form::Block, "<tbody>\r\n\r\n</tbody>"},
};

using Opener = void (*)(MDIform1 &);

struct ToolItem
{
    MenuName name;
    Opener open;
};

// Adapters that give every tool the one Opener signature; the style sheet editor takes an extra
// mode, fixed here for each item.
void showImage(MDIform1 &window) { showImageDialog(window); }
void showSound(MDIform1 &window) { showSoundDialog(window); }
void showTables(MDIform1 &window) { window.showTableBuilder(); }
void showFullStyleSheet(MDIform1 &window) { showStyleSheetEditor(window, StyleSheetMode::Full); }
void showInlineStyle(MDIform1 &window) { showStyleSheetEditor(window, StyleSheetMode::Inline); }
void showInTagStyle(MDIform1 &window) { showStyleSheetEditor(window, StyleSheetMode::InTag); }

// The items that open a tool; the tool puts in its own markup.
const ToolItem toolItems[] = {
    {"popNonCodingToolsItem(0)", showQuickStart},
    {"popNonCodingToolsItem(1)", showLinkDialog},
    {"popNonCodingToolsItem(2)", showFrameBuilder},
    {"popNonCodingToolsItem(3)", showImage},
    {"popNonCodingToolsItem(4)", showListBuilder},
    {"popNonCodingToolsItem(5)", showMarqueeDialog},
    {"popNonCodingToolsItem(6)", showParagraphBuilder},
    {"popNonCodingToolsItem(7)", showSpecialEffects},
    {"popNonCodingToolsItem(8)", showTables},
    {"popFontItem(0)", showParagraphBuilder},
    {"popFontItem(1)", showFontDialog},
    {"popFormsItem(0)", showFormDialog},
    {"popFormsItem(1)", showFormInputBuilder},
    {"popFormsItem(2)", showSearchFormDialog},
    {"popFramesItem(0)", showFrameBuilder},
    {"popFramesItem(1)", showFloatingFrameDialog},
    {"popGraphicsSoundItem(0)", showImage},
    {"popGraphicsSoundItem(1)", showMarqueeDialog},
    {"popGraphicsSoundItem(2)", showSound},
    {"popGraphicsSoundItem(3)", showSpecialEffects},
    {"popGraphicsSoundItem(4)", showImageMapBuilder},
    {"popListsItem(0)", showListBuilder},
    {"popTablesItem(0)", showTables},
    {"popScriptingTools(0)", showScriptTagDialog},
    {"popScriptingTools(1)", showInTagScriptDialog},
    {"popScriptingTools(2)", showScriptWizard},
    {"popScriptingTools(3)", showObjectTagBuilder},
    {"popScriptingTools(4)", showAppletDialog},
    {"popScriptingTools(5)", showParameterBuilder},
    {"popScriptingTools(6)", showAspDialog},
    {"popStyleItem(0)", showFullStyleSheet},
    {"popStyleItem(1)", showInlineStyle},
    {"popStyleItem(2)", showInTagStyle},
};

// A Block goes through PortableColor as a single text, while Wrap and Put both go through
// Addstuff, a Put with an empty close. Example: popFontItem(2) calls Addstuff("<b>", "</b>"), and
// popFormsItem(4) calls Addstuff("<input />", "").
void insertMarkup(MDIform1 &window, const MarkupItem &item)
{
    const QString open = QString::fromLatin1(item.open);
    if (item.form == Form::Block)
        window.PortableColor(open);
    else
        window.Addstuff(open, QString::fromLatin1(item.close));
}

// Out-of-range indexes, including the -1 that QTabBar reports for a click outside any tab, return
// without a popup; the strip is repainted once PopupMenu returns.
void popCategoryMenu(MDIform1 &window, int index, const QPoint &globalPos)
{
    if (index < 0 || index >= int(std::size(categoryMenus)))
        return;
    window.PopupMenu(window.menus().menu(categoryMenus[index]), globalPos);
    window.TabStrip1->update();
}

void customTabClicked(MDIform1 &window, int index)
{
    window.TabStrip2->update();
    // Tab 0 is the settings, and tabs 1 to 6 map to stored texts 0 to 5: tab 3, for example, reads
    // Keys::customText(2). Any other index, including -1, does nothing beyond the first repaint.
    if (index == 0) {
        showSettings(window);
        return;
    }
    if (index < 1 || index > 6)
        return;
    const QString text = Keys::customText(index - 1).read();
    // An empty stored text inserts nothing, but the strip is still repainted.
    if (!text.isEmpty())
        window.PortableColor(text);
    window.TabStrip2->update();
}

// Enter or Space on a strip with the keyboard focus acts as a click on its current tab; so
// do the menu key and Shift+F10 on a strip whose tabs open menus, as its right button does.
class StripKeys : public QObject
{
public:
    // Clicks lets a keyboard-raised context menu request act as a click; the custom strip keeps
    // the default, Ignored.
    enum class MenuKey { Ignored, Clicks };

    // The filter is parented to the strip, so it is deleted with the strip, and m_strip cannot
    // outlive the widget it refers to.
    StripKeys(QTabBar &strip, std::function<void(int)> click, MenuKey menuKey = MenuKey::Ignored)
        : QObject(&strip)
        , m_strip(strip)
        , m_click(std::move(click))
        , m_menuKey(menuKey)
    {
        strip.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_strip && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                // currentIndex is -1 on a strip with no tabs, and both click handlers reject that
                // index.
                m_click(m_strip.currentIndex());
                // Returning true consumes the key, so the tab bar does not also act on it.
                return true;
            }
        }
        // Only context menu requests raised from the keyboard are taken; a mouse right-click falls
        // through to the normal handling.
        if (watched == &m_strip && event->type() == QEvent::ContextMenu && m_menuKey == MenuKey::Clicks
            && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            m_click(m_strip.currentIndex());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTabBar &m_strip;
    std::function<void(int)> m_click;
    MenuKey m_menuKey;
};

} // namespace

void bindToolStripCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    // The lambda captures the entry by reference, which holds because markupItems is a
    // namespace-scope array that outlives every binding.
    for (const MarkupItem &item : markupItems)
        menus.bind(item.name, [&window, &item] { insertMarkup(window, item); });
    for (const ToolItem &item : toolItems) {
        const Opener open = item.open;
        menus.bind(item.name, [&window, open] { open(window); });
    }

    QTabBar *tools = window.TabStrip1;
    // A mouse click pops the menu at the cursor; the keyboard path below anchors it at the current
    // tab's bottom-left corner, because the cursor may be anywhere.
    QObject::connect(tools, &QTabBar::tabBarClicked, &window,
                     [&window](int index) { popCategoryMenu(window, index, QCursor::pos()); });
    // The filter's constructor parents it to the strip, which owns and deletes it.
    new StripKeys(
        *tools,
        [&window, tools](int index) {
            popCategoryMenu(window, index, tools->mapToGlobal(tools->tabRect(index).bottomLeft()));
        },
        StripKeys::MenuKey::Clicks);

    QTabBar *custom = window.TabStrip2;
    QObject::connect(custom, &QTabBar::tabBarClicked, &window,
                     [&window](int index) { customTabClicked(window, index); });
    // The custom bar keeps MenuKey::Ignored, so only Return, Enter and Space act on it from the
    // keyboard.
    new StripKeys(*custom, [&window](int index) { customTabClicked(window, index); });
}
