#include "panefocuscommands.h"

#include "mdiform1.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/form16.h"
#include "site/dirlist.h"
#include "site/drivelist.h"
#include "site/filelist.h"
#include "site/sitepane.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTreeWidget>

#include <utility>

namespace {

// The button panel at the site pane's left edge.
QWidget *buttonPanel(const MDIform1 &window)
{
    return window.Picture11->command44(DocumentButton::New)->parentWidget();
}

// The first control of a pane that Tab would reach, in the window's tab order.
QWidget *firstTabStop(QWidget &pane)
{
    for (QWidget *widget = pane.nextInFocusChain(); widget != &pane; widget = widget->nextInFocusChain()) {
        if (pane.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()
            && widget->isEnabled())
            return widget;
    }
    return nullptr;
}

// The panes in focus order, only those the user can see and use: from the document down
// through the site pane, then the bars along the top, and round to the document again.
QList<QWidget *> panes(const MDIform1 &window)
{
    QList<QWidget *> all;
    if (DocumentWindow *document = window.ActiveForm()) {
        all << document->Text1;
        if (auto *preview = qobject_cast<Form16 *>(document))
            all << preview->Check1 << preview->TabStrip1;
    }
    // The panel's preview and colour coding buttons have no menu item.
    all << buttonPanel(window) << window.Drive1 << window.Dir1 << window.File2 << window.TreeView1;
    all << window.TabStrip1 << window.Picture14 << window.TabStrip2;
    QList<QWidget *> usable;
    for (QWidget *pane : std::as_const(all)) {
        if (pane && pane->isVisible() && pane->isEnabled())
            usable << pane;
    }
    return usable;
}

void moveFocus(MDIform1 &window, int step)
{
    const QList<QWidget *> order = panes(window);
    if (order.isEmpty())
        return;
    const QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size() && at < 0; ++i) {
        if (focus && (order[i] == focus || order[i]->isAncestorOf(focus)))
            at = i;
    }
    DocumentWindow *document = window.ActiveForm();
    // From elsewhere in the document window (its preview page, its splitter, its completion
    // lists) both keys lead to its text: a user who lost the keyboard there finds it again
    // at once.
    if (at < 0 && focus && document && document->isAncestorOf(focus)) {
        document->Text1->SetFocus();
        return;
    }
    const qsizetype count = order.size();
    const qsizetype next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    if (document && order[next] == document->Text1) {
        document->Text1->SetFocus();
    } else if (order[next] == buttonPanel(window)) {
        if (QWidget *button = firstTabStop(*order[next]))
            button->setFocus(Qt::ShortcutFocusReason);
    } else {
        order[next]->setFocus(Qt::ShortcutFocusReason);
    }
}

} // namespace

void bindPaneFocusCommands(MDIform1 &window)
{
    for (const auto &[keys, step] : {std::pair{QKeySequence(Qt::Key_F6), 1},
                                     std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F6), -1}}) {
        auto *shortcut = new QShortcut(keys, &window);
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [&window, step = step] { moveFocus(window, step); });
    }
}
