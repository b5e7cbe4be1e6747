#pragma once

#include "scriptedprompter.h"
#include "testenvironment.h"

#include "editor/documentwindow.h"
#include "textengine/richtextpane.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QTest>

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

// For a test class whose every case runs on a fresh main window: it derives from this beside
// QObject, calls startMainWindow() from init() and stopMainWindow() from cleanup(), and its
// cases reach the window, its document and the scripted prompter through the members.
class MainWindowCases
{
protected:
    void startMainWindow()
    {
        m_running = std::make_unique<RunningMainWindow>();
        m_window = m_running->window.get();
        m_doc = m_window->ActiveForm();
        m_pane = m_running->pane();
        m_prompter = m_running->prompter.get();
    }
    void stopMainWindow() { m_running.reset(); }

    // The window active and its document's pane holding the keyboard, as a user typing finds
    // them; false when the window did not become active.
    bool focusDocument()
    {
        m_window->activateWindow();
        m_pane->SetFocus();
        return QTest::qWaitForWindowActive(m_window);
    }

    // A saved document holding text, with word in it selected.
    void selectWord(const QString &text, const QString &word)
    {
        m_pane->setText(text);
        m_pane->setSelStart(int(text.indexOf(word)));
        m_pane->setSelLength(int(word.size()));
        m_window->ActiveForm()->Saver = true;
    }

    QAction *item(const char *name) const { return m_window->menus().action(QString::fromLatin1(name)); }

    TestSettings m_settings;
    std::unique_ptr<RunningMainWindow> m_running;
    MDIform1 *m_window = nullptr;
    DocumentWindow *m_doc = nullptr;
    RichTextPane *m_pane = nullptr;
    ScriptedPrompter *m_prompter = nullptr;
};
