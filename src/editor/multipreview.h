#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>

#include <array>

class DocumentWindow;
class PreviewBrowser;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

// Screen sizes the page is laid out for, in twips (15 to the pixel): 640 x 480, 800 x 600,
// 1024 x 768 and 1280 x 1024 pixels, by option 0 to 3.
QSize multiPreviewScreen(int option);

// The fixed window through which the page is seen, in twips.
inline constexpr QSize MultiPreviewViewport{7455, 4695};

// How far the scroll bars move a page of size browser inside viewport: each bar runs from
// 0 to the part that does not fit, as a 16-bit whole number.
struct ScrollRanges
{
    int horizontal = 0;
    int vertical = 0;
    friend bool operator==(const ScrollRanges &, const ScrollRanges &) = default;
};
ScrollRanges multiPreviewScrollRanges(QSize browser, QSize viewport = MultiPreviewViewport);

// The multi-resolution preview: the document rendered at one of four screen sizes behind a
// fixed viewport, so the author sees how much of the page fits on each screen. The page is
// the document's text, shown from memory as though it were the document's file in its
// preview folder, once, shortly after the window opens; changing the size lays the same
// page out again.
class MultiPreview : public QDialog
{
    Q_OBJECT

public:
    explicit MultiPreview(DocumentWindow &document, QWidget *parent = nullptr);
    ~MultiPreview() override;

    // Lays the page out for option (0 to 3) at the viewport's top left corner.
    void setScreen(int option);
    void Timer1_Timer(); // writes and shows the page

    std::array<QRadioButton *, 4> Option{}; // Option1 to Option4
    QWidget *Picture1 = nullptr;
    PreviewBrowser *WebBrowser1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;
    QLabel *lblProblem = nullptr; // why the page cannot be shown

private:
    QPointer<DocumentWindow> m_document;
};
