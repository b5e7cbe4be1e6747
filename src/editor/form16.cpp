#include "form16.h"
#include "platform/twips.h"

#include "documenthost.h"

#include "platform/previewbrowser.h"
#include "platform/richtextpane.h"
#include "platform/settingkeys.h"

#include <QCheckBox>
#include <QEvent>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

#include <cmath>

namespace {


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
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            m_host.setStatusText(4, QStringLiteral("Resizes the editing and preview panes."));
        return false;
    }

private:
    DocumentHost &m_host;
};

} // namespace

Form16::Form16(DocumentHost &host, QWidget *parent)
    : DocumentWindow(host, parent)
    , m_buffer(std::make_unique<RichTextBox>())
{
    setObjectName(QStringLiteral("Form16"));

    Slider1 = new QSlider(Qt::Horizontal, content());
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setToolTip(QStringLiteral("Resizes the Editing and Preview Panes."));
    Slider1->setMouseTracking(true);
    Slider1->installEventFilter(new HintFilter(host, Slider1));
    Slider1->setRange(0, 100);
    connect(Slider1, &QSlider::valueChanged, this, &Form16::sliderMoved);

    Check1 = new QCheckBox(content());
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("AutoPreview"));

    TabStrip1 = new QTabBar(content());
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setShape(QTabBar::RoundedEast);
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);
    const struct { const char *caption, *tip; } tabs[] = {
        {">", "Previews the HTML Document"},
        {"M", "Opens Multi-Resolution Preview"},
        {"!", "Launches Visual QV, a WYSIWYG editor."},
        {"T", "Shifts Between A Vertical and Horizontal Split of the Editing and Preview Panes."},
    };
    for (const auto &tab : tabs) {
        const int index = TabStrip1->addTab(QString::fromLatin1(tab.caption));
        TabStrip1->setTabToolTip(index, QString::fromLatin1(tab.tip));
    }
    connect(TabStrip1, &QTabBar::tabBarClicked, this, &Form16::tabClicked);

    m_browser = new PreviewBrowser(content());
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->hide();
    connect(m_browser, &PreviewBrowser::NavigateComplete2, this, [this] { Text1->SetFocus(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(400);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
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
    m_layout.sliderMax = Slider1->maximum();
    m_layout.sliderValue = int(std::nearbyint(percent * 0.01 * Slider1->maximum()));
    {
        const QSignalBlocker block(Slider1);
        Slider1->setValue(m_layout.sliderValue);
    }
    layoutContent();
}

void Form16::layoutContent()
{
    if (m_layingOut)
        return;
    const int caret = Text1->SelStart();
    WordWrapper = host().wordWrapChecked();
    if (isMinimized())
        return;
    const QSize size = content()->size() * TwipsPerPixel;
    const int oldMax = Slider1->maximum();
    const int oldValue = Slider1->value();
    applyLayout(layoutForm16(size.width(), size.height(), Vertical, oldMax, oldValue));
    Text1->setSelStart(caret);
}

void Form16::applyLayout(const Form16Layout &layout)
{
    m_layingOut = true;
    m_layout = layout;
    Slider1->setOrientation(Vertical ? Qt::Horizontal : Qt::Vertical);
    Slider1->setInvertedAppearance(!Vertical);
    Slider1->setInvertedControls(!Vertical);
    Slider1->setGeometry(pixels(layout.slider));
    {
        const QSignalBlocker block(Slider1);
        Slider1->setRange(0, layout.sliderMax);
        Slider1->setPageStep(std::max(1, int(std::nearbyint(layout.sliderMax / 32.0))));
        Slider1->setSingleStep(std::max(1, int(std::nearbyint(layout.sliderMax / 64.0))));
        Slider1->setTickInterval(std::max(1, int(std::nearbyint(layout.sliderMax / 8.0))));
        Slider1->setValue(layout.sliderValue);
    }
    Text1->setGeometry(pixels(layout.editor));
    m_browser->setGeometry(pixels(layout.preview));
    Check1->setGeometry(pixels(layout.check));
    TabStrip1->move(pixels(layout.tabs).topLeft());
    TabStrip1->resize(TabStrip1->sizeHint().width(), std::min(TabStrip1->sizeHint().height(), content()->height()));
    applyWordWrap();
    m_layingOut = false;
}

void Form16::sliderMoved(int value)
{
    if (m_layingOut)
        return;
    const int caret = Text1->SelStart();
    const QSize size = content()->size() * TwipsPerPixel;
    applyLayout(moveForm16Splitter(m_layout, size.width(), size.height(), Vertical, value));
    Text1->setSelStart(caret);
}

void Form16::tabClicked(int index)
{
    // Index 3 ("T") switches between the side-by-side and the stacked split.
    if (index == 3) {
        Vertical = !Vertical;
        layoutContent();
    }
}

void Form16::textChanged()
{
    DocumentWindow::textChanged();
    m_timer2->start();
}
