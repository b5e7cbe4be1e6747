#pragma once

#include "editor/statuspanel.h"

#include <QFont>
#include <QStatusBar>

#include <array>

class QLabel;

// The main window's status bar: six panels, of which 1, 3 and 5 are the labels "File Size",
// "Message" and "Line"; 2 shows the document's size, 4 messages and hints, 6 the caret's line.
class StatusPanels : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusPanels(QWidget *parent = nullptr);

    QString panelText(StatusPanel panel) const;
    void setPanelText(StatusPanel panel, const QString &text);

private:
    // The longest text measured to fit a panel, and in which font.
    struct Fit
    {
        qsizetype length = -1;
        QFont font;
    };

    std::array<QLabel *, 6> m_panels{};
    std::array<Fit, 6> m_fits{};
};
