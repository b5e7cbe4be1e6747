#include "statuspanels.h"

#include <QLabel>

#include <algorithm>

namespace {

// The panels whose text follows the keys: the document's size and the caret's line.
bool followsTheKeys(int place)
{
    return place == int(StatusPanel::FileSize) || place == int(StatusPanel::Line);
}

} // namespace

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(true);
    const QString captions[6] = {QStringLiteral("File Size"), {}, QStringLiteral("Message"),
                                 {}, QStringLiteral("Line"), {}};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        const bool caption = i % 2 == 0;
        if (caption) {
            label->setStyleSheet(QStringLiteral("font-weight: bold"));
        } else {
            label->setFrameShape(QFrame::StyledPanel);
            label->setFrameShadow(QFrame::Sunken);
            label->setMinimumWidth(i + 1 == int(StatusPanel::Message) ? 200 : 70);
        }
        if (followsTheKeys(i + 1)) {
            // Opaque and of a fixed size, a new text repaints the panel alone and lays
            // nothing out anew.
            label->setAutoFillBackground(true);
            label->setFixedSize(std::max(label->minimumWidth(), label->sizeHint().width()), label->sizeHint().height());
        }
        addPermanentWidget(label, i + 1 == int(StatusPanel::Message) ? 1 : 0);
        m_panels[i] = label;
    }
}

QString StatusPanels::panelText(StatusPanel panel) const
{
    return m_panels[int(panel) - 1]->text();
}

void StatusPanels::setPanelText(StatusPanel panel, const QString &text)
{
    const int place = int(panel);
    QLabel *label = m_panels[place - 1];
    // The same text again repaints nothing: most keys leave the line number as it was.
    if (label->text() == text)
        return;
    label->setText(text);
    // A text that no longer fits widens the panel, with room for a few more digits so that
    // a growing document does not widen it at every key. (The text's advance is measured;
    // the label's own size hint lays the text out, which costs more than the key.) These
    // panels show digits, of one width in a font: a text no longer than one that fitted in
    // the same font fits too, and is not measured again.
    if (!followsTheKeys(place))
        return;
    Fit &fit = m_fits[place - 1];
    if (text.size() <= fit.length && label->font() == fit.font)
        return;
    const QFontMetrics metrics = label->fontMetrics();
    const int frame = label->width() - label->contentsRect().width();
    if (metrics.horizontalAdvance(text + u'x') + frame > label->width())
        label->setFixedWidth(label->sizeHint().width() + metrics.horizontalAdvance(QStringLiteral("000")));
    fit = {text.size(), label->font()};
}
