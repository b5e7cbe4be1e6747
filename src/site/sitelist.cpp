#include "sitelist.h"

#include "textengine/keycodes.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

SiteList::SiteList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void SiteList::keyPressEvent(QKeyEvent *event)
{
    if (KeyCodes::fromQtKey(*event) == KeyCodes::Return) {
        enterPressed();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void SiteList::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed(event->globalPosition().toPoint());
}

void SiteList::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button has brought the menu up on its press already.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QListWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    const QListWidgetItem *current = currentItem();
    const QPoint at = current ? visualItemRect(current).bottomLeft() : QPoint(0, 0);
    emit rightButtonPressed(viewport()->mapToGlobal(at));
}
