#include "colourbar.h"

#include "mdiform1.h"

#include "formats/htmlcolor.h"
#include "markup/colourpalette.h"
#include "platform/prompter.h"
#include "textengine/qcolorvalue.h"
#include "textengine/twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include <algorithm>

namespace {

constexpr int BarHeightTwips = 300;

} // namespace

ColourBar::ColourBar(QWidget *parent)
    : QFrame(parent)
    , m_button(new QTabBar(this))
{
    setObjectName(QStringLiteral("Picture14"));
    setAccessibleName(QStringLiteral("Color bar"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setFixedHeight(BarHeightTwips / TwipsPerPixel + 6);
    // Tab and F6 reach the swatches; a click picks a colour for the document and leaves the
    // keyboard there.
    setFocusPolicy(Qt::TabFocus);
    setCurrentSwatch(0);

    m_button->setObjectName(QStringLiteral("clrbutton"));
    m_button->setDrawBase(false);
    m_button->setExpanding(false);
    m_button->addTab(QStringLiteral("Other"));
    m_button->setTabToolTip(0, QStringLiteral("Opens a Color Chooser Dialog Box."));
    m_button->setAccessibleName(QStringLiteral("Other color"));
    m_button->installEventFilter(this);
    connect(m_button, &QTabBar::tabBarClicked, this, [this] { emit otherRequested(); });

    // The button keeps the width of its tab, and no more: in a narrow bar it stands at the
    // right end, over the last swatches, which are then not drawn. (One tab needs no room
    // for scroll buttons.)
    m_button->setUsesScrollButtons(false);
    m_button->setSizePolicy(QSizePolicy::Fixed, m_button->sizePolicy().verticalPolicy());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 2, 1);
    layout->setSpacing(0);
    // Where there is room, the button stands just past the point where presses stop picking
    // colours.
    layout->addSpacerItem(
        new QSpacerItem(ColourPalette::ClickLimitTwips / TwipsPerPixel + 1, 0, QSizePolicy::Preferred));
    layout->addWidget(m_button);
    layout->addStretch();
}

QColor ColourBar::shownColour(ColorValue colour) const
{
    const QColor full = toQColor(colour);
    if (isEnabled())
        return full;
    // Greyed as the rest of the bar is: the swatch's lightness, half faded into the
    // background.
    const int grey = qGray(full.rgb());
    const QColor background = palette().color(QPalette::Disabled, backgroundRole());
    return QColor((grey + background.red()) / 2, (grey + background.green()) / 2, (grey + background.blue()) / 2);
}

void ColourBar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Nothing is drawn under the button, nor right beside it.
    painter.setClipRect(QRect(0, 0, std::max(0, m_button->x() - 2), height()));
    // In order, each swatch over the shared column of the one before.
    for (int i = 0; i < ColourPalette::SwatchCount; ++i)
        painter.fillRect(ColourPalette::swatchPixels(i), shownColour(ColourPalette::swatchColour(i)));
    if (hasFocus()) {
        // Two rings, dark and light, so the frame shows on every colour and on the bar.
        const QRect swatch = ColourPalette::swatchPixels(m_current);
        painter.setPen(Qt::black);
        painter.drawRect(swatch.adjusted(-1, -1, 0, 0));
        painter.setPen(Qt::white);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
}

void ColourBar::setCurrentSwatch(int index)
{
    m_current = std::clamp(index, 0, ColourPalette::SwatchCount - 1);
    // A screen reader says the colour the frame stands on.
    setAccessibleDescription(HtmlColor(ColourPalette::swatchColour(m_current)));
    update();
}

void ColourBar::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            setCurrentSwatch(m_current - 1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            setCurrentSwatch(m_current + 1);
            return;
        case Qt::Key_Home:
            setCurrentSwatch(0);
            return;
        case Qt::Key_End:
            setCurrentSwatch(ColourPalette::SwatchCount - 1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emit colourPicked(ColourPalette::swatchColour(m_current));
            return;
        default:
            break;
        }
    }
    QFrame::keyPressEvent(event);
}

void ColourBar::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void ColourBar::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void ColourBar::mousePressEvent(QMouseEvent *event)
{
    // Any button picks.
    const QPointF at = event->position() * TwipsPerPixel;
    const ColorValue background = fromQColor(palette().color(backgroundRole()));
    if (const std::optional<ColorValue> colour = ColourPalette::pickAt(at.x(), at.y(), background))
        emit colourPicked(*colour);
    event->accept();
}

bool ColourBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit otherRequested();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void chooseOtherColour(MDIform1 &window)
{
    auto *bar = qobject_cast<ColourBar *>(window.Picture14);
    if (!bar)
        return;
    const TargetHold hold = window.holdTarget();
    const std::optional<ColorValue> chosen = Prompter::current().pickColor(bar->lastChosen());
    if (chosen) {
        bar->setLastChosen(*chosen);
        window.replaceSelection(HtmlColor(*chosen));
    }
    bar->clrbutton()->update();
}

void bindColourBar(MDIform1 &window)
{
    auto *bar = qobject_cast<ColourBar *>(window.Picture14);
    if (!bar)
        return;
    // Both follow the outside-edit protocol, so the colour text can be undone.
    QObject::connect(bar, &ColourBar::colourPicked, &window,
                     [&window](ColorValue colour) { window.replaceSelection(HtmlColor(colour)); });
    QObject::connect(bar, &ColourBar::otherRequested, &window, [&window] { chooseOtherColour(window); });
}
