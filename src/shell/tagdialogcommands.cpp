/*
 * Opens each one-element tag dialog modally over the main window and ties the dialogs to their
 * Tools menu items. Each show function builds its dialog on the stack, with the window as both its
 * first argument and its Qt parent, so the dialog is destroyed when the call returns.
 * bindTagDialogCommands pairs menu names with these functions in a table and binds each one. It
 * also routes the site pane's font browser button to showFontBrowser.
 */
#include "tagdialogcommands.h"

#include "mdiform1.h"

#include "dialogs/asp.h"
#include "dialogs/fontbrowser.h"
#include "dialogs/frmapplet.h"
#include "dialogs/frmfonts.h"
#include "dialogs/frmforms.h"
#include "dialogs/frmiframe.h"
#include "dialogs/frminsertscript.h"
#include "dialogs/frmmarquees.h"
#include "dialogs/frmsearchengines.h"
#include "dialogs/hrule.h"
#include "dialogs/inscript.h"
#include "site/sitepane.h"

namespace {

// Dialog must be constructible from the window and a pointer to it, and must provide showModal;
// the temporary lives until that call returns.
template <class Dialog>
void showModal(MDIform1 &window)
{
    Dialog(window, &window).showModal();
}

} // namespace

void showFontDialog(MDIform1 &window) { showModal<frmFonts>(window); }
void showMarqueeDialog(MDIform1 &window) { showModal<frmMarquees>(window); }
void showRuleDialog(MDIform1 &window) { showModal<HRule>(window); }
void showFontBrowser(MDIform1 &window)
{
    // Only the font browser is shown with exec instead of showModal, and only it holds the
    // window's target while open; the hold ends as the function returns, after the browser has
    // closed.
    const TargetHold hold = window.holdTarget();
    FontBrowser(window, &window).exec();
}
void showAppletDialog(MDIform1 &window) { showModal<frmApplet>(window); }
void showFloatingFrameDialog(MDIform1 &window) { showModal<frmIFrame>(window); }
void showFormDialog(MDIform1 &window) { showModal<frmForms>(window); }
void showSearchFormDialog(MDIform1 &window) { showModal<frmSearchEngines>(window); }
void showScriptTagDialog(MDIform1 &window) { showModal<frmInsertScript>(window); }
void showAspDialog(MDIform1 &window) { showModal<ASP>(window); }
void showInTagScriptDialog(MDIform1 &window) { showModal<InScript>(window); }

void bindTagDialogCommands(MDIform1 &window)
{
    // The table is local to this call, so each binding captures the function pointer by value
    // rather than a reference to the entry.
    const struct { MenuName item; void (*show)(MDIform1 &); } items[] = {
        {"mnuFontItem", showFontDialog},
        {"mnuMarqueeItem", showMarqueeDialog},
        {"mnuHRule", showRuleDialog},
        {"mnuJavaItem", showAppletDialog},
        {"mnuFloatingFrameItem", showFloatingFrameDialog},
        {"mnuFormWItem", showFormDialog},
        {"mnuSearchEnginesItem", showSearchFormDialog},
        {"mnuScriptsItem", showScriptTagDialog},
        {"mnuASPItem", showAspDialog},
        {"mnuIntagItem", showInTagScriptDialog},
    };
    MenuTree &menus = window.menus();
    for (const auto &item : items)
        menus.bind(item.item, [&window, show = item.show] { show(window); });
    // The site pane reports its command buttons by index through one signal; only the font browser
    // index is handled here, and any other index is ignored.
    QObject::connect(window.Picture11, &SitePane::command93Clicked, &window, [&window](int index) {
        if (index == SiteToolButton::FontBrowser)
            showFontBrowser(window);
    });
}
