#pragma once

#include <QString>
#include <QStringList>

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
    // Replaces the active document's selection with text as an edit from outside the
    // window: its own undo snapshot, no indenting or colouring, the document marked unsaved.
    virtual void replaceSelection(const QString &text) = 0;
    virtual void focusActiveDocument() = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    virtual QStringList installedFonts() const = 0;
    virtual bool hasDocument() const = 0;
};
