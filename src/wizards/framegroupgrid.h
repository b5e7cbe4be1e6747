#pragma once

#include <QTableWidget>

// The picture of one group of frames: one cell per frame, split evenly, without text. Frames
// stand in rows (a column of the page) or in columns (a row of the page). A frame is picked
// by pressing the mouse on it, or by Space on the current one.
class FrameGroupGrid : public QTableWidget
{
    Q_OBJECT

public:
    FrameGroupGrid(Qt::Orientation framesAlong, const QString &name, QWidget *parent);

    void setFrameCount(int count);
    int frameCount() const;

signals:
    void framePicked(int position);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Qt::Orientation m_along;
};
