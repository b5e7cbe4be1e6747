#include "support/modalsteps.h"
#include "support/patience.h"
#include "support/runningmainwindow.h"

#include "shell/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <memory>

// Where the program's windows open under a real window manager, which has the last word on
// every place: over the main window, and in the same place at every opening.
class TstWindowPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningMainWindow> m_running;

    MDIform1 &window() const { return *m_running->window; }

private slots:
    void initTestCase()
    {
        m_running = std::make_unique<RunningMainWindow>();
        window().showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window(), PatienceMs));
        QTRY_COMPARE_WITH_TIMEOUT(window().frameGeometry(), window().screen()->availableGeometry(), PatienceMs);
    }
    void cleanupTestCase() { m_running.reset(); }

    void windowsOpenInOnePlace_data()
    {
        QTest::addColumn<QString>("opener");
        for (const char *opener : {"mnuNewItem", "mnuPIMItem", "mnuTableItem", "mnuHRule", "mnuListBuilderItem"})
            QTest::newRow(opener) << QString::fromLatin1(opener);
    }
    void windowsOpenInOnePlace()
    {
        QFETCH(QString, opener);
        QList<QRect> places;
        for (int opening = 0; opening < 4; ++opening) {
            QVERIFY(withModalDialog<QDialog>(window().menus().action(knownMenuName(opener)), [&](QDialog &shown) {
                // Placed once it is on the screen with the keyboard, as the window manager
                // puts it there. Its own area is measured: the frame round it may never be
                // reported.
                if (QTest::qWaitFor([&shown] {
                        return shown.windowHandle()->isExposed() && QApplication::activeWindow() == &shown;
                    }, PatienceMs))
                    places << shown.geometry();
            }));
        }
        QCOMPARE(places.size(), 4);
        for (const QRect &place : std::as_const(places))
            QCOMPARE(place, places.first());
        // Over the middle of the main window, below its menu bar.
        const QRect main = window().geometry();
        const QPoint off = places.first().center() - main.center();
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                 qPrintable(QStringLiteral("%1, %2 off the centre").arg(off.x()).arg(off.y())));
        QVERIFY(places.first().top() > window().menuBar()->mapToGlobal(QPoint(0, window().menuBar()->height())).y());
    }
};

QTEST_MAIN(TstWindowPlacement)
#include "tst_windowplacement.moc"
