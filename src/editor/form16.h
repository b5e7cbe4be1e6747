#pragma once

#include "documentwindow.h"
#include "form16layout.h"

#include <optional>

class QCheckBox;
class QSlider;
class QTabBar;

// A document window with the editing pane beside (or above) a preview pane, a splitter
// between them and a strip of preview commands.
//
// Previews: the pane shows the document's text as though it were its file (see
// files/previewfile.h), coming back to where it was scrolled. Tab ">" refreshes at once; with
// "AutoPreview" ticked, Timer2 refreshes once the text has rested for the refresh rate.
// 400 ms after the window opens, Timer1 shows the built-in manual.
class Form16 : public DocumentWindow
{
    Q_OBJECT

public:
    enum PreviewTab { RefreshTab = 0, MultiResolutionTab = 1, VisualEditorTab = 2, SplitTab = 3 };

    explicit Form16(DocumentHost &host, QWidget *parent = nullptr);
    ~Form16() override;

    void Form_Load() override;
    void ResizeMe() override { layoutContent(); }

    PreviewBrowser *WebBrowser1() const override { return m_browser; }
    QTimer *Timer2() const override { return m_timer2; }

    // Shows a page file the program wrote (the built-in pages go through here): makes the
    // pane visible, loads path and stops the automatic refresh. False when the pane could
    // not start loading.
    bool showPage(const QString &path);

    // The preview commands, as the tab strip and the timers run them.
    void refreshPreview(); // tab ">"
    void showMultiResolutionPreview(); // tab "M"
    void showVisualEditor();           // tab "!"
    void Timer1_Timer();   // the start-up page
    void Timer2_Timer();   // the automatic refresh

    const Form16Layout &layout() const { return m_layout; }

    QSlider *Slider1 = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QCheckBox *Check1 = nullptr; // "AutoPreview"
    QTimer *Timer1 = nullptr;

protected:
    void layoutContent() override;
    void textChanged() override;

private:
    void applyLayout(const Form16Layout &layout);
    void sliderMoved(int value);
    void tabClicked(int index);
    int scrollOffsetToKeep() const;
    // Shows the document's text in the pane, with the scroll block when withScroll. A
    // preview that has no folder to be shown from is reported in the status bar.
    void showPreview(bool withScroll, int offset);
    void returnFocusFromPreview();

    PreviewBrowser *m_browser = nullptr;
    QTimer *m_timer2 = nullptr;
    Form16Layout m_layout;
    bool m_layingOut = false;
    // The offset a refresh still loading will scroll to: until it has loaded, the pane
    // would answer with the top of the new page.
    std::optional<int> m_pendingScroll;
};
