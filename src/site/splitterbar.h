#pragma once

#include <QWidget>

// The bar along the pane's top edge that the user drags to change the pane's height.
class SplitterBar : public QWidget
{
    Q_OBJECT

public:
    explicit SplitterBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;

signals:
    // While the left button is held: for every move, and once more on release. yTwips is
    // the mouse's height within the bar, negative above it.
    void dragged(int yTwips, bool released);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
};
