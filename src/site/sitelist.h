#pragma once

#include <QListWidget>

// What the site pane's folder and file lists share: one entry picked at a time, none edited
// in place; Enter works on the current entry as a double click does, and the right button or
// the keyboard's menu request asks for the list's menu.
class SiteList : public QListWidget
{
    Q_OBJECT

public:
    explicit SiteList(QWidget *parent = nullptr);

signals:
    // Where the menu goes: under the pointer, or from the keyboard under the current entry
    // (at the list's top when it has none).
    void rightButtonPressed(const QPoint &globalPos);

protected:
    // What Enter in the list does.
    virtual void enterPressed() = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // An empty list has no entry to mark as current, so the list itself shows the focus.
    void paintEvent(QPaintEvent *event) override;
};
