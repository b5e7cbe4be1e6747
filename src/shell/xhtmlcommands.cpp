/*
 * Binds the XHTML menu items to Addstuff, each with its opening and closing tags. A fixed table
 * covers the named elements, and the heading items take their level from their position in the
 * mnuHItem group.
 */
#include "xhtmlcommands.h"

#include "mdiform1.h"

namespace {

// An empty closing tag puts the opening text in place of the selection.
struct XhtmlItem
{
    MenuName name;
    const char *open;
    const char *close;
};

constexpr XhtmlItem items[] = {
    {"mnuPItem", "<p>", "</p>"},
    {"mnuBRItem", "<br />", ""},
    {"mnuHRItem", "<hr />", ""},
    {"mnuCenterItem", "<center>", "</center>"},
    {"mnuBitem", "<b>", "</b>"},
    {"mnuIItem", "<i>", "</i>"},
    {"mnuUItem", "<u>", "</u>"},
    {"mnuListDirItem", "<dir>", "</dir>"},
    {"mnuListItemizedItem", "<menu>", "</menu>"},
    {"mnuOrderedItem", "<ol>", "</ol>"},
    {"mnuUnorderedItem", "<ul>", "</ul>"},
    {"mnuListItemItem", "<li>", "</li>"},
    {"mnuListDefItem", "<dl>", "</dl>"},
    {"mnuListDefTermItem", "<dt>", "</dt>"},
    {"mnuListDefDeftem", "<dd>", "</dd>"},
};

} // namespace

void bindXhtmlCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    for (const XhtmlItem &item : items) {
        // The tags are converted once at bind time and captured by value, so every trigger reuses
        // the same strings.
        const QString open = QString::fromLatin1(item.open);
        const QString close = QString::fromLatin1(item.close);
        menus.bind(item.name, [&window, open, close] { window.Addstuff(open, close); });
    }
    const MenuItems headings("mnuHItem");
    // The item at index 0 gives h1; the one at index 2, for example, wraps the selection in <h3>
    // and </h3>.
    for (int index = 0; index < headings.size(); ++index) {
        const QString level = QString::number(index + 1);
        menus.bind(headings[index], [&window, level] {
            window.Addstuff(QStringLiteral("<h%1>").arg(level), QStringLiteral("</h%1>").arg(level));
        });
    }
}
