/*
 * The splash window. A SplashSequence holds its state, and a SplashClock fires its three timers.
 * After each event, runTimers sets from that state which timers run. Form_Load shows the splash
 * centred and starts it; animation ticks repaint only when the drawn step changes. Timer1 runs the
 * start-up tasks once. Timer2 waits until both tasks and animation are done, then hides the
 * splash, settles useIE and emits handedOver with the font names. Labels are laid out in twips and
 * converted to pixels.
 */
#include "splash.h"
#include "textengine/twips.h"

#include "firststart.h"

#include "platform/prompter.h"
#include "platform/settingsstore.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {


constexpr int px(int twips)
{
    // Integer division truncates, so a length that is not a multiple of TwipsPerPixel loses its
    // remainder.
    return twips / TwipsPerPixel;
}

// Font sizes in points as pixels at 96 dots per inch, so that text keeps its place in a
// layout measured in twips on any screen.
int pointsToPixels(double points)
{
    // For example, 24 points gives 32 pixels, 9 gives 12, and 8.25 gives 11.
    return qRound(points * 96 / 72);
}

const QColor Background(128, 128, 255);

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &twips,
                  const QString &family, double points, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    QFont font(family);
    font.setPixelSize(pointsToPixels(points));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAlignment(alignment);
    return label;
}

} // namespace

Start::Start(StartupSources sources, std::unique_ptr<SplashClock> clock, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_sources(std::move(sources))
    , m_clock(clock ? std::move(clock) : std::make_unique<SplashTimers>())
{
    setObjectName(QStringLiteral("Start"));
    setWindowTitle(QStringLiteral("Quorvane X"));
    setFixedSize(px(5025), px(3195));

    // Made in stacking order: the X over its shadow, the name labels on top.
    const QString serif = QStringLiteral("Times New Roman");
    const QString sans = QStringLiteral("Arial");
    const Qt::Alignment xAlignment = Qt::AlignHCenter | Qt::AlignTop;
    lblX2 = makeLabel(this, "lblX2", QStringLiteral("X"), {30, 150, 5055, 2805}, serif, 129.75,
                      QColor(128, 128, 128), xAlignment);
    lblX = makeLabel(this, "lblX", QStringLiteral("X"), {0, 120, 5055, 2775}, serif, 129.75,
                     QColor(255, 192, 128), xAlignment);
    lblmessage = makeLabel(this, "lblmessage", QStringLiteral("Quorvane"), {0, 1200, 5055, 495}, sans, 24,
                           Qt::white, Qt::AlignCenter);
    Label1 = makeLabel(this, "Label1", QStringLiteral("Web page authoring"), {0, 1725, 4665, 300}, sans, 9,
                       Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    Label2 = makeLabel(this, "Label2", QStringLiteral("Release 2"), {1800, 2640, 1455, 255},
                       QStringLiteral("Sans Serif"), 8.25, Background, Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    // Both X labels start hidden; showStep swaps them with the title once the first diagonals are
    // drawn.
    lblX->hide();
    lblX2->hide();

    // No timer runs until runTimers is first called, from Form_Load or a click.
    connect(m_clock.get(), &SplashClock::fired, this, &Start::onFired);
}

Start::~Start() = default;

void Start::Form_Load()
{
    // A second call does nothing, so the splash is shown and its timers started only once.
    if (m_loaded)
        return;
    m_loaded = true;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    runTimers();
}

void Start::Form_Click()
{
    m_sequence.click();
    runTimers();
}

void Start::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

void Start::onFired(SplashClock::Timer timer)
{
    switch (timer) {
    case SplashClock::timAnimation: timAnimation_Timer(); break;
    case SplashClock::Timer1: Timer1_Timer(); break;
    case SplashClock::Timer2: Timer2_Timer(); break;
    }
}

void Start::timAnimation_Timer()
{
    const int drawn = m_sequence.drawnStep();
    m_sequence.tick();
    // Steps before FirstDrawnStep and after LastDrawnStep leave drawnStep unchanged, so those
    // ticks neither swap labels nor repaint.
    if (m_sequence.drawnStep() != drawn)
        showStep();
    runTimers();
}

void Start::Timer1_Timer()
{
    // A fire after the tasks are done is ignored, so the tasks run at most once.
    if (m_sequence.tasksDone())
        return;
    StartupInit();
}

void Start::StartupInit()
{
    SettingsStore &store = SettingsStore::instance();
    // With no font source the installed list is empty, and startupFontNames then returns an empty
    // list whatever the cache holds.
    List6 = startupFontNames(store, m_sources.installedFonts ? m_sources.installedFonts() : QStringList());
    registerEditWith(store, m_sources.programPath, m_sources.applicationsFolder);
    // The tasks count as done whether or not the entry was written.
    m_sequence.finishTasks();
    runTimers();
}

void Start::Timer2_Timer()
{
    if (!m_sequence.readyToHandOver())
        return;
    // Hiding and handing over before settleUseIE means runTimers stops Timer2, so it cannot fire
    // again and re-enter here while a prompt is open.
    hide();
    m_sequence.handOver();
    runTimers();
    const bool useIE = settleUseIE(SettingsStore::instance(), Prompter::current());
    emit handedOver(useIE, List6);
}

void Start::runTimers()
{
    // Each timer's state is recomputed from the sequence on every call; this is the only place
    // timers start or stop.
    m_clock->setRunning(SplashClock::timAnimation, m_loaded && m_sequence.animating());
    m_clock->setRunning(SplashClock::Timer1, m_loaded && !m_sequence.tasksDone());
    m_clock->setRunning(SplashClock::Timer2, m_sequence.tasksDone() && !m_sequence.handedOver());
}

void Start::showStep()
{
    const bool title = m_sequence.showsTitle();
    lblmessage->setVisible(title);
    Label1->setVisible(title);
    lblX->setVisible(!title);
    lblX2->setVisible(!title);
    update();
}

void Start::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    const int drawn = m_sequence.drawnStep();
    // While the title shows, only the background is painted.
    if (drawn < 0)
        return;
    // Each step reaches 800 twips further from the centre and is 16 pixels wider.
    const int k = drawn - SplashSequence::FirstDrawnStep + 1;
    const double d = k * 800.0 / TwipsPerPixel;
    const QPointF c(width() / 2.0, height() / 2.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 16 * k + 1, Qt::SolidLine, Qt::RoundCap));
    // Both diagonals cross at the centre, each running from one corner of a square of half-side d
    // to the opposite corner.
    painter.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    painter.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
}
