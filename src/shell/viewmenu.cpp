#include "viewmenu.h"

#include "mainwindowframe.h"
#include "mdiform1.h"

#include "site/sitepane.h"

#include <QAction>

namespace {

QWidget *bar(MDIform1 &window, int index)
{
    QWidget *bars[] = {window.Picture1, window.Picture14, window.Picture15, window.Picture11};
    return bars[index];
}

MenuName itemName(int index)
{
    return MenuItems("mnuViewItem")[index];
}

} // namespace

void setBarShown(MDIform1 &window, int index, bool shown)
{
    bar(window, index)->setVisible(shown);
    window.menus().action(itemName(index))->setChecked(shown);
    // A pane shown again in a window made smaller meanwhile must still leave the documents room.
    if (shown && index == 3)
        fitFrame(window);
}

void toggleBar(MDIform1 &window, int index)
{
    setBarShown(window, index, bar(window, index)->isHidden());
}

void bindViewMenu(MDIform1 &window)
{
    for (int i = 0; i < 4; ++i) {
        QAction *item = window.menus().action(itemName(i));
        item->setCheckable(true);
        item->setChecked(true);
        // The bars are named for screen readers as the menu names them.
        bar(window, i)->setAccessibleName(QString(item->text()).remove(u'&'));
        window.menus().bind(itemName(i), [&window, i] { toggleBar(window, i); });
    }
}
