/*
 * The dialog lays the document's page out at one of four screen sizes behind a fixed viewport. The
 * constructor builds the size buttons, the viewport widget Picture1 holding the browser and a
 * problem label, and two scroll bars, then calls setScreen for the first size. setScreen sizes the
 * browser and resets the bars, whose values are twips and are turned into pixels only when the
 * browser is moved. A single-shot timer then asks the document window for the page once and shows
 * it, or shows the label when there is none.
 */
#include "multipreview.h"

#include "documentpane.h"
#include "documentwindow.h"

#include "files/previewfile.h"
#include "platform/enginesurface.h"
#include "platform/previewbrowser.h"
#include "textengine/twips.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Pixel sizes, indexed by option number 0 to 3.
const QSize Screens[4] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

// Clamps to 0..32767, so a page narrower than the viewport gives a range of 0 rather than a
// negative one.
int sixteenBits(int value)
{
    return std::clamp(value, 0, int(std::numeric_limits<qint16>::max()));
}

// Rounds to the nearest pixel: with 15 twips to the pixel, 7455 twips give 497 pixels and 4695
// give 313.
int pixels(int twips)
{
    return qRound(double(twips) / TwipsPerPixel);
}

// A scroll bar the keyboard works (arrows a step, Page Up and Down a viewport, Home and
// End the ends), framed while it has the focus: the style draws no focus on scroll bars.
class KeyboardScrollBar : public QScrollBar
{
public:
    KeyboardScrollBar(Qt::Orientation orientation, QWidget *parent)
        : QScrollBar(orientation, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Qt's scroll bars step forward on Left and back on Right; here Left goes left.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The keypad modifier is masked off so that the keypad's arrows count too; any other
            // modifier falls through to Qt's own handling.
            if (event->key() == Qt::Key_Left) {
                triggerAction(SliderSingleStepSub);
                return;
            }
            if (event->key() == Qt::Key_Right) {
                triggerAction(SliderSingleStepAdd);
                return;
            }
        }
        QScrollBar::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Inset by one pixel so that the frame is drawn inside the bar's edge.
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
};

} // namespace

QSize multiPreviewScreen(int option)
{
    // An out-of-range option is clamped, so -1 gives the 640 x 480 screen and 7 the 1280 x 1024
    // one.
    return Screens[std::clamp(option, 0, 3)] * TwipsPerPixel;
}

ScrollRanges multiPreviewScrollRanges(QSize browser, QSize viewport)
{
    // Example: 640 x 480 pixels is 9600 x 7200 twips; less the 7455 x 4695 viewport that gives
    // ranges of 2145 and 2505. At 1280 x 1024 the ranges are 11745 and 10665.
    return {sixteenBits(browser.width() - viewport.width()), sixteenBits(browser.height() - viewport.height())};
}

