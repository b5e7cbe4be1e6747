/*
 * Form16 is a document window that puts a preview browser beside or below the editing pane, with a
 * slider between them, an AutoPreview box and a strip of four one-character command tabs in the
 * gutter. Layout is worked out in twips by layoutForm16 or moveForm16Splitter, and applyLayout
 * then places the widgets; m_layingOut stops the slider's own signals from starting a second
 * layout during that. Every text change restarts Timer2, and when it fires with AutoPreview ticked
 * the preview is redrawn at the scroll offset it had. m_pendingScroll holds the offset asked for
 * until the browser reports the navigation complete. Form_Load must run before the window is
 * shown; it sets the split, starts both timers and makes Timer1 show the built-in page once.
 */
#include "form16.h"

#include "documenthost.h"
#include "documentpane.h"
#include "multipreview.h"
#include "previewfolders.h"
#include "visualedit.h"
#include "visualeditorhandoff.h"

#include "files/previewfile.h"
#include "platform/previewbrowser.h"
#include "platform/settingkeys.h"
#include "textengine/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QSlider>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Each of the four parts is divided separately with integer division, so fractions of a pixel are
// dropped rather than rounded.
QRect pixels(const QRect &twips)
{
    return QRect(twips.x() / TwipsPerPixel, twips.y() / TwipsPerPixel, twips.width() / TwipsPerPixel,
                 twips.height() / TwipsPerPixel);
}

// Shows the splitter's hint while the pointer is over it.
class HintFilter : public QObject
{
public:
    HintFilter(DocumentHost &host, QObject *parent) : QObject(parent), m_host(host) {}

protected:
    // Returns false, so the slider still gets every event; this filter only adds the hint, and
    // moving onto the bare background clears it again.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            m_host.setStatusText(StatusPanel::Message, QStringLiteral("Resizes the editing and preview panes."));
        return false;
    }

private:
    DocumentHost &m_host;
};

// The captions of the preview tabs in bold, made smaller until the widest fits inside a
// tab's frame: the strip is as narrow as the gutter it stands in.
QFont previewTabFont(const QTabBar &tabs)
{
    QFont font = tabs.font();
    font.setBold(true);
    // A tab's frame is a line on either side.
    const int room = PreviewTabsPlace.width() / TwipsPerPixel - 2;
    // Measures the widest caption of all the tabs in the candidate font, so the check covers the
    // whole strip and not only the current tab.
    const auto widest = [&tabs](const QFont &candidate) {
        const QFontMetrics metrics(candidate);
        int width = 0;
        for (int i = 0; i < tabs.count(); ++i)
            width = std::max(width, metrics.horizontalAdvance(tabs.tabText(i)));
        return width;
    };
    // Shrinks in half-point steps and stops at 6 points even if the captions are still too wide;
    // for example, a 9-point font that is too wide at 9 and 8.5 but fits at 8 ends at 8.
    while (widest(font) > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

// The narrow strip of one-character preview tabs in the gutter, characters upright.
class PreviewTabs : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int) const override
    {
        // Each tab is as wide as the strip and a quarter of its height, so the four tabs fill it
        // top to bottom.
        return QSize(PreviewTabsPlace.width() / TwipsPerPixel, PreviewTabsPlace.height() / TwipsPerPixel / 4);
    }
    // Kept equal to the size hint so the bar never squeezes a tab or cuts short its caption.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            // The caption is cleared so the style draws only the tab's outline; the text is then
            // drawn centred over it, which keeps it upright on the east-facing shape.
            option.text.clear();
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            painter.drawText(tabRect(i), Qt::AlignCenter, tabText(i));
            // The style draws no focus frame when the text is cleared, so it is drawn here, inset
            // two pixels, on the current tab.
            if (hasFocus() && i == currentIndex()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = tabRect(i).adjusted(2, 2, -2, -2);
                painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
            }
        }
    }

    // The tabs are commands, not pages: from the keyboard the arrows move between them (Up
    // and Down too, the strip standing upright) and Enter or Space runs one, as a click does.
    void keyPressEvent(QKeyEvent *event) override
    {
        // The keypad modifier is masked out, so the keypad's arrows and Enter behave like the main
        // keys.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            switch (event->key()) {
            case Qt::Key_Up:
                setCurrentIndex(std::max(currentIndex() - 1, 0));
                return;
            case Qt::Key_Down:
                setCurrentIndex(std::min(currentIndex() + 1, count() - 1));
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                if (currentIndex() >= 0)
                    emit tabBarClicked(currentIndex());
                return;
            default:
                break;
            }
        }
        QTabBar::keyPressEvent(event);
    }
};

} // namespace

