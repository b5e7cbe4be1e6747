#pragma once

#include "platform/previeworigins.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <optional>

class DocumentHost;
class PageEditBox;
class QAction;
class QComboBox;
class QMenu;
class QTimer;
class QToolButton;

// The visual editor: the active document's page, shown from memory as though it were the
// document's file in its preview folder, edited as it looks; nothing is written there. Closing it asks whether to carry the page back into
// the active document, where it replaces the whole text as one undoable edit.
//
// There is one at a time: modeless when opened from the Tools menu, modal from a document
// window's preview tabs.
class VisualEdit : public QDialog
{
    Q_OBJECT

public:
    // The tool buttons' commands, by index.
    static constexpr int ToolCount = 10;

    // page: the page its opener handed over.
    VisualEdit(DocumentHost &host, const QStringList &fontNames, MemoryPage page, QWidget *parent = nullptr);
    ~VisualEdit() override;

    // The editor that is open, or nullptr.
    static VisualEdit *current();
    // Opens the editor on the page its opener handed over; while one is open, brings that
    // one to the front instead. Returns once shown (modeless) or closed (modal).
    static void open(DocumentHost &host, const QStringList &fontNames, const MemoryPage &page, QWidget *parent,
                     bool modal);

    // The page the editor was given.
    const MemoryPage &page() const { return m_page; }
    // Closing with Yes waits for the page's markup; until it comes the editor stays.
    bool isSaving() const { return m_saving; }

    // The buttons and boxes act on the page as a click on them does.
    void Command1_Click();
    void texttool_Click(int index);
    void Popper_Click(int index);
    void Timer1_Timer(); // loads the page
    void Timer2_Timer(); // empties the font boxes

    PageEditBox *DHTMLEdit1 = nullptr;
    QToolButton *Command1 = nullptr;
    std::array<QToolButton *, ToolCount> texttool{};
    QComboBox *FontNameCombo = nullptr;
    QComboBox *FontSizeCombo = nullptr;
    QMenu *mnuPopMenu = nullptr;
    std::array<QAction *, 4> Popper{};
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fontBoxChosen(QComboBox *box, int command, const QString &value);
    void finishSaving(const std::optional<QString> &markup);
    void afterCommand();
    // F6: from the page to the first tool, from anywhere else back to the page.
    void switchPageAndTools();

    DocumentHost &m_host;
    MemoryPage m_page;
    bool m_mayClose = false; // the closing question has been settled
    bool m_saving = false;   // waiting for the page's markup
};
