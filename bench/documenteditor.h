#pragma once

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"

#include <QTest>

// The main window with one document holding text, coloured, with the caret at its end and the
// keyboard in its pane, as a user meets a page just typed into. Shown on the screen when a
// reader on the bus has to find it.
struct DocumentEditor
{
    explicit DocumentEditor(const QString &text, bool shown = false)
        : window(false, {})
    {
        window.resize(1000, 700);
        window.Load();
        if (shown) {
            window.show();
            static_cast<void>(QTest::qWaitForWindowExposed(&window));
        }
        pane = window.ActiveForm()->Text1;
        pane->setText(text);
        window.Smartcolor();
        pane->setSelStart(pane->length());
        pane->SetFocus();
    }
    MDIform1 window;
    RichTextPane *pane = nullptr;
};
