#pragma once

#include "scriptedprompter.h"
#include "testenvironment.h"

#include "editor/documentwindow.h"
#include "shell/mdiform1.h"

#include <memory>

// A loaded main window without preview panes, on an empty settings store, with its message
// boxes answered by a script.
struct RunningMainWindow
{
    RunningMainWindow()
    {
        TestSettings::clear();
        prompter = std::make_unique<ScriptedPrompter>();
        window = std::make_unique<MDIform1>(false, QStringList{});
        window->Load();
    }
    ~RunningMainWindow()
    {
        window.reset();
        prompter.reset();
    }
    RichTextPane *pane() const { return window->ActiveForm()->Text1; }

    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<MDIform1> window;
};
