#pragma once

#include "previewfolders.h"
#include "undohistory.h"

#include "files/previewcopy.h"
#include "platform/previeworigins.h"

#include "textengine/richtextbox.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class DocumentHost;
enum class FileRefusal;
class KeyboardPlace;
class PreviewBrowser;
class QListWidget;
class QTimer;
class DocumentPane;

// A document window: the markup of one document in an editing pane, inside the main
// window. Form16 adds a preview pane, Form26 has the editing pane alone; both keep this
// one contract, which other parts of the program use by these names.
class DocumentWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    ~DocumentWindow() override;

    // Public variables
    bool Saver = true;        // the text is saved, or unchanged since it was loaded or made
    bool Vertical = false;    // editing and preview panes side by side
    bool usingKeys = false;   // a typing run is open: its undo snapshot is taken
    bool WordWrapper = false; // word wrap in this window
    QString strAtt;           // the partial word before a completion popup opened

    // Public procedures
    virtual void PositionAttr();
    void ResetRedo();
    void ProcessUndo();
    void HandleUndo();
    void ProcessRedo();
    void HandleRedo();
    virtual void ResizeMe() = 0;

    // Controls reached by other parts of the program
    DocumentPane *Text1 = nullptr;
    QWidget *picAttr = nullptr;
    QListWidget *cmbTags = nullptr;
    QListWidget *cmbattr = nullptr;
    virtual PreviewBrowser *WebBrowser1() const { return nullptr; }
    virtual QTimer *Timer2() const { return nullptr; }

    // A window brought forward: the keyboard goes to its place in it (see keyboardplace.h),
    // the text unless the user left it in the preview, or stays on the control of the window
    // that has it already.
    void focusKeyboardPlace();

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    // A document that has no file yet, neither loaded from one nor saved to one; its caption
    // is "New " and a number.
    bool isNewDocument() const { return m_newDocument; }

    // Where this document's previews are shown from, the one folder (with those below it)
    // their pages may read: the document's own folder once saved; while unsaved, a private
    // folder of its own in the program's cache, so that a page cannot reach the user's
    // files. Empty when that folder cannot be made.
    QString previewFolder();
    // The preview file in that folder (files/previewfile.h), which a browser outside is
    // given when no other file has its name; empty with the folder.
    QString previewFile();
    // text, in the document's encoding, as the page its previews show; nothing without a
    // folder.
    std::optional<MemoryPage> previewPage(QStringView text);
    // Writes the document as the preview copy for a browser outside (files/previewcopy.h),
    // which goes with the window: the path written, or nothing with error telling why.
    std::optional<QString> writeOutsidePreview(QString *error);

    // Makes the document the file at path: its text, captioned with the path, saved. False,
    // and the window as it was, when the file is refused; refusal tells why (see
    // readDocumentFile).
    bool loadFile(const QString &path, FileRefusal *refusal = nullptr);
    // Writes the document to path as its file, which the document then is: captioned with
    // the path, saved. Asks first when another program has changed that file since the
    // document read or wrote it, and when the text needs another encoding than the file's
    // (see formatForSaving); tells why when the write fails. The recent files are the
    // caller's.
    bool writeFile(const QString &path);
    // Puts in the text a document starts with (a fetched page, a page made from a model):
    // no edit of the user's, so the document stays as saved as it was.
    void startWith(const QString &text);

    // Runs the window's start-up; the creator calls it before showing the window.
    virtual void Form_Load();

    DocumentHost &host() const { return m_host; }

    // A change made to the text from outside the window: it ends the typing run, takes its
    // own undo snapshot, empties the redo history and marks the document unsaved.
    void editFromOutside(const std::function<void()> &change);
    // The Delete command: the selection goes, with no undo snapshot; the document counts as
    // changed even when nothing was selected.
    void deleteSelection();
    // A tool outside the program (assistive technology, dictation, automation) makes
    // [pos, pos + len) text: an edit from outside, whose text is inserted and coloured as a
    // paste is, the window brought forward for it.
    void editForTool(int pos, int len, const QString &text);

    // The editing pane's key handlers: shortcuts and typing runs, then the typed character,
    // then the completion popup.
    void Text1_KeyDown(int &keyCode, int shift);
    void Text1_KeyPress(int &keyAscii);
    void Text1_KeyUp(int &keyCode, int shift);
    void Text1_MouseUp(int button, int shift, int x, int y);
    // A pick in the attribute (or entity) list and in the tag list.
    void cmbattr_DblClick();
    void cmbTags_DblClick();

protected:
    explicit DocumentWindow(DocumentHost &host, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    void applyEditorFont();
    virtual void layoutContent() = 0;
    virtual void textChanged();
    void showOwnStatus();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool listKeyEvent(QListWidget *list, QEvent *event);
    void closeEvent(QCloseEvent *event) override;

    // Typing state shared by the key handlers
    int LastChar = 32;
    int ShiftState = 0;
    int TagStartPos = -1;
    // A key whose press moved a popup list's selection: its release is the list's too.
    int m_listKey = 0;

private:
    UndoHistory::Snapshot snapshot() const;
    void restore(const UndoHistory::Snapshot &snapshot);
    bool isScriptDocument() const;
    bool queryUnload();
    bool saveOnClose(const QString &path);
    void onMouseDown(int button);
    void autoQuote(int &keyAscii, int caret, int tagStart);
    void rewriteClosedConstruct(int &keyAscii, int caret, int code);

    DocumentHost &m_host;
    QWidget *m_content = nullptr;
    UndoHistory m_history;
    UnsavedPreviewFolder m_unsavedPreviews;
    PreviewCopy m_outsidePreview;
    bool m_newDocument = true;
    bool m_closing = false; // asking whether to save before it closes
    // Last, so that it stops following the keyboard before the window's controls go.
    std::unique_ptr<KeyboardPlace> m_keyboardPlace;
};
