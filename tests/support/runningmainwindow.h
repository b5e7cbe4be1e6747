#pragma once

#include "patience.h"
#include "scriptedprompter.h"
#include "testenvironment.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QTest>

#include <functional>
#include <memory>

// A menu item or menu named at run time, as a test's row names it; a name the menu table
// lacks stops the test.
inline MenuName knownMenuName(const QString &name)
{
    const std::optional<MenuName> known = MenuName::find(name);
    if (!known)
        qFatal("%s is not a name of the menu table", qPrintable(name));
    return *known;
}

// How a test's main window starts: by default without preview panes, on an empty settings
// store, at the size the program gives it. Each setter names one thing that differs.
struct MainWindowStart
{
    MainWindowStart &withPreviews(bool on = true) { previews = on; return *this; }
    MainWindowStart &withFonts(const QStringList &installed) { fonts = installed; return *this; }
    MainWindowStart &opening(const QString &file) { commandLine = file; return *this; }
    MainWindowStart &sized(QSize loadSize) { size = loadSize; return *this; }
    MainWindowStart &onStoredSettings() { keepSettings = true; return *this; }
    MainWindowStart &beforeLoading(std::function<void(MDIform1 &)> hook) { beforeLoad = std::move(hook); return *this; }

    bool previews = false;      // documents get the preview pane
    QStringList fonts;          // the installed fonts the start-up found
    QString commandLine;        // a file to open in the first document
    QSize size;                 // the window's size before it loads, when valid
    bool keepSettings = false;  // start from what the test has stored
    std::function<void(MDIform1 &)> beforeLoad; // e.g. to hear what loading emits
};

// A loaded main window on the tests' private settings store, with its message boxes and
// pickers answered by a script that is in place before the window asks anything.
struct RunningMainWindow
{
    explicit RunningMainWindow(const MainWindowStart &start = {})
    {
        if (!TestSettings::storeIsPrivate())
            qFatal("the settings store was read before the test gave it a folder of its own");
        if (!start.keepSettings)
            TestSettings::clear();
        prompter = std::make_unique<ScriptedPrompter>();
        window = std::make_unique<MDIform1>(start.previews, start.fonts, start.commandLine);
        if (start.size.isValid())
            window->resize(start.size);
        if (start.beforeLoad)
            start.beforeLoad(*window);
        window->Load();
    }
    ~RunningMainWindow()
    {
        window.reset();
        prompter.reset();
    }
    RichTextPane *pane() const { return window->ActiveForm()->Text1; }

    TestSettings settings; // first, so that the store is private before the window reads it
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<MDIform1> window;
};

// For a test class whose every case runs on a fresh main window: it derives from this beside
// QObject, calls startMainWindow() from init() (or from a case that starts its own way) and
// stopMainWindow() from cleanup(), and its cases reach the window, its document and the
// scripted prompter through the members.
class MainWindowCases
{
protected:
    void startMainWindow(const MainWindowStart &start = {})
    {
        m_running.reset();
        m_running = std::make_unique<RunningMainWindow>(start);
        m_window = m_running->window.get();
        m_doc = m_window->ActiveForm();
        m_pane = m_running->pane();
        m_prompter = m_running->prompter.get();
    }
    void stopMainWindow()
    {
        m_running.reset();
        m_window = nullptr;
        m_doc = nullptr;
        m_pane = nullptr;
        m_prompter = nullptr;
    }

    // The window active and its document's pane holding the keyboard, as a user typing finds
    // them; false when the window did not become active.
    bool focusDocument()
    {
        m_window->activateWindow();
        m_pane->SetFocus();
        return QTest::qWaitForWindowActive(m_window, PatienceMs);
    }

    // A saved document holding text, with word in it selected.
    void selectWord(const QString &text, const QString &word)
    {
        m_pane->setText(text);
        m_pane->setSelStart(int(text.indexOf(word)));
        m_pane->setSelLength(int(word.size()));
        m_window->ActiveForm()->Saver = true;
    }

    QAction *item(MenuName name) const { return m_window->menus().action(name); }
    QAction *itemNamed(const QString &name) const { return m_window->menus().action(knownMenuName(name)); }

    TestSettings m_settings;
    std::unique_ptr<RunningMainWindow> m_running;
    MDIform1 *m_window = nullptr;
    DocumentWindow *m_doc = nullptr;
    RichTextPane *m_pane = nullptr;
    ScriptedPrompter *m_prompter = nullptr;
};
