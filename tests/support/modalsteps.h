#pragma once

#include <QApplication>
#include <QList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal dialogs an opener brings up, one after another: each step waits until
// a dialog of its type is the active modal one, runs, and closes the dialog if it is still
// open. Returns how many steps ran; steps left waiting are dropped when the opener returns.
class ModalSteps
{
public:
    template <class Dialog>
    ModalSteps &then(std::function<void(Dialog &)> work)
    {
        m_steps << [work](QWidget *modal) {
            auto *dialog = qobject_cast<Dialog *>(modal);
            if (!dialog)
                return false;
            // Focus moves as a user sees it only in the active window.
            dialog->activateWindow();
            if (!QTest::qWaitForWindowActive(dialog))
                qWarning("the dialog did not become active");
            work(*dialog);
            if (dialog->isVisible())
                dialog->close();
            return true;
        };
        return *this;
    }

    int run(const std::function<void()> &open)
    {
        int ran = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (ran < m_steps.size() && m_steps[ran](QApplication::activeModalWidget()))
                ++ran;
        });
        poll.start(5);
        open();
        if (QWidget *left = QApplication::activeModalWidget())
            left->close();
        return ran;
    }

private:
    QList<std::function<bool(QWidget *)>> m_steps;
};
