#pragma once

#include "textengine/charformat.h"

#include <QFrame>

class MDIform1;
class QTabBar;

// The colour bar: a strip of colour swatches, and beside it the "Other" button that opens
// the colour dialog. A press on the strip picks the colour painted under the pointer
// (the bar's own background between and beside the swatches); a press past the end of
// the palette picks nothing. From the keyboard the arrows move a focus frame over the
// swatches and Enter or Space picks the one framed. With no document to take a colour the
// bar is disabled and its swatches greyed.
class ColourBar : public QFrame
{
    Q_OBJECT

public:
    explicit ColourBar(QWidget *parent = nullptr);

    QTabBar *clrbutton() const { return m_button; }
    // The colour the dialog opens on: the last one chosen there.
    ColorValue lastChosen() const { return m_lastChosen; }
    void setLastChosen(ColorValue colour) { m_lastChosen = colour; }
    // The swatch the keyboard stands on.
    void setCurrentSwatch(int index);

signals:
    void colourPicked(ColorValue colour);
    void otherRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // How a swatch of colour is drawn: greyed while the bar is disabled.
    QColor shownColour(ColorValue colour) const;

    QTabBar *m_button;
    ColorValue m_lastChosen = 0;
    int m_current = 0;
};

// Lets the colour bar of the main window insert its colours into the active document.
void bindColourBar(MDIform1 &window);
// The "Other" button's work: the colour dialog, then the colour chosen there, if any.
void chooseOtherColour(MDIform1 &window);
