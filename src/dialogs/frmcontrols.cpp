/*
 * Builds a picker over registered controls: the constructor reads them from a KeyStore into
 * m_controlTable under a busy cursor, then lists them in listOrder with each item remembering its
 * table row. Copy, from the context menu, a double click or Enter, gathers the selected rows,
 * formats them with objectTagBlock using the options dialog's current settings, closes the picker
 * and then delivers the block. The options dialog gets a preview callback that formats the row
 * chosenRow picks. An event filter moves the mouse context menu to the right button's release and
 * places the keyboard menu on the current item.
 */
#include "frmcontrols.h"

#include "frmoptions.h"
#include "objecttagmarkup.h"
#include "toolhost.h"

#include "formats/keystore.h"
#include "platform/enterkey.h"
#include "platform/waitcursor.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

frmControls::frmControls(ToolHost &host, KeyStore &store, QWidget *parent)
    : TagDialog(host, tr("Reading Registry, please wait..."), parent)
{
    setObjectName(QStringLiteral("frmControls"));

    lstControls = new QListWidget(this);
    lstControls->setObjectName(QStringLiteral("lstControls"));
    lstControls->setAccessibleName(tr("Registered controls"));
    lstControls->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette colours = lstControls->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    lstControls->setPalette(colours);

    Command1 = new QPushButton(tr("&Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Enter in the list copies; it must not reach Cancel as the dialog's default button.
    Command1->setAutoDefault(false);

    mnuSub = new QMenu(this);
    mnuSub->setObjectName(QStringLiteral("mnuSub"));
    mnuCopy0 = mnuSub->addAction(tr("Copy"));
    mnuCopy0->setObjectName(QStringLiteral("mnuCopy_0"));
    mnuSub->addSeparator()->setObjectName(QStringLiteral("mnuCopy_1"));
    mnuCopy2 = mnuSub->addAction(tr("&Options..."));
    mnuCopy2->setObjectName(QStringLiteral("mnuCopy_2"));
    mnuSub->setDefaultAction(mnuCopy0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstControls, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmControls::reject);
    connect(mnuCopy0, &QAction::triggered, this, [this] { CopyIt(*lstControls); });
    connect(mnuCopy2, &QAction::triggered, this, &frmControls::showOptions);
    connect(lstControls, &QListWidget::itemDoubleClicked, this, [this] { CopyIt(*lstControls); });
    onEnterKey(lstControls, [this] { CopyIt(*lstControls); });
    // Both are filtered because mouse events arrive at the viewport while keyboard context-menu
    // events arrive at the list itself.
    lstControls->installEventFilter(this);
    lstControls->viewport()->installEventFilter(this);

    {
        // The arrow with the hourglass while the registry is read.
        const WaitCursor busy(Qt::BusyCursor);
        // Reading and filling sit inside this block so the busy cursor is restored before the real
        // title is set.
        ListRegControls(store, m_controlTable);
        fillList();
    }
    setWindowTitle(tr("Pick Your ActiveX Control"));

    // Created after the table is filled; its preview callback reads m_controlTable and the current
    // selection on every call.
    m_options = new frmOptions(
        [this](const ObjectTagOptions &options) { return objectTagPreview(m_controlTable, chosenRow(), options); },
        this);
    setFirstField(lstControls);
    resize(360, 420);
}

void frmControls::fillList()
{
    // Painting is paused while the items are added one by one, and resumed afterwards.
    lstControls->setUpdatesEnabled(false);
    for (const int row : listOrder(m_controlTable)) {
        auto *entry = new QListWidgetItem(m_controlTable[row].displayName, lstControls);
        // Each item stores its table row, so the list order can differ from the table order and
        // blockOf still finds the right row.
        entry->setData(Qt::UserRole, row);
    }
    lstControls->setUpdatesEnabled(true);
}

QString frmControls::blockOf(const QListWidget &list) const
{
    QList<ControlRow> chosen;
    // Walks in list order, so the block follows the displayed order of the selected entries, not
    // the order they were clicked.
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem *entry = list.item(i);
        if (entry->isSelected())
            chosen << m_controlTable.at(entry->data(Qt::UserRole).toInt());
    }
    return objectTagBlock(chosen, m_options->options());
}

QString frmControls::assemble() const
{
    return blockOf(*lstControls);
}

void frmControls::CopyIt(const QListWidget &list)
{
    const QString block = blockOf(list);
    // The block is built first, while the selection is intact; done then closes the dialog before
    // deliver hands the block on.
    done(Accepted);
    deliver(block);
}

int frmControls::chosenRow() const
{
    const QListWidgetItem *chosen = lstControls->currentItem();
    // When the current item is missing or unselected, scans from the top and stops at the first
    // selected item: with items 2 and 5 selected and item 7 current, row of item 2 is returned.
    // With nothing selected the loop ends on the last item, which fails the check below.
    for (int i = 0; (!chosen || !chosen->isSelected()) && i < lstControls->count(); ++i)
        chosen = lstControls->item(i);
    return chosen && chosen->isSelected() ? chosen->data(Qt::UserRole).toInt() : -1;
}

void frmControls::showOptions()
{
    // Places the options dialog at the builder's position and blocks until it closes.
    m_options->move(pos());
    m_options->exec();
}

void frmControls::popUpMenu(const QPoint &globalPos)
{
    mnuSub->popup(globalPos);
}

bool frmControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstControls->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A right-button release on the list area opens the menu at the pointer and is
            // consumed.
            if (mouse->button() == Qt::RightButton) {
                popUpMenu(mouse->globalPosition().toPoint());
                return true;
            }
        }
        // The menu comes with the right button's release, not its press.
        if (event->type() == QEvent::ContextMenu
            && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse)
            return true;
    } else if (watched == lstControls) {
        if (event->type() == QEvent::ContextMenu
            && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            // With no current item the menu opens at the viewport's top left corner.
            const QListWidgetItem *current = lstControls->currentItem();
            const QPoint at = current ? lstControls->visualItemRect(current).center() : QPoint();
            popUpMenu(lstControls->viewport()->mapToGlobal(at));
            return true;
        }
    }
    // Everything else, including mouse context-menu events on the list itself, goes to TagDialog's
    // filter.
    return TagDialog::eventFilter(watched, event);
}

void frmControls::unloaded()
{
    host().setMainWindowEnabled(true);
}
