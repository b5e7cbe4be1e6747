/*
 * A thin bar that reports the pointer's vertical position in twips while the left button is held,
 * and resizes nothing itself. A press starts the drag and repaints the bar sunken. Each move emits
 * with released false, and the release emits once more with released true and ends the drag.
 */
#include "splitterbar.h"
#include "textengine/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int BarHeight = 5;

int twips(const QMouseEvent *event)
{
    // Pixels become twips, rounded: 2.4 pixels gives 36.
    return qRound(event->position().y() * TwipsPerPixel);
}

} // namespace

SplitterBar::SplitterBar(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
    setToolTip(QStringLiteral("Resize this toolbar"));
    setAccessibleName(QStringLiteral("Resize this toolbar"));
}

QSize SplitterBar::sizeHint() const
{
    // Only the height is used; the pane sets the bar's width to its own.
    return {BarHeight, BarHeight};
}

void SplitterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (m_dragging)
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

void SplitterBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    update();
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    emit dragged(twips(event), false);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    update();
    emit dragged(twips(event), true);
}
