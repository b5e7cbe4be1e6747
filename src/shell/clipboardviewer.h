#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

// A small window that shows what the clipboard holds, text or picture, and follows it as it
// changes. One per main window; asking again brings it forward.
class ClipboardViewer : public QWidget
{
    Q_OBJECT

public:
    explicit ClipboardViewer(QWidget *parent = nullptr);

    // The main window's viewer, made when first asked for, shown and brought forward.
    static ClipboardViewer &showFor(QWidget &mainWindow);

    QString shownText() const;

private:
    void showClipboard();

    QStackedWidget *m_pages;
    QPlainTextEdit *m_text;
    QLabel *m_picture;
    QLabel *m_empty;
};
