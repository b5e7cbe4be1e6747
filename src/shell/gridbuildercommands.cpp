/*
 * Opens the form input, list and parameter builders modally over the main window, and binds one
 * menu item to each opener.
 */
#include "gridbuildercommands.h"

#include "mdiform1.h"

#include "dialogs/frminput.h"
#include "dialogs/frmlists.h"
#include "dialogs/frmparam.h"

void showFormInputBuilder(MDIform1 &window)
{
    frmInput(window, &window).showModal();
}

void showListBuilder(MDIform1 &window)
{
    frmLists(window, &window).showModal();
}

void showParameterBuilder(MDIform1 &window)
{
    frmParam(window, &window).showModal();
}

void bindGridBuilderCommands(MDIform1 &window)
{
    // One loop binds the three items; each lambda keeps the window by reference and the opener by
    // value.
    const struct { MenuName item; void (*show)(MDIform1 &); } items[] = {
        {"mnuFormInputItem", showFormInputBuilder},
        {"mnuListBuilderItem", showListBuilder},
        {"mnuParametersItem", showParameterBuilder},
    };
    MenuTree &menus = window.menus();
    for (const auto &item : items)
        menus.bind(item.item, [&window, show = item.show] { show(window); });
}
