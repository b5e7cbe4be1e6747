#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class ToolHost;

// The ways the New gallery starts a document, in the order of its items.
enum class NewChoice {
    BlankDocument,
    QuickstartWizard,
    ResumeWizard,
    FrameBuilder,
    SlideShowWizard,
    StructuralTags,
    TableOfContents,
    HtmlApplication,
    ExternalStyleSheet,
};
constexpr int NewChoiceCount = 9;

// What the gallery needs of the main window to make the document its wizards write into.
class NewDocumentHost
{
public:
    virtual ~NewDocumentHost() = default;
    // Opens a new, empty document window, active, captioned "New " and the next number,
    // counted among the open documents and coloured.
    virtual void openNewDocument() = 0;
    // Gives the active document its first text, whole: no undo step, the saved state kept,
    // the text coloured, the caret at caret.
    virtual void setNewDocumentText(const QString &text, int caret) = 0;
};

// The New gallery: nine ways to start a document, each an icon with its caption beneath; a
// click on either picks it. Picking one closes the gallery and opens a new, empty document
// window (NewForm); what follows (a skeleton, a wizard) is runNewGallery's. Cancel, Escape
// or the close box make nothing.
class NewWizards : public QDialog
{
    Q_OBJECT

public:
    explicit NewWizards(NewDocumentHost &documents, QWidget *parent = nullptr);

    // Closes the gallery and opens the new, empty, active document window.
    void NewForm();

    // The item picked; nothing after Cancel.
    std::optional<NewChoice> choice() const { return m_choice; }

    QLabel *label(NewChoice item) const { return m_labels[size_t(item)]; }
    QToolButton *picture(NewChoice item) const { return m_pictures[size_t(item)]; }
    QPushButton *Command1 = nullptr; // Cancel

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void pick(NewChoice item);

    NewDocumentHost &m_documents;
    std::optional<NewChoice> m_choice;
    std::array<QLabel *, NewChoiceCount> m_labels{};       // Label1 .. Label9
    std::array<QToolButton *, NewChoiceCount> m_pictures{}; // Picture2 .. Picture10
};

// Shows the gallery modally over parent. The item picked opens its new document, then puts
// its skeleton in or starts its wizard, which writes into that document; cancelling the
// wizard keeps the document.
void runNewGallery(ToolHost &host, NewDocumentHost &documents, QWidget *parent);
