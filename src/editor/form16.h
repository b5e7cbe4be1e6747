#pragma once

#include "documentwindow.h"
#include "form16layout.h"

class QCheckBox;
class QSlider;
class QTabBar;

// A document window with the editing pane beside (or above) a preview pane, a splitter
// between them and a strip of preview commands.
class Form16 : public DocumentWindow
{
    Q_OBJECT

public:
    explicit Form16(DocumentHost &host, QWidget *parent = nullptr);
    ~Form16() override;

    void Form_Load() override;
    void ResizeMe() override { layoutContent(); }

    PreviewBrowser *WebBrowser1() const override { return m_browser; }
    QTimer *Timer2() const override { return m_timer2; }
    RichTextBox *RichTextBox2() const override { return m_buffer.get(); }

    QSlider *Slider1 = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void layoutContent() override;
    void textChanged() override;

private:
    void applyLayout(const Form16Layout &layout);
    void sliderMoved(int value);
    void tabClicked(int index);

    PreviewBrowser *m_browser = nullptr;
    QTimer *m_timer2 = nullptr;
    std::unique_ptr<RichTextBox> m_buffer;
    Form16Layout m_layout;
    bool m_layingOut = false;
};
