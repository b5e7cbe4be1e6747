#pragma once

#include "textengine/richtextpane.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// A window with a one-line field above an editing pane, the two kinds of text a reader meets
// in the program's windows.
struct PaneAndField
{
    PaneAndField(const QString &fieldText, const QString &paneText)
        : window(std::make_unique<QWidget>())
        , pane(new RichTextPane)
        , field(new QLineEdit(fieldText))
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(field);
        layout->addWidget(pane);
        pane->setText(paneText);
        window->resize(600, 400);
    }

    // Shows the window; whether it came on screen.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    std::unique_ptr<QWidget> window;
    RichTextPane *pane;
    QLineEdit *field;
};
