#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// What a host keeps for a tool while the tool runs; it lets go when this goes.
class TargetHold
{
public:
    TargetHold() = default;
    explicit TargetHold(std::function<void()> release) : m_release(std::move(release)) {}
    TargetHold(TargetHold &&other) noexcept : m_release(std::exchange(other.m_release, {})) {}
    TargetHold &operator=(TargetHold &&) = delete;
    ~TargetHold()
    {
        if (m_release)
            m_release();
    }

private:
    std::function<void()> m_release;
};

// What the tag dialogs, builders and wizards need of the main window.
class ToolHost
{
public:
    virtual ~ToolHost() = default;

    virtual QString siteFolder() const = 0;          // where every file picker starts
    virtual QString activeSelection() const = 0;     // the active document's selected text
    // Puts markup at the active document's caret, replacing the selection, as one undoable
    // edit, indented and coloured for where it lands.
    virtual void insertMarkup(const QString &text) = 0;
    // Puts text in place of the active document's selection, or at its caret, as an edit
    // from outside the document: its own undo snapshot, the document marked unsaved, the
    // text left uncoloured; the document gets the focus.
    virtual void replaceSelection(const QString &text) = 0;
    virtual void focusActiveDocument() = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    virtual QStringList installedFonts() const = 0;
    virtual bool hasDocument() const = 0;
    // Keeps the document that is active now as the one these calls act on (its selection,
    // insertions, the focus) for as long as the hold lasts, whichever window comes forward
    // meanwhile; once that document has closed they do nothing. A tool holds it while its
    // dialog is up, so that what it makes lands where it was opened, or nowhere.
    [[nodiscard]] virtual TargetHold holdTarget() { return {}; }
};
