#pragma once

#include "patience.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// The one way the tests answer the modal dialogs an opener brings up, one after another:
// each step waits until a dialog of its type is the active modal one (however many event
// loops come and go before it), makes it the active window, runs, and closes the dialog if it
// is still open. A modal dialog no step takes within a minute is closed, so that a wrong
// dialog fails the test instead of hanging it (a slow machine's dialog that goes by itself,
// such as a progress box, has that long); so is whatever is still open when the opener
// returns. A step whose work opens a further modal dialog and waits for it answers that one
// with steps of its own.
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
            if (!QTest::qWaitForWindowActive(dialog, PatienceMs))
                qWarning("the dialog did not become active");
            const QPointer<Dialog> guard(dialog);
            work(*dialog);
            if (guard && guard->isVisible())
                guard->close();
            return true;
        };
        return *this;
    }

    // Calls open and answers its dialogs; returns how many steps ran.
    int run(const std::function<void()> &open)
    {
        // A dialog already up (when steps run inside another step) is not this run's.
        const QPointer<QWidget> outer = QApplication::activeModalWidget();
        int ran = 0;
        QPointer<QWidget> untaken;
        QDeadlineTimer patience;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == outer)
                modal = nullptr;
            if (ran < m_steps.size() && m_steps[ran](modal)) {
                ++ran;
                return;
            }
            if (!modal || modal != untaken) {
                untaken = modal;
                patience.setRemainingTime(UntakenMs);
            } else if (patience.hasExpired()) {
                QTest::qFail(qPrintable(QStringLiteral("no step took the modal %1 \"%2\"")
                                            .arg(QString::fromLatin1(modal->metaObject()->className()),
                                                 modal->objectName())),
                             __FILE__, __LINE__);
                modal->close();
            }
        });
        poll.start(5);
        open();
        poll.stop();
        QWidget *left = QApplication::activeModalWidget();
        m_leftOpen = left && left != outer;
        if (m_leftOpen)
            left->close();
        return ran;
    }

    // Whether a modal dialog was still open when the opener of the last run returned.
    bool leftOpen() const { return m_leftOpen; }

private:
    static constexpr int UntakenMs = 60000;

    QList<std::function<bool(QWidget *)>> m_steps;
    bool m_leftOpen = false;
};

// The common case: one dialog of type Dialog, which open brings up and work answers. True
// when work ran and nothing was left open.
template <class Dialog>
bool withModalDialog(const std::function<void()> &open, std::function<void(Dialog &)> work)
{
    ModalSteps steps;
    steps.then<Dialog>(std::move(work));
    return steps.run(open) == 1 && !steps.leftOpen();
}

// The same, the dialog opened by triggering opener.
template <class Dialog>
bool withModalDialog(QAction *opener, std::function<void(Dialog &)> work)
{
    return withModalDialog<Dialog>([opener] { opener->trigger(); }, std::move(work));
}
