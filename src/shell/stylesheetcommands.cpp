/*
 * Three Tools menu items each open the style sheet editor modally, in the mode paired with their
 * menu name.
 */
#include "stylesheetcommands.h"

#include "mdiform1.h"

#include "builders/css.h"

void showStyleSheetEditor(MDIform1 &window, StyleSheetMode mode)
{
    CSS editor(window, &window);
    editor.setMode(mode);
    editor.showModal();
}

void bindStyleSheetCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    const struct { MenuName item; StyleSheetMode mode; } openers[] = {
        {"mnuStyleItem", StyleSheetMode::Full},
        {"mnuInlineItem", StyleSheetMode::Inline},
        {"inStyleItem", StyleSheetMode::InTag},
    };
    for (const auto &opener : openers) {
        // The mode is copied into each lambda, because openers is local and gone once binding
        // returns.
        const StyleSheetMode mode = opener.mode;
        menus.bind(opener.item, [&window, mode] { showStyleSheetEditor(window, mode); });
    }
}
