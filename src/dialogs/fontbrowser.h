#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class ToolHost;

// Shows every installed font name in its own face; a double-clicked name (or Enter on it)
// replaces the active document's selection as an edit from outside the document window.
class FontBrowser : public QDialog
{
    Q_OBJECT

public:
    explicit FontBrowser(ToolHost &host, QWidget *parent = nullptr);

    QTableWidget *Grid1 = nullptr;
    QPushButton *Command1 = nullptr; // Exit

private:
    void insertCurrentName();

    ToolHost &m_host;
};