MultiPreview::MultiPreview(DocumentWindow &document, QWidget *parent)
    : QDialog(parent)
    , m_document(&document)
{
    setObjectName(QStringLiteral("MultiPreview"));
    setWindowTitle(QStringLiteral("Multi-Resolution Preview"));

    auto *sizes = new QButtonGroup(this);
    auto *options = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const QSize screen = Screens[i];
        auto *option = new QRadioButton(QStringLiteral("%1 * %2").arg(screen.width()).arg(screen.height()), this);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->setAccessibleName(QStringLiteral("%1 by %2 pixels").arg(screen.width()).arg(screen.height()));
        // The button id is the index into Screens, so idClicked hands the option number straight
        // to setScreen.
        sizes->addButton(option, i);
        options->addWidget(option);
        Option[i] = option;
    }
    // Matches the setScreen(0) call below, so the checked button and the layout agree from the
    // start.
    Option[0]->setChecked(true);
    connect(sizes, &QButtonGroup::idClicked, this, &MultiPreview::setScreen);
    options->addStretch(1);
    Command1 = new QPushButton(QStringLiteral("E&xit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Focus alone does not make Exit the default button.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // A page clicked into keeps every key, Escape included, so the window catches Escape
    // before the page does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);
    options->addWidget(Command1);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Picture1 is the viewport, fixed at 497 by 313 pixels.
    Picture1->setFixedSize(pixels(MultiPreviewViewport.width()), pixels(MultiPreviewViewport.height()));
    Picture1->setAutoFillBackground(true);
    // As a child of Picture1, the browser is clipped to the viewport, so only the part moved into
    // it shows.
    WebBrowser1 = new PreviewBrowser(Picture1);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(QStringLiteral("Page at the chosen screen size"));
    holdsEngineView(this);
    lblProblem = new QLabel(Picture1);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setAlignment(Qt::AlignCenter);
    lblProblem->setGeometry(Picture1->rect().adjusted(12, 12, -12, -12));
    lblProblem->hide();

    HScroll1 = new KeyboardScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Scroll across"));
    VScroll1 = new KeyboardScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Scroll down"));
    // Ten pixels a step, a viewport a page.
    for (QScrollBar *bar : {HScroll1, VScroll1})
        bar->setSingleStep(10 * TwipsPerPixel);
    // Page steps are in twips, like the bars' values, and move one viewport at a time.
    HScroll1->setPageStep(MultiPreviewViewport.width());
    VScroll1->setPageStep(MultiPreviewViewport.height());
    // valueChanged follows a drag too.
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { WebBrowser1->move(-pixels(value), WebBrowser1->y()); });
    // The browser moves by the negative offset, so the scrolled-off part lies above or to the left
    // of Picture1.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { WebBrowser1->move(WebBrowser1->x(), -pixels(value)); });

    // The bars come before the page, whose links would otherwise stand between them and
    // the sizes.
    setTabOrder(Option[3], HScroll1);
    setTabOrder(HScroll1, VScroll1);
    setTabOrder(VScroll1, Command1);

    auto *view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(Picture1, 0, 0);
    view->addWidget(VScroll1, 0, 1);
    view->addWidget(HScroll1, 1, 0);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(view);
    // The dialog takes its layout's size and cannot be resized, which keeps the viewport fixed.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setScreen(0);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Half a second after the window is built, and only once, since the timer is single-shot.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &MultiPreview::Timer1_Timer);
    Timer1->start();
}

MultiPreview::~MultiPreview() = default;

void MultiPreview::setScreen(int option)
{
    const QSize browser = multiPreviewScreen(option);
    const ScrollRanges ranges = multiPreviewScrollRanges(browser);
    // The browser gets the whole screen size in pixels, with its top left corner at the
    // viewport's.
    WebBrowser1->setGeometry(0, 0, pixels(browser.width()), pixels(browser.height()));
    {
        // Blocking stops setRange and setValue from firing the bars' move handlers; the browser
        // was already placed at 0,0 above.
        const QSignalBlocker blockAcross(HScroll1);
        const QSignalBlocker blockDown(VScroll1);
        HScroll1->setRange(0, ranges.horizontal);
        VScroll1->setRange(0, ranges.vertical);
        HScroll1->setValue(0);
        VScroll1->setValue(0);
    }
}

// The page is previewed from the document's own folder, so that what it refers to resolves
// there and the page can read nothing else; an unsaved one has a private folder.
void MultiPreview::Timer1_Timer()
{
    // Stopping also keeps a pending timeout from showing the page a second time when this is
    // called directly.
    Timer1->stop();
    const std::optional<MemoryPage> page =
        m_document ? m_document->previewPage(m_document->Text1->Text()) : std::nullopt;
    // No page when the document window has been destroyed (the QPointer is then null) or when
    // previewPage gives nothing; the label then covers the viewport.
    if (!page) {
        lblProblem->setText(PreviewNotShownMessage);
        lblProblem->show();
        return;
    }
    WebBrowser1->showPage(*page);
}
