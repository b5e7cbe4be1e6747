#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QMdiSubWindow;
class QWidget;

// Where the keyboard goes in a document window when the window comes forward: to the control
// in it that the user last gave the keyboard while the window was in view (its AutoPreview
// box, its preview tabs, its preview page), else to its text. Taking the keyboard on from the
// window in front to another part of the main window (the site pane, the bars) makes its
// text the place again.
//
// The toolkit keeps a memory of its own that cannot be trusted with this: a window leaving or
// entering its maximised state is hidden for a moment, the toolkit moves the keyboard on to
// the window's next control meanwhile (the splitter beside the text), and later hands it to
// that control as though the user had chosen it, where typing goes nowhere.
class KeyboardPlace : public QObject
{
public:
    KeyboardPlace(QMdiSubWindow &window, QWidget &text);

    // The place, or the text when the control that held it has gone or cannot take it now.
    QWidget *place() const;
    // The window has come forward: a control of the window that has the keyboard already
    // keeps it (the user clicked there), else the place gets it. A minimised window takes none.
    void comeForward();
    // Runs a change of the window's state (maximised, normal, minimised, active): the control
    // that had the keyboard before keeps it; when none in the window had it and the toolkit
    // gave it to one meanwhile, the place gets it instead.
    void keepThrough(const std::function<void()> &change);

private:
    QWidget *focusInWindow() const;
    void give() const;
    void focusChanged(QWidget *now);

    QMdiSubWindow &m_window;
    QWidget &m_text;
    QPointer<QWidget> m_place;
    bool m_changing = false; // the moves of the keyboard meanwhile are the toolkit's
};
