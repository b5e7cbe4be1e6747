#include "windowmenu.h"

#include "mdiform1.h"

#include "editor/documentwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

const char *const DocumentEntry = "documentEntry";

void listDocuments(MDIform1 &main, QMenu &menu)
{
    for (QAction *action : menu.actions()) {
        if (action->property(DocumentEntry).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    const QList<DocumentWindow *> documents = main.documents();
    if (documents.isEmpty())
        return;
    menu.addSeparator()->setProperty(DocumentEntry, true);
    const DocumentWindow *active = main.ActiveForm();
    int number = 0;
    for (DocumentWindow *document : documents) {
        QAction *entry = menu.addAction(windowMenuEntryText(++number, document->Caption()));
        entry->setProperty(DocumentEntry, true);
        entry->setCheckable(true);
        entry->setChecked(document == active);
        QObject::connect(entry, &QAction::triggered, &main, [&main, document] {
            if (!main.documents().contains(document))
                return;
            main.mdiArea->setActiveSubWindow(document);
            // The window already in front is not activated again: the keyboard would stay
            // wherever it is.
            document->focusKeyboardPlace();
        });
    }
}

// Horizontal tiling stacks the windows, vertical tiling sets them side by side; minimised
// windows keep their place.
void tile(QMdiArea &area, Qt::Orientation stacking)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *window : area.subWindowList()) {
        if (!window->isMinimized())
            shown << window;
    }
    if (shown.isEmpty())
        return;
    const QRect room = area.viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        shown[i]->showNormal();
        if (stacking == Qt::Vertical)
            shown[i]->setGeometry(0, room.height() * i / n, room.width(), room.height() * (i + 1) / n - room.height() * i / n);
        else
            shown[i]->setGeometry(room.width() * i / n, 0, room.width() * (i + 1) / n - room.width() * i / n, room.height());
    }
}

// Each window two thirds of the area, one title bar's height down and right of the one
// before, starting again at the top left when the next would run out of the area. (Qt's own
// cascade shrinks every window to its size hint, a bare title bar.) The active window ends
// on top.
void cascade(QMdiArea &area)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isMinimized())
            shown << window;
    }
    if (shown.isEmpty())
        return;
    const QRect room = area.viewport()->rect();
    const QSize size(std::max(room.width() * 2 / 3, 1), std::max(room.height() * 2 / 3, 1));
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(shown.first());
    titleBar.titleBarFlags = shown.first()->windowFlags();
    const int step = std::max(area.style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, shown.first()), 1);
    const int places = 1 + std::min((room.width() - size.width()) / step, (room.height() - size.height()) / step);
    QMdiSubWindow *active = area.activeSubWindow();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QMdiSubWindow *window = shown[i];
        // Maximised windows would keep their place; back to normal first.
        window->showNormal();
        const int offset = int(i % places) * step;
        window->setGeometry(QRect(room.topLeft() + QPoint(offset, offset), size.expandedTo(window->minimumSize())));
        window->raise();
    }
    if (active && shown.contains(active))
        area.setActiveSubWindow(active);
}

void arrangeIcons(QMdiArea &area)
{
    int x = 0;
    for (QMdiSubWindow *window : area.subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(x, area.viewport()->height() - window->height());
        x += window->width();
    }
}

} // namespace

void arrangeWindows(MDIform1 &main, int index)
{
    QMdiArea &area = *main.mdiArea;
    switch (index) {
    case 0:
        cascade(area);
        break;
    case 1:
        tile(area, Qt::Vertical);
        break;
    case 2:
        tile(area, Qt::Horizontal);
        break;
    case 3:
        arrangeIcons(area);
        break;
    default:
        break;
    }
}

void bindWindowMenu(MDIform1 &main)
{
    // However a document comes forward (Ctrl+Tab, Ctrl+Shift+Tab, a click, the menu, another
    // closing), the keyboard goes to its place in it, not to the control the toolkit would
    // pick. Nothing is active while the program is in the background; the document in front
    // when it returns keeps the keyboard where it was.
    QObject::connect(main.mdiArea, &QMdiArea::subWindowActivated, &main,
                     [front = QPointer<QMdiSubWindow>()](QMdiSubWindow *window) mutable {
                         if (!window || window == front)
                             return;
                         front = window;
                         if (auto *document = qobject_cast<DocumentWindow *>(window))
                             document->focusKeyboardPlace();
                     });

    const MenuItems arrangements("mnuWindowItem");
    for (int i = 0; i < arrangements.size(); ++i)
        main.menus().bind(arrangements[i], [&main, i] { arrangeWindows(main, i); });
    QMenu *menu = main.menus().menu("mnuWindow");
    QObject::connect(menu, &QMenu::aboutToShow, &main, [&main, menu] { listDocuments(main, *menu); });
}

QString windowMenuEntryText(int number, const QString &caption)
{
    QString literal = caption;
    literal.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(QString::number(number), literal);
}
