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
    // Puts text in place of the active document's selection, or at its caret, as an edit
    // from outside the document: its own undo snapshot, the document marked unsaved, the
    // text left uncoloured; the document gets the focus.
    virtual void replaceSelection(const QString &text) = 0;
    virtual void focusActiveDocument() = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    virtual QStringList installedFonts() const = 0;
    virtual bool hasDocument() const = 0;
};
