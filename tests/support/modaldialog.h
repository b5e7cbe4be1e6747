#pragma once

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls open, runs work on the modal dialog of type Dialog once it is up, and returns after
// the dialog has closed. A check that fails inside work must not leave the dialog waiting,
// so whatever is still open afterwards is closed. Returns whether work ran.
template <class Dialog>
bool withModalDialog(const std::function<void()> &open, const std::function<void(Dialog &)> &work)
{
    bool ran = false;
    QTimer::singleShot(0, qApp, [&] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            work(*dialog);
            ran = true;
        }
        if (QWidget *left = QApplication::activeModalWidget())
            left->close();
    });
    open();
    return ran && !QApplication::activeModalWidget();
}

// The same, the dialog opened by triggering opener.
template <class Dialog>
bool withModalDialog(QAction *opener, const std::function<void(Dialog &)> &work)
{
    return withModalDialog<Dialog>([opener] { opener->trigger(); }, work);
}