Form16::Form16(DocumentHost &host, QWidget *parent)
    : DocumentWindow(host, parent)
{
    setObjectName(QStringLiteral("Form16"));

    Slider1 = new QSlider(Qt::Horizontal, content());
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setToolTip(QStringLiteral("Resizes the Editing and Preview Panes."));
    Slider1->setAccessibleName(QStringLiteral("Editing and preview pane split"));
    Slider1->setMouseTracking(true);
    // Parented to the slider, so the filter is deleted along with it.
    Slider1->installEventFilter(new HintFilter(host, Slider1));
    // These are only starting values; Form_Load and applyLayout replace the range and the value.
    Slider1->setRange(0, m_layout.sliderMax);
    Slider1->setValue(m_layout.sliderValue);
    connect(Slider1, &QSlider::valueChanged, this, &Form16::sliderMoved);

    Check1 = new QCheckBox(content());
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("AutoPreview"));
    Check1->setAccessibleName(QStringLiteral("AutoPreview"));
    Check1->setGeometry(pixels(CheckBoxPlace));
    // The box must fit the narrow gutter whole, or its frame is cut off and it cannot be seen.
    Check1->setStyleSheet(QStringLiteral("QCheckBox { spacing: 0px; } QCheckBox::indicator { width: 11px; height: 11px; }"));

    TabStrip1 = new PreviewTabs(content());
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Preview"));
    TabStrip1->setShape(QTabBar::RoundedEast);
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(false);
    // The order of these entries gives the tab indices that tabClicked compares with RefreshTab
    // and the other tab constants.
    const struct { const char *caption, *tip; } tabs[] = {
        {">", "Previews the HTML Document"},
        {"M", "Opens Multi-Resolution Preview"},
        {"!", "Launches Visual QV, a WYSIWYG editor."},
        {"T", "Shifts Between A Vertical and Horizontal Split of the Editing and Preview Panes."},
    };
    for (const auto &tab : tabs) {
        const int index = TabStrip1->addTab(QString::fromLatin1(tab.caption));
        TabStrip1->setTabToolTip(index, QString::fromLatin1(tab.tip));
        TabStrip1->setAccessibleTabName(index, QString::fromLatin1(tab.tip));
    }
    // Set only after the tabs exist, because the font size is chosen by measuring their captions.
    TabStrip1->setFont(previewTabFont(*TabStrip1));
    TabStrip1->setGeometry(pixels(PreviewTabsPlace));
    // A click acts even on the tab already current.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, &Form16::tabClicked);

    m_browser = new PreviewBrowser(content());
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setAccessibleName(QStringLiteral("Page preview"));
    m_browser->hide();
    connect(m_browser, &PreviewBrowser::NavigateComplete2, this, [this] {
        // Once the page has loaded, the browser's own scroll position is correct again, so the
        // requested offset is no longer needed.
        m_pendingScroll.reset();
        returnFocusFromPreview();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(400);
    connect(Timer1, &QTimer::timeout, this, &Form16::Timer1_Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    connect(m_timer2, &QTimer::timeout, this, &Form16::Timer2_Timer);
}

Form16::~Form16() = default;

void Form16::Form_Load()
{
    DocumentWindow::Form_Load();
    Vertical = Keys::VerticalMain.is(QStringLiteral("True"));
    // Rates above 32 seconds do not fit the timer's old 16-bit milliseconds; keep them in range.
    const int rate = std::clamp(host().refreshRate(), 1, 32);
    m_timer2->setInterval(rate * 1000);
    m_timer2->start();
    const double percent = std::clamp(Keys::EditPercent.number(), 0.0, 100.0);
    // The saved percentage becomes a slider position; for example, 37.5 with a sliderMax of 200
    // gives 75.
    m_layout.sliderValue = int(std::nearbyint(percent * 0.01 * m_layout.sliderMax));
    {
        // Blocked so that this setValue does not run sliderMoved; layoutContent below then lays
        // out everything from m_layout.
        const QSignalBlocker block(Slider1);
        Slider1->setValue(m_layout.sliderValue);
    }
    layoutContent();
    // Timer1 is single-shot, so the built-in page is shown once, 400 ms after loading.
    Timer1->start();
}

// --- layout ---------------------------------------------------------------------------------

void Form16::layoutContent()
{
    // Blocks re-entry while applyLayout is moving widgets, since their resizes and signals lead
    // back here.
    if (m_layingOut)
        return;
    WordWrapper = host().wordWrapChecked();
    // The layout functions expect the size of the whole window in twips, so the frame is added to
    // the content area's size.
    const QSize size = content()->size() * TwipsPerPixel;
    applyLayout(layoutForm16(m_layout, size.width() + FrameWidthTwips, size.height() + FrameHeightTwips, Vertical,
                             isMinimized(), WordWrapper));
}

void Form16::applyLayout(const Form16Layout &layout)
{
    m_layingOut = true;
    m_layout = layout;
    Slider1->setOrientation(layout.stacked ? Qt::Vertical : Qt::Horizontal);
    // Stacked, the top of the slider is the top of the window: no editing pane.
    Slider1->setInvertedAppearance(layout.stacked);
    Slider1->setInvertedControls(layout.stacked);
    Slider1->setGeometry(pixels(layout.slider));
    {
        // The range is set before the value, so the value is not clamped against the old range.
        const QSignalBlocker block(Slider1);
        Slider1->setRange(0, layout.sliderMax);
        // Each step is kept at least 1, so a layout that works one out as zero still leaves the
        // slider able to move.
        Slider1->setPageStep(std::max(1, layout.largeChange));
        Slider1->setSingleStep(std::max(1, layout.smallChange));
        Slider1->setTickInterval(std::max(1, layout.tickFrequency));
        Slider1->setValue(layout.sliderValue);
    }
    Text1->setGeometry(pixels(layout.editor));
    m_browser->setGeometry(pixels(layout.preview));
    Check1->move(layout.gutterLeft / TwipsPerPixel, CheckBoxPlace.top() / TwipsPerPixel);
    TabStrip1->move(layout.gutterLeft / TwipsPerPixel, PreviewTabsPlace.top() / TwipsPerPixel);
    Text1->setRightMargin(layout.rightMargin);
    m_layingOut = false;
}

void Form16::sliderMoved(int value)
{
    if (m_layingOut)
        return;
    const QSize size = content()->size() * TwipsPerPixel;
    // Only the splitter moves here; the saved layout and the new slider value give the panes their
    // new sizes.
    applyLayout(moveForm16Splitter(m_layout, size.width() + FrameWidthTwips, size.height() + FrameHeightTwips,
                                   Vertical, value, WordWrapper));
}

void Form16::tabClicked(int index)
{
    switch (index) {
    case RefreshTab:
        refreshPreview();
        break;
    case MultiResolutionTab:
        showMultiResolutionPreview();
        break;
    case VisualEditorTab:
        showVisualEditor();
        break;
    case SplitTab:
        Vertical = !Vertical;
        layoutContent();
        TabStrip1->update();
        break;
    default:
        break;
    }
}

void Form16::showMultiResolutionPreview()
{
    if (Text1->length() == 0)
        return;
    // exec runs an event loop in which this window may close, so the pointer is checked before the
    // tab strip is touched.
    const QPointer<Form16> self(this);
    {
        MultiPreview preview(*this, window());
        preview.exec();
    }
    if (self)
        TabStrip1->update();
}

void Form16::showVisualEditor()
{
    // The editor already open keeps its page; it only comes to the front.
    std::optional<MemoryPage> page;
    // A new page is handed off only when no visual editor is open yet; if the hand-off gives no
    // page, nothing opens.
    if (!VisualEdit::current()) {
        page = handOffToVisualEditor(*this);
        if (!page)
            return;
    }
    const QPointer<Form16> self(this);
    VisualEdit::open(host(), host().installedFonts(), page.value_or(MemoryPage()), window(), true);
    if (self)
        TabStrip1->update();
}

void Form16::textChanged()
{
    DocumentWindow::textChanged();
    // start restarts the repeating timer, so an auto preview comes one refresh interval after the
    // latest change, not after the first.
    m_timer2->start();
}

// --- preview ----------------------------------------------------------------------------------

int Form16::scrollOffsetToKeep() const
{
    // A page just shown has not finished loading yet, so the browser's scroll position would be
    // the old page's; the offset that was asked for is used instead.
    if (m_pendingScroll)
        return *m_pendingScroll;
    return restoredScrollOffset(m_browser->scrollTop(), m_browser->Title());
}

void Form16::showPreview(bool withScroll, int offset)
{
    const std::optional<MemoryPage> page = previewPage(previewText(Text1->Text(), withScroll, offset));
    if (!page) {
        host().setStatusText(StatusPanel::Message, PreviewNotShownMessage);
        return;
    }
    m_browser->showPage(*page);
    m_pendingScroll = withScroll ? std::optional<int>(offset) : std::nullopt;
}

void Form16::refreshPreview()
{
    m_timer2->stop();
    const int offset = scrollOffsetToKeep();
    if (Text1->length() > 0)
        showPreview(manualRefreshRestoresScroll(previewFileName(Caption())), offset);
    TabStrip1->update();
}

void Form16::Timer2_Timer()
{
    // With AutoPreview unticked the timer keeps running and each tick does nothing.
    if (!Check1->isChecked())
        return;
    const int offset = scrollOffsetToKeep();
    if (Text1->length() == 0)
        return;
    showPreview(true, offset);
    // Stopped after a preview, so the next tick waits until a text change starts the timer again.
    m_timer2->stop();
    returnFocusFromPreview();
}

void Form16::Timer1_Timer()
{
    const QString path = builtInPagePath();
    QString error;
    // The built-in page is written with a trailing CRLF in a default TextFileFormat; if writing
    // fails, the status bar says why.
    if (writePreviewFile(path, host().manualPage() + QStringLiteral("\r\n"), TextFileFormat(), &error))
        showPage(path);
    else
        host().setStatusText(StatusPanel::Message, previewNotWrittenMessage(path, error));
    // The browser is shown whether or not the page could be written.
    m_browser->show();
    Timer1->stop();
    TabStrip1->update();
}

bool Form16::showPage(const QString &path)
{
    m_browser->show();
    m_pendingScroll.reset();
    if (!m_browser->Navigate(path))
        return false;
    // Auto refresh is paused so that it does not replace the page just navigated to; after a
    // failed navigation the timer keeps running.
    m_timer2->stop();
    return true;
}

// Loading never moves the keyboard focus; only a pane the user clicked into gives it
// back, so that typing goes on in the document. A refresh of a window in the background
// never takes the keyboard from the window or dialog the user is in.
void Form16::returnFocusFromPreview()
{
    // The window's own focus widget, so that this holds while another program is active too.
    const QWidget *focus = window()->focusWidget();
    // Only takes the focus back when it is inside the browser; focus held by any other control
    // stays where it is.
    if (focus && m_browser->isAncestorOf(focus))
        Text1->SetFocus();
}
