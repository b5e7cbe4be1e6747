#include "sitelist.h"

#include "textengine/keycodes.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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

void SiteList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (count() > 0 || !hasFocus())
        return;
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    // Whichever way the focus came: with no entry to highlight, the list would show nothing
    // at all of having the keyboard (a style may keep its mark for keyboard moves only).
    mark.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    mark.rect = viewport()->rect().adjusted(1, 1, -1, -1);
    mark.backgroundColor = viewport()->palette().color(viewport()->backgroundRole());
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}
