#pragma once

#include "statuspanel.h"

#include "textengine/charformat.h"

#include <QList>
#include <QStringList>
#include <QString>

class DocumentWindow;
class QPoint;
class ReferenceModel;

// The XHTML typing options of the settings, each on or off.
struct TypingOptions
{
    bool quotes = false;    // "=" in a tag gets its two quotes
    bool lowerCase = false; // a closed tag is lower-cased
    bool emptySlash = false; // an EMPTY element is closed with " />"
};

// What a document window needs of the main window that holds it.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    virtual bool wordWrapChecked() const = 0;          // Edit, Word Wrap
    virtual void setWordWrapChecked(bool checked) = 0;
    virtual QString editorFontSize() const = 0;        // as text, "8.5"
    virtual QString editorFontName() const = 0;
    virtual int refreshRate() const = 0;               // preview refresh in seconds
    virtual QString siteFolder() const = 0;            // the site pane's file list folder
    virtual void setStatusText(StatusPanel panel, const QString &text) = 0;
    virtual void documentClosing(DocumentWindow *window) = 0;
    virtual void popupEditorMenu(DocumentWindow *window, const QPoint &globalPos) = 0;

    // Tag colours: 1 tables, 2 frames, 3 links, 4 comments, 5 other tags, 6 server blocks.
    virtual ColorValue tagColor(int index) const = 0;
    // The edit commands the editing pane's keys run.
    virtual void cutCommand() = 0;
    virtual void copyCommand() = 0;
    virtual void pasteCommand() = 0;
    // Inserts text the user pasted, dropped or middle-clicked in, as a paste does.
    virtual void pasteText(const QString &text) = 0;
    virtual void hideCompletion() = 0;
    // The vocabulary of the reference tree: DTDs, their elements and attributes, entities.
    virtual const ReferenceModel &referenceModel() const = 0;
    virtual TypingOptions typingOptions() const = 0;
    // Inserts markup at the active document's caret as one undoable, coloured edit.
    virtual void insertAtCaret(const QString &text) = 0;
    // Colours the range of the active document just written, 0-based.
    virtual void colourRange(int start, int length) = 0;
    // Records a file the document was saved to in the recent-file list.
    virtual void addRecentFile(const QString &path) = 0;

    // What the find and replace dialogs need of the window that holds the documents.
    virtual bool hasDocument() const = 0;                  // the open-document counter is not "0"
    virtual DocumentWindow *activeDocument() const = 0;    // nullptr when none is open
    virtual QList<DocumentWindow *> openDocuments() const = 0;
    virtual void recolourActiveDocument() = 0;             // whole colour coding
    // Opens a new empty document ("New " and a number) and makes it the active one.
    virtual DocumentWindow *openNewDocument() = 0;
    virtual QStringList installedFonts() const = 0;        // sorted font names
    // The page a new preview shows first: the built-in manual.
    virtual QString manualPage() const = 0;
};
