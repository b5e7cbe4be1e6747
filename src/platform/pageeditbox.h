#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class EditPage;
class LocalPreviews;
struct MemoryPage;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The editing control of the visual editor: a page rendered by the browser engine and
// edited in place. The page's own scripts never run, so nothing they would do to the page
// can reach what is saved; the editing commands still work because the control runs them
// from a script world of its own. The page cannot navigate away or open windows, so edits
// are never lost to a link, a refresh or a form. Like the preview pane it browses with a
// private profile and shows what the page uses from its folder and below, nothing else.
class PageEditBox : public QWidget
{
    Q_OBJECT

public:
    // The editing commands by their published numbers.
    enum Command {
        Bold = 5000,
        Copy = 5002,
        Cut = 5003,
        Delete = 5004,
        Hyperlink = 5016,
        Image = 5017,
        Italic = 5023,
        JustifyCenter = 5024,
        JustifyLeft = 5025,
        JustifyRight = 5026,
        OrderedList = 5030,
        Paste = 5032,
        FontName = 5044,
        FontSize = 5045,
        ForeColor = 5046,
        Underline = 5048,
        UnorderedList = 5051,
    };
    // How a command that can ask for a value does: its own question (Default), a picker
    // (Prompt), or the value given (DontPrompt).
    enum ExecOption { Default = 0, Prompt = 1, DontPrompt = 2 };

    explicit PageEditBox(QWidget *parent = nullptr);
    ~PageEditBox() override;

    // Starts loading page from memory for editing, as though it were the file page.name in
    // page.folder: it shows what it uses from there, and nothing is written there.
    // documentLoaded follows.
    void LoadPage(const MemoryPage &page);
    // The page has loaded and is in editing mode.
    bool isLoaded() const { return m_loaded; }

    // Runs an editing command on the selection (or at the caret). Hyperlink with Default
    // asks for the address, Image with Prompt for the picture. False when the command is
    // unknown, nothing is loaded, or the user cancelled the question.
    bool ExecCommand(int command, int option = Default, const QString &value = {});

    // The edited page's markup, handed to done once the engine answers: nothing when there
    // is no page or the engine has gone. done is not called once the control is deleted.
    void requestMarkup(std::function<void(std::optional<QString>)> done);

    void SetFocus();

    // The folder the picture picker opens in; the page's own folder until set.
    void setPickerFolder(const QString &folder) { m_pickerFolder = folder; }

    // The engine page, for reading the document from the program's own script world.
    QWebEnginePage *page() const;

signals:
    void documentLoaded(bool ok);
    // The user asked for a context menu at globalPos.
    void ShowContextMenu(const QPoint &globalPos);

private:
    void startEngine();
    void runEditingScript(const QString &script);
    std::optional<QString> askForPicture() const;

    QWebEngineProfile *m_profile = nullptr;
    LocalPreviews *m_previews = nullptr;
    EditPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    QString m_folder; // of the page being edited
    QString m_pickerFolder;
    bool m_loaded = false;
    bool m_engineGone = false;
    bool m_loadPending = false;
    bool m_destroying = false;
    // Counts loads, so that an answer about an earlier page is never taken for a later one's.
    quint64 m_loadSerial = 0;
};

// The engine's name of an editing command, or "" for a number that is none.
QString editingCommandName(int command);

// What an editing command's value becomes in the page's markup: the picture's address
// relative to the page's folder when it lies inside it, else its file address.
QString pictureAddress(const QString &picturePath, const QString &pageFolder);
